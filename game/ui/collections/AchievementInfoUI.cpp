/*
 * Builds one reusable detail panel and drives it. Build() creates the widgets once, and each
 * Show() refills them, lays the description out again and starts the slide in. The slide object
 * holds the visible and open state, so closing, the back key and the immediate reset all go
 * through it.
 */
#include "game/ui/collections/AchievementInfoUI.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/tables/Achievement.h"
#include "game/tables/DataBaseManager.h"
#include "game/ui/Button.h"
#include "game/ui/collections/CollectionLook.h"
#include "game/ui/collections/CollectionWidgets.h"
#include "game/ui/shell/SidePanelSlide.h"

namespace vantor::ui {

namespace look = collection_look;

namespace {
constexpr float kPictureSide = 760;
constexpr float kTitleTop = 60;
constexpr float kTitleHeight = 150;
constexpr float kGap = 50;
}  // namespace

AchievementInfoUI& AchievementInfoUI::Build(engine::Node& parent, const ScreenContext& context) {
  DetailPanelFrame frame = BuildDetailPanelFrame(parent, "AchievementInfoUI");
  auto& panel = frame.root->AddComponent<AchievementInfoUI>(context);
  panel.slide_ = frame.slide;
  panel.m_closeBtn = frame.closeButton;
  panel.m_closeBtn->OnClick().AddListener([&panel] {
    UIExtension::Button::PlayClickSound();
    panel.Close();
  });

  engine::Node& title = frame.body->CreateChild("Title");
  PlaceTopRow(title, kTitleTop, kTitleHeight, 70, 70);
  panel.m_text = &AddCollectionLabel(title, look::kTitleSize + 10, look::kInk, engine::text::TextAlignment::MiddleCenter);

  engine::Node& picture = frame.body->CreateChild("Image");
  // The picture's top edge lies 60 + 150 + 50 = 260 below the top of the body, just under the
  // title and a gap.
  PlaceAt(picture, {0.5f, 1}, {0.5f, 1}, {0, -(kTitleTop + kTitleHeight + kGap)}, {kPictureSide, kPictureSide});
  panel.m_Image = &AddPicture(picture);
  panel.m_Image->SetPreserveAspect(true);

  engine::Node& description = frame.body->CreateChild("Description");
  panel.m_description = &AddCollectionLabel(description, look::kBodySize, look::kInk, engine::text::TextAlignment::UpperCenter);
  panel.LayOut(true);
  return panel;
}

// Places the description under whatever is above it: at 260 without a picture, or at 260 + 760 +
// 50 = 1070 with one.
void AchievementInfoUI::LayOut(bool withPicture) {
  const float top = kTitleTop + kTitleHeight + kGap + (withPicture ? kPictureSide + kGap : 0);
  PlaceTopRow(m_description->GetNode(), top, 700, 90, 90);
}

void AchievementInfoUI::Initialize(GameUIComponent&) { ResetPanel(); }

void AchievementInfoUI::ResetPanel() {
  shownId_ = 0;
  slide_->HideNow();
}

void AchievementInfoUI::Show(const ::Achievement& ach) {
  shownId_ = ach.num;
  RefreshFont(context_, GetNode(), appliedFont_);
  bool withPicture = false;
  if (m_Image) {
    // Switched off first, so that an achievement with image code 0 or an empty path does not show
    // the previous one's picture. Only a usable path switches it on again and reserves its space.
    m_Image->GetNode().SetActive(false);
    if (ach.imageCode != 0) {
      const std::string path = DataBaseManager::Ins().GetSourceList(ach.imageCode).Image;
      if (!path.empty()) {
        m_Image->SetSprite(SpriteOf(context_, path));
        m_Image->GetNode().SetActive(true);
        withPicture = true;
      }
    }
  }
  m_text->SetText(LangText(ach.informationCode));
  m_description->SetText(LangText(ach.discriptionCode));
  // Needed on every Show(), because the description still stands where the last achievement put
  // it.
  LayOut(withPicture);
  slide_->SlideIn();
}

void AchievementInfoUI::Close() { slide_->SlideOut(); }

bool AchievementInfoUI::OnEscClick() {
  // False tells the caller that the key was not used here.
  if (!slide_->IsVisible()) return false;
  Close();
  return true;
}

bool AchievementInfoUI::IsOpen() const { return slide_->IsOpen(); }

}  // namespace vantor::ui
