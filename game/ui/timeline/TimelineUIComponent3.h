#pragma once
// The route map page of the timeline: the story's chapters, routes and endings as a graph laid
// out in columns, showing only what the player has reached. A panel of the game screen: Build
// makes it hidden; the timeline tab's button calls Show(); the back button and the back key
// close it.
//
// The map is read from the content folder's "RouteMap/RouteMap.txt" and laid out with the route
// map's configuration (columns left to right) when the page first shows. The canvas is wider
// than the screen, so the page pans in both directions (the engine's scroll view with sideways
// panning) rather than shrinking the map: a story of sixteen chapters would be unreadable scaled
// to the screen's width. Show() opens the map at the furthest node reached.
//
// Ownership: the page's nodes belong to the parent given; the view and its boxes belong to the
// page's content node.
#include <string>
#include <unordered_set>

#include "engine/core/Result.h"
#include "engine/node/Geometry.h"
#include "game/graph/TimelineView.h"
#include "game/ui/shell/GamePanel.h"
#include "game/ui/shell/ScreenContext.h"

namespace engine::ui { class ScrollRect; }

namespace vantor::ui {

class TimelineUIComponent3 : public GamePanel {
 public:
  // "Route Map", the page's title.
  static constexpr int kTitleString = 8600;
  static constexpr const char* kNodeFile = "RouteMap/RouteMap.txt";

  static TimelineUIComponent3& Build(engine::Node& parent, const ScreenContext& context);

  engine::ui::ScrollRect* scrollRect = nullptr;
  engine::Vec2 savedScrollPosition;
  float TEMP_POS_Y = 0;
  float INI_POS_Y = -320;
  engine::Node* m_Viewport_Content = nullptr;
  Timeline3::TimelineView* m_Timelineview = nullptr;

  // Builds the view with the route map's configuration (once).
  void Start() override;
  void Initialize(GameUIComponent& game) override;
  bool OnEscClick() override;

  // Opens the page with what the player has reached.
  void Show();
  // The numbers shown by the last Show().
  const std::unordered_set<int>& Revealed() const { return revealed_; }
  // Whether the node file was read and laid out.
  const engine::Status& LoadStatus() const { return loadStatus_; }
  // Reads another node file instead of the bundled one (tests, authors); before the first Show.
  void UseNodeFile(std::string path) { nodeFilePath_ = std::move(path); }

 private:
  void DoBuildView();
  void DoDecorate(Timeline3::Node& box) const;
  void DoSizeContent();
  void DoScrollToFurthest();

  Manager::FontManager* fonts_ = nullptr;
  std::string nodeFilePath_;
  bool built_ = false;
  engine::Status loadStatus_;
  std::unordered_set<int> revealed_;
};

}  // namespace vantor::ui
