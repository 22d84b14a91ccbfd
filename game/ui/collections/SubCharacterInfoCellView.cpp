/*
 * Builds and fills the list row of a supporting character, in one of two looks chosen by the saved
 * progress. MakeTemplate creates the node tree with the lock and the stat row hidden, and stores
 * pointers to the parts in the cell. SetData then asks DataManager whether the character has been
 * met and sets name, card colour and tappability in both branches, so that a row reused for
 * another character does not keep the previous one's state.
 */
#include "game/ui/collections/SubCharacterInfoCellView.h"

#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/config/Define.h"
#include "game/localisation/SpriteAtlas.h"
#include "game/progress/DataManager.h"
#include "game/ui/Button.h"
#include "game/ui/collections/CharacterListUIComponent.h"
#include "game/ui/collections/CollectionLook.h"
#include "game/ui/collections/CollectionWidgets.h"

namespace vantor::ui {

namespace look = collection_look;
using vantor::util::DataManager;

engine::NodeTemplate SubCharacterInfoCellView::MakeTemplate(float rowHeight) {
  engine::NodeTemplate t;
  t.name = "SubCharacterCell";
  t.build = [rowHeight] {
    auto root = std::make_unique<engine::Node>("SubCharacterCell");
    root->Transform().SetSizeDelta({0, rowHeight});
    auto& cell = root->AddComponent<SubCharacterInfoCellView>();
    cell.button = &BuildCardButton(*root);
    cell.button->transitionType = UIExtension::TransitionType::Scale;  // ShowCharacterInfo plays the sound
    cell.button->OnClick().AddListener([&cell] { cell.ShowCharacterInfo(); });
    engine::Node& card = cell.button->GetNode();

    // The picture is a square that leaves 30 above and below: a card 300 high gives a side of 300
    // - 60 = 240, and the texts start at 30 + 240 + 50 = 320.
    const float side = rowHeight - look::kRowGap - 60;
    engine::Node& picture = card.CreateChild("Thumbnail");
    PlaceAt(picture, {0, 0.5f}, {0, 0.5f}, {30, 0}, {side, side});
    cell.thumbnail = &AddPicture(picture);
    cell.thumbnail->SetPreserveAspect(true);
    engine::Node& lock = picture.CreateChild("Lock");
    PlaceAt(lock, {1, 0}, {1, 0}, {10, -10}, {96, 96});
    AddPicture(lock, look::kPanelBar);
    // SetData finds this node by the name "Mark" to give it its sprite, so the two names must stay
    // the same.
    engine::Node& lockMark = lock.CreateChild("Mark");
    PlaceAt(lockMark, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {72, 72});
    AddPicture(lockMark).SetPreserveAspect(true);
    cell.m_lock = &lock;
    lock.SetActive(false);

    const float textLeft = 30 + side + 50;
    engine::Node& name = card.CreateChild("Name");
    PlaceTopRow(name, 70, 100, textLeft, 40);
    cell.nameText = &AddCollectionLabel(name, look::kTitleSize + 4, look::kInk);

    engine::Node& statRow = card.CreateChild("Stat");
    PlaceTopRow(statRow, 210, 40, textLeft, 60);
    cell.statSlider = &BuildStatBar(statRow);
    engine::Node& statLabel = statRow.CreateChild("StatText");
    PlaceAt(statLabel, {0, 1}, {0, 0}, {0, 4}, {300, 44});
    cell.statText = &AddCollectionLabel(statLabel, look::kSmallSize - 4, look::kSoftInk);
    engine::Node& maxLabel = statRow.CreateChild("MaxText");
    PlaceAt(maxLabel, {1, 1}, {1, 0}, {0, 4}, {200, 44});
    cell.maxText = &AddCollectionLabel(maxLabel, look::kSmallSize - 4, look::kSoftInk, engine::text::TextAlignment::MiddleRight);
    statRow.SetActive(false);
    return root;
  };
  return t;
}

void SubCharacterInfoCellView::SetData(const ::Character& c) {
  CharacterInfoCellView::SetData(c);
  // Hidden first and shown again below for a locked character; otherwise a reused row could keep
  // the mark of the character it showed before.
  if (m_lock) m_lock->SetActive(false);
  auto* card = button ? button->GetNode().GetComponent<engine::ui::Image>() : nullptr;
  // Stays null for a cell without an owner. Sprites need the context, so the pictures are then
  // left as they are while texts, colours and tappability are still set.
  const ScreenContext* context = owner_ ? &owner_->Context() : nullptr;
  if (DataManager::GetCharacterState(c.num)) {
    if (button) button->SetInteractable(true);
    if (card) card->SetColor(look::kCard);
    nameText->SetText(LangText(c.nameCode));
    if (context) thumbnail->SetSprite(SourceSprite(*context, c.profileImageCode));
    // The lock is looked at for met characters alone. It adds the mark and leaves the button
    // interactable, so a locked character can still be opened.
    if (m_lock && DataManager::GetCharacterLock(c.num)) {
      m_lock->SetActive(true);
      if (context) {
        if (auto* mark = m_lock->Find("Mark")) {
          if (auto* image = mark->GetComponent<engine::ui::Image>()) {
            image->SetSprite(SpriteOf(*context, std::string(vantor::global::Define::ACHIVE_LOCK_IMG)));
          }
        }
      }
    }
    // Other types have no stat to show, so their bar is switched off, which also clears it from a
    // row that last showed a character of this type.
    if (c.type == CharacterListUIComponent::kStatType) {
      ShowStat(*statSlider, DataManager::GetCharacterStat(c.num));
      statText->SetText("");
      maxText->SetText("");
    } else {
      statSlider->GetNode().SetActive(false);
    }
  } else {
    nameText->SetText(kUnmetName);
    statSlider->GetNode().SetActive(false);
    // The placeholder is named by the last part of its path ("Thumbnail/th_lock" -> "th_lock").
    if (context) thumbnail->SetSprite(SpriteOf(*context, Manager::SpriteAtlas::SpriteNameOf(std::string(vantor::global::Define::THUMBNAIL_DEFAULT))));
    if (button) button->SetInteractable(false);
    if (card) card->SetColor(look::kLockedCard);
  }
}

}  // namespace vantor::ui
