#pragma once
// The achievement detail panel: the title, the description and the picture (only when the
// achievement has one), sliding in from the right over the tabs. The panel's backdrop takes every
// tap, so nothing behind it reacts. The back key closes it first of all the detail panels.
#include <string>

#include "engine/ui/PointerEvents.h"
#include "game/ui/shell/GamePanel.h"
#include "game/ui/shell/ScreenContext.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
namespace vantor::UIExtension { class Button; }
struct Achievement;

namespace vantor::ui {

class SidePanelSlide;

class AchievementInfoUI : public GamePanel, public engine::ui::IPointerClickHandler {
 public:
  // Builds the panel, hidden, as the last child of parent.
  static AchievementInfoUI& Build(engine::Node& parent, const ScreenContext& context);

  explicit AchievementInfoUI(const ScreenContext& context) : context_(context) {}

  UIExtension::Button* m_closeBtn = nullptr;
  engine::ui::Text* m_text = nullptr;
  engine::ui::Image* m_Image = nullptr;  // optional
  engine::ui::Text* m_description = nullptr;

  engine::RectTransform& RectTransform() const { return Transform(); }

  // Hidden, at once (every entry to the game screen): ResetPanel().
  void Initialize(GameUIComponent& game) override;
  void ResetPanel();
  void Show(const ::Achievement& ach);
  void Close() override;
  bool OnEscClick() override;
  bool IsOpen() const override;
  void OnPointerClick(engine::ui::PointerEventData&) override {}

  SidePanelSlide& Slide() const { return *slide_; }
  // The achievement shown last (0 before the first).
  int ShownId() const { return shownId_; }

 private:
  void LayOut(bool withPicture);

  ScreenContext context_;
  SidePanelSlide* slide_ = nullptr;
  std::string appliedFont_;
  int shownId_ = 0;
};

}  // namespace vantor::ui
