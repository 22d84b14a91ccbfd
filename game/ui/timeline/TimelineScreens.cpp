/*
 * Builds the timeline tab and its two panels, registers them with the game screen and connects
 * them. The tab gets the panels to open, and the checkpoint list gets the hooks its rows call.
 */
#include "game/ui/timeline/TimelineScreens.h"

#include "game/ui/shell/GameUIComponent.h"
#include "game/ui/timeline/TimeLineRouteInfoUI.h"
#include "game/ui/timeline/TimeLineRoutePopUI.h"
#include "game/ui/timeline/TimelineUIComponent2.h"

namespace vantor::ui {

TimelineScreens InstallTimelineScreens(GameUIComponent& game, const ScreenContext& context, TimelineWiring wiring) {
  TimelineScreens made;
  // The callback fills made.timeline, which is used below, so InstallTab has to run it before
  // returning.
  game.InstallTab(TabUIType::Timeline, [&](engine::Node& node) -> TabUIComponent& {
    made.timeline = &TimelineUIComponent2::Build(node, context);
    return *made.timeline;
  });
  made.routeInfo = &TimeLineRouteInfoUI::Build(game.PanelRoot(), context);
  made.checkpoints = &TimeLineRoutePopUI::Build(game.PanelRoot(), context);
  // The order of these two calls is the order in which the back key asks the panels.
  game.AddPanel(*made.routeInfo, true);
  game.AddPanel(*made.checkpoints, true);
  made.timeline->SetPanels(made.checkpoints, made.routeInfo);
  made.timeline->openRouteMap = std::move(wiring.openRouteMap);

  TimeLineRoutePopUI::Hooks hooks;
  // The handle makes the answer false once the game screen is gone, so rows then refuse taps.
  hooks.isInteractable = [handle = engine::ComponentHandle<GameUIComponent>(&game)] {
    const GameUIComponent* g = handle.Get();
    return g && g->interactable;
  };
  hooks.restartAtCheckpoint = std::move(wiring.restartAtCheckpoint);
  made.checkpoints->SetHooks(std::move(hooks));
  return made;
}

}  // namespace vantor::ui
