/*
 * Builds and fills the reusable rows of the achievement list. The template's build function makes
 * the node tree and stores pointers to its parts on the cell. The tab then calls Initialize()
 * before SetData() whenever it hands a row to the list, because SetData() takes its sprites
 * through the owner stored there. SetData() leaves the record in m_ach, and OnClick() later passes
 * that record to the detail panel.
 */
#include "game/ui/collections/AchievementCellView.h"

#include <cstdio>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/config/Define.h"
#include "game/progress/DataManager.h"
#include "game/tables/DataBaseManager.h"
#include "game/ui/Button.h"
#include "game/ui/collections/AchievementInfoUI.h"
#include "game/ui/collections/AchievementUIComponent.h"
#include "game/ui/collections/CollectionLook.h"
#include "game/ui/collections/CollectionWidgets.h"

namespace vantor::ui {

namespace look = collection_look;
using vantor::util::DataManager;

engine::NodeTemplate AchievementCellView::MakeTemplate(float rowHeight) {
  engine::NodeTemplate t;
  t.name = "AchievementCell";
  // Captured by value, since the function runs after MakeTemplate() has returned.
  t.build = [rowHeight] {
    auto root = std::make_unique<engine::Node>("AchievementCell");
    root->Transform().SetSizeDelta({0, rowHeight});
    auto& cell = root->AddComponent<AchievementCellView>();
    cell.button = &BuildCardButton(*root);
    // Bound once, when the row is built: rows are reused, never rebuilt.
    cell.button->OnClick().AddListener([&cell] { cell.OnClick(); });
    engine::Node& card = cell.button->GetNode();

    const float side = rowHeight - look::kRowGap - 60;
    engine::Node& picture = card.CreateChild("Image");
    PlaceAt(picture, {0, 0.5f}, {0, 0.5f}, {30, 0}, {side, side});
    cell.image = &AddPicture(picture);
    cell.image->SetPreserveAspect(true);

    // The picture starts 30 from the card's left edge and is side wide, so the texts begin 40 to
    // the right of it.
    const float textLeft = 30 + side + 40;
    engine::Node& number = card.CreateChild("Number");
    PlaceTopRow(number, 40, 50, textLeft, 30);
    cell.index_text = &AddCollectionLabel(number, look::kSmallSize, look::kSoftInk);

    engine::Node& title = card.CreateChild("Title");
    PlaceTopRow(title, 100, rowHeight - look::kRowGap - 140, textLeft, 30);
    cell.title = &AddCollectionLabel(title, look::kTitleSize, look::kInk, engine::text::TextAlignment::UpperLeft);
    return root;
  };
  return t;
}

void AchievementCellView::Initialize(AchievementUIComponent& owner) {
  owner_ = &owner;
  RefreshFont(owner.Context(), GetNode(), appliedFont_);
}

// Rows are recycled, so both branches set the title, its colour and the card's colour; a value set
// in only one of them would carry over to the next achievement.
void AchievementCellView::SetData(int index, int achievementId) {
  id = achievementId;
  if (index_text) {
    char number[16];
    // Zero-padded to at least three digits: 7 gives "007" and 1000 gives "1000". The buffer has
    // room for any 32-bit int.
    std::snprintf(number, sizeof number, "%03d", index);
    index_text->SetText(number);
  }
  // An id without a record leaves m_ach null. Both state lookups are then skipped and the row
  // takes the plain locked look, so the record is read only where it exists.
  m_ach = DataBaseManager::Ins().GetAchievement(id);
  const bool unlocked = m_ach && DataManager::GetAchievementState(id);
  auto* card = button ? button->GetNode().GetComponent<engine::ui::Image>() : nullptr;
  if (unlocked) {
    image->SetColor({255, 255, 255, 255});
    if (owner_) image->SetSprite(SourceSprite(owner_->Context(), m_ach->exclusiveThumbnail));
    title->SetText(LangText(m_ach->informationCode));
    title->SetColor(look::kInk);
    if (card) card->SetColor(look::kCard);
  } else {
    if (owner_) image->SetSprite(SpriteOf(owner_->Context(), std::string(vantor::global::Define::ACHIVE_LOCK_IMG)));
    const bool hinted = m_ach && DataManager::GetAchievementHintState(id);
    title->SetText(hinted ? LangText(m_ach->HintCode) : kLockedTitle);
    title->SetColor(look::kSoftInk);
    if (card) card->SetColor(look::kLockedCard);
  }
  // OnClick() does not check the unlocked state itself; this is what keeps a locked row from
  // opening the panel.
  if (button) button->SetInteractable(unlocked);
}

void AchievementCellView::OnClick() {
  if (!m_ach || !owner_) return;
  if (AchievementInfoUI* panel = owner_->InfoPanel()) panel->Show(*m_ach);
}

}  // namespace vantor::ui
