#pragma once
// Puts the timeline into the game screen: TimelineUIComponent2 in place of the Timeline tab's
// placeholder, and its two panels under the panel layer, registered as detail panels in the back
// key's order (the route panel, then the checkpoint list). Called once, after the game screen and
// the route map page are built; the game screen's node tree owns everything made here.
#include <functional>

#include "game/ui/shell/ScreenContext.h"

namespace vantor::ui {

class GameUIComponent;
class TimelineUIComponent2;
class TimeLineRoutePopUI;
class TimeLineRouteInfoUI;

struct TimelineScreens {
  TimelineUIComponent2* timeline = nullptr;
  TimeLineRoutePopUI* checkpoints = nullptr;
  TimeLineRouteInfoUI* routeInfo = nullptr;
};

struct TimelineWiring {
  std::function<void()> openRouteMap = [] {};
  // The one checkpoint restart (the app's root); false when it cannot start.
  std::function<bool(int checkpointId)> restartAtCheckpoint = [](int) { return false; };
};

TimelineScreens InstallTimelineScreens(GameUIComponent& game, const ScreenContext& context, TimelineWiring wiring);

}  // namespace vantor::ui
