/*
 * Builds and fills one fact line of a character's profile. The template creates the text, the icon
 * and the lock cover together, and SetData() switches between them and sets the line's height. The
 * profile panel then reads Height() to stack the next line, so SetData() has to run first.
 */
#include "game/ui/collections/CharacterInfoAddItem.h"

#include <algorithm>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/config/Define.h"
#include "game/ui/collections/CollectionLook.h"
#include "game/ui/collections/CollectionWidgets.h"

namespace vantor::ui {

namespace look = collection_look;

namespace {
constexpr float kIconSide = 80;
constexpr float kTextLeft = 130;
constexpr float kPadding = 24;
}  // namespace

engine::NodeTemplate CharacterInfoAddItem::MakeTemplate(float width) {
  engine::NodeTemplate t;
  t.name = "CharacterInfoAddItem";
  t.build = [width] {
    auto root = std::make_unique<engine::Node>("CharacterInfoAddItem");
    // The pivot is at the top centre, so a line that grows extends downwards and its top stays
    // where the panel put it.
    PlaceAt(*root, {0.5f, 1}, {0.5f, 1}, {0, 0}, {width, kMinHeight});
    auto& item = root->AddComponent<CharacterInfoAddItem>();
    engine::Node& line = root->CreateChild("Line");
    // Anchored to the bottom edge, so the rule follows the line's height.
    PlaceAt(line, {0.5f, 0}, {0.5f, 0}, {0, 0}, {width, 3});
    AddPicture(line, look::kBarTrack);

    engine::Node& icon = root->CreateChild("Icon");
    PlaceAt(icon, {0, 1}, {0, 1}, {20, -kPadding}, {kIconSide, kIconSide});
    item.m_icon = &AddPicture(icon);
    item.m_icon->SetPreserveAspect(true);

    engine::Node& text = root->CreateChild("Text");
    PlaceTopRow(text, kPadding, kMinHeight - 2 * kPadding, kTextLeft, 20);
    item.m_text = &AddCollectionLabel(text, look::kBodySize - 4, look::kInk, engine::text::TextAlignment::UpperLeft);

    engine::Node& lock = root->CreateChild("Lock");
    PlaceAt(lock, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {width - 40, kMinHeight - 30});
    AddPicture(lock, look::kLockedCard);
    engine::Node& mark = lock.CreateChild("Mark");
    PlaceAt(mark, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kIconSide, kIconSide});
    // The mark gets its sprite in SetData(), because no ScreenContext is available while the
    // template is built.
    AddPicture(mark).SetPreserveAspect(true);
    item.m_lock = &lock;
    return root;
  };
  return t;
}

// Lines are reused, so each branch sets the active state of the text, the icon and the lock,
// whatever the last fact left behind.
void CharacterInfoAddItem::SetData(const ::Information& info, bool revealed, const ScreenContext& context) {
  float height = kMinHeight;
  if (revealed) {
    m_text->GetNode().SetActive(true);
    m_text->SetText(LangText(info.content));
    m_lock->SetActive(false);
    const bool withIcon = info.type == 0;
    m_icon->GetNode().SetActive(withIcon);
    if (withIcon) m_icon->SetSprite(SourceSprite(context, info.iconCode));
    // Measured after the text is set. A preferred height of 200 gives 200 + 48 = 248; one of 60
    // gives 108, which is raised to the minimum of 130.
    height = std::max(kMinHeight, m_text->PreferredHeight() + 2 * kPadding);
  } else {
    m_text->GetNode().SetActive(false);
    m_icon->GetNode().SetActive(false);
    m_lock->SetActive(true);
    if (auto* mark = m_lock->Find("Mark")) {
      if (auto* image = mark->GetComponent<engine::ui::Image>()) {
        image->SetSprite(SpriteOf(context, std::string(vantor::global::Define::ACHIVE_LOCK_IMG)));
      }
    }
  }
  // Runs for locked facts too, which brings a line that grew for an earlier text back to 130. The
  // text box gets the height less both paddings, 82 at the minimum.
  engine::RectTransform& t = GetNode().Transform();
  t.SetSizeDelta({t.SizeDelta().x, height});
  m_text->GetNode().Transform().SetSizeDelta({m_text->GetNode().Transform().SizeDelta().x, height - 2 * kPadding});
}

float CharacterInfoAddItem::Height() const { return GetNode().Transform().SizeDelta().y; }

}  // namespace vantor::ui
