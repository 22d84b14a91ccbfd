#pragma once
// The route panel: the title of a reached route (and its picture), sliding in over the timeline
// tab; a tap anywhere on it, its close button or the back key closes it (the back key asks it
// before the checkpoint list).
//
// Ownership: built under the game screen's panel layer, which owns it.
#include <string>

#include "engine/ui/PointerEvents.h"
#include "game/tables/Route.h"
#include "game/ui/shell/GamePanel.h"
#include "game/ui/shell/ScreenContext.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
namespace vantor::UIExtension { class Button; }

namespace vantor::ui {

class SidePanelSlide;

class TimeLineRouteInfoUI : public GamePanel, public engine::ui::IPointerClickHandler {
 public:
  static TimeLineRouteInfoUI& Build(engine::Node& parent, const ScreenContext& context);

  explicit TimeLineRouteInfoUI(const ScreenContext& context) : context_(context) {}

  UIExtension::Button* m_closeBtn = nullptr;
  engine::ui::Text* m_text = nullptr;
  engine::ui::Image* m_picture = nullptr;

  void Initialize(GameUIComponent& game) override;
  void Initialize();
  void Show(const ::Route& route);
  void Close() override;
  bool OnEscClick() override;
  bool IsOpen() const override;
  void OnPointerClick(engine::ui::PointerEventData& eventData) override;
  // The route shown last (0 before the first).
  int ShownRoute() const { return shownRoute_; }

 private:
  ScreenContext context_;
  SidePanelSlide* slide_ = nullptr;
  std::string appliedFont_;
  int shownRoute_ = 0;
};

}  // namespace vantor::ui
