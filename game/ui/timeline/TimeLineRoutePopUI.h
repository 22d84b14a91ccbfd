#pragma once
// The checkpoint list of one chapter: a panel that slides in over the timeline tab with one item
// per checkpoint of the chapter's routes (grey "????" until the checkpoint's route is reached,
// then white with its title). The items are made on every Show and destroyed on Close. The back
// key closes it after the route panel.
//
// Ownership: built under the game screen's panel layer, which owns it; its items belong to its
// scroll content. The restart it hands the items (Hooks) is set by the game's root.
#include <functional>
#include <string>
#include <vector>

#include "engine/node/NodeTemplate.h"
#include "game/ui/shell/GamePanel.h"
#include "game/ui/shell/ScreenContext.h"
#include "game/ui/timeline/TimelineLook.h"

namespace engine::ui {
class ScrollRect;
class Text;
}  // namespace engine::ui
namespace vantor::UIExtension { class Button; }

namespace vantor::ui {

class SidePanelSlide;
class TimeLineRouteItem;

class TimeLineRoutePopUI : public GamePanel {
 public:
  struct Hooks {
    // The game screen takes taps (false during a restart, a fade or a scene move).
    std::function<bool()> isInteractable = [] { return true; };
    // The one checkpoint restart; false, changing nothing, when it cannot start.
    std::function<bool(int checkpointId)> restartAtCheckpoint = [](int) { return false; };
  };

  static TimeLineRoutePopUI& Build(engine::Node& parent, const ScreenContext& context, const TimelineLook& look = {});

  explicit TimeLineRoutePopUI(const ScreenContext& context) : context_(context) {}

  engine::ui::ScrollRect* scrollRect = nullptr;
  UIExtension::Button* m_closeBtn = nullptr;
  engine::NodeTemplate m_routeItemTemplate;
  int m_Chapter = 0;
  engine::ui::Text* m_Title_txt = nullptr;
  std::vector<TimeLineRouteItem*> m_routeItemList;
  float TEMP_POS_Y = 0;
  float INI_POS_Y = -20;
  float PADDING_Y = 60;

  engine::RectTransform& RectTransform() const { return Transform(); }
  void SetHooks(Hooks hooks) { hooks_ = std::move(hooks); }
  const Hooks& GetHooks() const { return hooks_; }

  // GamePanel: every entry to the game screen hides the list at once and empties it.
  void Initialize(GameUIComponent& game) override;
  void Initialize();
  void Show(int chapterId);
  void SetData();
  void ClearData();
  void Close() override;
  bool OnEscClick() override;
  bool IsOpen() const override;

 private:
  ScreenContext context_;
  Hooks hooks_;
  SidePanelSlide* slide_ = nullptr;
  std::string appliedFont_;
};

}  // namespace vantor::ui
