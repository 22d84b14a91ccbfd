#pragma once
// The Timeline tab: the chapters of the story as a chain of chapter items, alternating between a
// left and a right column (or in one column), joined by connectors; a bar above the chain holds
// the "Route Map" button. An open chapter's tap slides in its checkpoint list, a reached route's
// button the route panel, and its "Story so far" button calls openPlayHistory.
//
// The chain is built on the first SetData() and only refreshed afterwards: at every entry to the
// game screen (Initialize) and when the tab appears after the reached routes changed.
//
// Ownership: Build() adds the tab to the tab node the game screen gives it; the items belong to
// the tab's scroll content. The two panels belong to the game screen's panel layer; the tab holds
// handles to them and answers a destroyed panel as none.
#include <functional>
#include <string>
#include <vector>

#include "engine/node/NodeTemplate.h"
#include "game/ui/shell/ScreenContext.h"
#include "game/ui/shell/TabUIComponent.h"
#include "game/ui/timeline/TimeLineChapterItem.h"
#include "game/ui/timeline/TimelineLook.h"

namespace engine::ui { class ScrollRect; }
namespace vantor::UIExtension { class Button; }

namespace vantor::ui {

class TimeLineRoutePopUI;
class TimeLineRouteInfoUI;

class TimelineUIComponent2 : public TabUIComponent {
 public:
  enum class TimeLine_Type : int { LEFT = 0, RIGHT = 1, END = 2, NONE = 3 };
  enum class TYPE : int { TYPE1 = 0, TYPE2 = 1 };

  static TimelineUIComponent2& Build(engine::Node& tabNode, const ScreenContext& context, TYPE type = TYPE::TYPE1,
                                     const TimelineLook& look = {});

  explicit TimelineUIComponent2(const ScreenContext& context) : context_(context) {}

  TYPE m_TYPE = TYPE::TYPE1;
  engine::ui::ScrollRect* scrollRect = nullptr;
  engine::NodeTemplate m_SingleTypeItemTemplate;
  engine::NodeTemplate m_LeftItemTemplate;
  engine::NodeTemplate m_RightItemTemplate;
  std::vector<TimeLineChapterItem*> m_ItemList;
  float TEMP_POS_Y = 0;
  float INI_POS_Y = -320;
  engine::Node* m_Viewport_Content = nullptr;
  UIExtension::Button* routeMapButton = nullptr;

  // Opens the play history of a chapter (its "Story so far" button); nothing by default.
  std::function<void(int chapterNumber)> openPlayHistory = [](int) {};
  // Opens the route map page (the "Route Map" button); nothing by default.
  std::function<void()> openRouteMap = [] {};

  void SetPanels(TimeLineRoutePopUI* checkpoints, TimeLineRouteInfoUI* routeInfo);
  TimeLineRoutePopUI* CheckpointList() const;
  TimeLineRouteInfoUI* RouteInfo() const;

  // Every entry to the game screen: the current font, the chain built or refreshed, hidden.
  void Initialize() override;
  void SetData();
  // Shows the tab; refreshes the chain when the reached routes changed since the last look.
  void OnComponentAppears() override;

  // How many times the chain was refreshed after it was built (tests).
  int RefreshCount() const { return refreshes_; }

 private:
  void DoBuildChain();
  // The reached routes as one text, to see a change the route flag did not report.
  static std::string ReachedRoutes();

  ScreenContext context_;
  TimelineLook look_;
  TimeLineChapterItem::Services services_;
  engine::ComponentHandle<TimeLineRoutePopUI> checkpoints_;
  engine::ComponentHandle<TimeLineRouteInfoUI> routeInfo_;
  std::string appliedFont_;
  std::string reachedRoutes_;
  int refreshes_ = 0;
};

}  // namespace vantor::ui
