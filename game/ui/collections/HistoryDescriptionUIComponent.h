#pragma once
// The archive's description panel: the entry's title, its picture, and its description shown
// over the darkened picture. It opens on the picture; a tap anywhere on it switches to the
// description and back, and a tap while a switch runs cuts it and heads back to the picture from
// where it stood. It slides in from the right; the back key closes it second, after the
// achievement panel.
#include <string>

#include "engine/tween/Tween.h"
#include "engine/ui/PointerEvents.h"
#include "game/ui/shell/GamePanel.h"
#include "game/ui/shell/ScreenContext.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
namespace vantor::UIExtension { class Button; }

namespace vantor::ui {

class SidePanelSlide;

class HistoryDescriptionUIComponent : public GamePanel, public engine::ui::IPointerClickHandler {
 public:
  static HistoryDescriptionUIComponent& Build(engine::Node& parent, const ScreenContext& context);

  explicit HistoryDescriptionUIComponent(const ScreenContext& context) : context_(context) {}

  static constexpr double kSwitchSeconds = 0.3;
  static constexpr float kDescriptionDim = 0.8f;  // the overlay's alpha behind the description

  engine::ui::Text* titleText = nullptr;
  engine::ui::Image* image = nullptr;
  engine::ui::Image* popoverImage = nullptr;
  engine::ui::Text* descriptionText = nullptr;
  engine::ui::Text* tap2descriptionText = nullptr;
  engine::tween::TweenHandle _contentSwitchingSequence;
  UIExtension::Button* closeButton = nullptr;
  UIExtension::Button* tapArea = nullptr;  // the body under the top bar: SwitchContent()

  engine::RectTransform& RectTransform() const { return Transform(); }

  void Initialize(GameUIComponent& game) override;
  void ResetPanel();
  // Opens on history entry `index` (a history number), on its picture.
  void Show(int index);
  void Close() override;
  bool OnEscClick() override;
  bool IsOpen() const override;
  // The panel's tap: picture to description, or back (cutting a switch that runs).
  void SwitchContent();
  // The backdrop swallows taps outside the tap area (the top bar).
  void OnPointerClick(engine::ui::PointerEventData&) override {}

  // Whether the description is showing or on its way (the overlay decides, as the switch does).
  bool DescriptionShowing() const;
  SidePanelSlide& Slide() const { return *slide_; }
  int ShownId() const { return shownId_; }

 private:
  void KillSwitch();

  ScreenContext context_;
  SidePanelSlide* slide_ = nullptr;
  std::string appliedFont_;
  int shownId_ = 0;
};

}  // namespace vantor::ui
