/*
 * Shows one history entry in a sliding panel, where a tap on the body switches between the picture
 * alone and the description over the dimmed picture. Show() fills in the texts and the sprite,
 * returns the panel to its picture state and slides it in; SwitchContent() animates between the
 * two states. The popover's active flag is the record of which state holds, and at most one
 * switching sequence is kept, so whatever sets the state directly stops that sequence first.
 */
#include "game/ui/collections/HistoryDescriptionUIComponent.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/tables/DataBaseManager.h"
#include "game/ui/Button.h"
#include "game/ui/collections/CollectionLook.h"
#include "game/ui/collections/CollectionWidgets.h"
#include "game/ui/shell/SidePanelSlide.h"

namespace vantor::ui {

namespace look = collection_look;

namespace {
constexpr float kTitleTop = 50;
constexpr float kTitleHeight = 140;
constexpr float kPictureTop = 230;
constexpr float kPictureSide = 960;
constexpr engine::Color kClear{0, 0, 0, 0};
}  // namespace

HistoryDescriptionUIComponent& HistoryDescriptionUIComponent::Build(engine::Node& parent, const ScreenContext& context) {
  DetailPanelFrame frame = BuildDetailPanelFrame(parent, "HistoryDescriptionUIComponent");
  auto& panel = frame.root->AddComponent<HistoryDescriptionUIComponent>(context);
  panel.slide_ = frame.slide;
  panel.closeButton = frame.closeButton;
  // The listeners may hold the panel by reference because it sits on the frame's root node, above
  // both buttons.
  panel.closeButton->OnClick().AddListener([&panel] { panel.Close(); });

  // The tap area lies under everything else of the body, which lets taps through to it.
  engine::Node& tap = frame.body->CreateChild("TapArea");
  tap.Transform().SetStretch();
  auto& tapImage = tap.AddComponent<engine::ui::Image>();
  tapImage.SetColor(kClear);
  panel.tapArea = &AddButton(tap, tapImage, UIExtension::TransitionType::None);
  panel.tapArea->OnClick().AddListener([&panel] { panel.SwitchContent(); });

  engine::Node& title = frame.body->CreateChild("Title");
  PlaceTopRow(title, kTitleTop, kTitleHeight, 70, 70);
  panel.titleText = &AddCollectionLabel(title, look::kTitleSize + 10, look::kInk, engine::text::TextAlignment::MiddleCenter);

  engine::Node& picture = frame.body->CreateChild("Image");
  PlaceAt(picture, {0.5f, 1}, {0.5f, 1}, {0, -kPictureTop}, {kPictureSide, kPictureSide});
  panel.image = &AddPicture(picture);
  panel.image->SetPreserveAspect(true);

  engine::Node& overlay = frame.body->CreateChild("Popover");
  // Same place and size as the picture and created after it, so its colour dims exactly that
  // square.
  PlaceAt(overlay, {0.5f, 1}, {0.5f, 1}, {0, -kPictureTop}, {kPictureSide, kPictureSide});
  panel.popoverImage = &AddPicture(overlay, kClear);
  overlay.SetActive(false);

  engine::Node& description = frame.body->CreateChild("Description");
  // Pivoted at its middle on the picture's centre, 230 + 480 = 710 below the body's top, so it
  // grows out of the centre when scaled. At 840 square it stays 60 inside the picture on each
  // side.
  PlaceAt(description, {0.5f, 1}, {0.5f, 0.5f}, {0, -(kPictureTop + kPictureSide / 2)}, {kPictureSide - 120, kPictureSide - 120});
  panel.descriptionText = &AddCollectionLabel(description, look::kBodySize, {255, 255, 255, 255},
                                              engine::text::TextAlignment::MiddleCenter);
  // The description is hidden by scale and not by deactivating it, as the switch animates that
  // scale.
  description.Transform().SetLocalScale({0, 0});

  engine::Node& prompt = frame.body->CreateChild("TapPrompt");
  PlaceTopRow(prompt, kPictureTop + kPictureSide + 40, 80, 70, 70);
  panel.tap2descriptionText = &AddCollectionLabel(prompt, look::kSmallSize, look::kSoftInk, engine::text::TextAlignment::MiddleCenter);
  return panel;
}

void HistoryDescriptionUIComponent::Initialize(GameUIComponent&) { ResetPanel(); }

// Puts the panel away at once, without a slide. The popover's colour and the tap prompt are left
// alone here; Show() resets them before the panel is seen again.
void HistoryDescriptionUIComponent::ResetPanel() {
  KillSwitch();
  shownId_ = 0;
  popoverImage->GetNode().SetActive(false);
  descriptionText->GetNode().Transform().SetLocalScale({0, 0});
  slide_->HideNow();
}

// Stops a running switch and forgets its handle. It sets no end state, so callers bring the
// popover and the description to the state they need.
void HistoryDescriptionUIComponent::KillSwitch() {
  if (engine::tween::Tween* running = _contentSwitchingSequence.Get()) running->Kill(false);
  _contentSwitchingSequence = {};
}

void HistoryDescriptionUIComponent::Show(int index) {
  const ::History* record = DataBaseManager::Ins().GetHistory(index);
  // An unknown number leaves the panel as it was, whether open or hidden.
  if (!record) return;
  shownId_ = index;
  RefreshFont(context_, GetNode(), appliedFont_);
  // The title is the language string numbered like the entry itself.
  titleText->SetText(LangText(index));
  tap2descriptionText->SetText("");
  image->SetSprite(SourceSprite(context_, record->imageCode));
  descriptionText->SetText(LangText(record->informationCode));
  // Stopped before the values below are set, or a switch still running would go on changing the
  // colour and scale. This also makes Show() usable while another entry's description is open.
  KillSwitch();
  popoverImage->SetColor(kClear);
  popoverImage->GetNode().SetActive(false);
  tap2descriptionText->GetNode().SetActive(true);
  descriptionText->GetNode().Transform().SetLocalScale({0, 0});
  // Slides in last, when the new entry is already in place.
  slide_->SlideIn();
}

// True from the tap that opens the description until its fade-out has ended, so a tap during the
// fade-out starts the closing again and does not reopen it.
bool HistoryDescriptionUIComponent::DescriptionShowing() const { return popoverImage->GetNode().ActiveSelf(); }

void HistoryDescriptionUIComponent::SwitchContent() {
  namespace tw = engine::tween;
  const bool showing = DescriptionShowing();
  KillSwitch();
  engine::Node& description = descriptionText->GetNode();
  tw::Sequence& sequence = tw::MakeSequence();
  // The sequence is linked to this component because the completion callback below uses its
  // members.
  sequence.SetEase(tw::Ease::Linear).SetLink(HandleId());
  if (showing) {
    sequence.Append(tw::ColorTo(*popoverImage, kClear, kSwitchSeconds).SetEase(tw::Ease::OutCubic));
    // Joined, not appended, so the fade and the scaling run side by side and the switch lasts
    // kSwitchSeconds in all.
    sequence.Join(tw::Scale(description, 0.0f, kSwitchSeconds).SetEase(tw::Ease::OutCubic));
    // The popover is deactivated only at the end; doing it earlier would cut off the fade and make
    // DescriptionShowing() false too soon.
    sequence.OnComplete([this] {
      popoverImage->GetNode().SetActive(false);
      tap2descriptionText->GetNode().SetActive(true);
    });
  } else {
    // Shown at once rather than when the sequence starts, so a second tap in the same frame
    // already counts the description as on its way.
    popoverImage->GetNode().SetActive(true);
    tap2descriptionText->GetNode().SetActive(false);
    // Adding a half rounds to the nearest step, as the cast drops the fraction: a dim of 0.5 gives
    // 127.5 + 0.5 = 128.
    const engine::Color dim{0, 0, 0, static_cast<uint8_t>(kDescriptionDim * 255 + 0.5f)};
    sequence.Append(tw::ColorTo(*popoverImage, dim, kSwitchSeconds).SetEase(tw::Ease::OutCubic));
    sequence.Join(tw::Scale(description, 1.0f, kSwitchSeconds).SetEase(tw::Ease::OutCubic));
  }
  _contentSwitchingSequence = sequence.GetHandle();
}

// Does nothing while the panel is out of view, so no stray click sounds. The content stays as it
// is during the slide, and the next Show() resets it.
void HistoryDescriptionUIComponent::Close() {
  if (!slide_->IsVisible()) return;
  UIExtension::Button::PlayClickSound();
  slide_->SlideOut();
}

// Returns true when the key was used to close this panel and false when the panel was not visible,
// which leaves the key to the caller.
bool HistoryDescriptionUIComponent::OnEscClick() {
  if (!slide_->IsVisible()) return false;
  Close();
  return true;
}

bool HistoryDescriptionUIComponent::IsOpen() const { return slide_->IsOpen(); }

}  // namespace vantor::ui
