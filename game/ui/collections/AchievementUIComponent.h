#pragma once
// The Achievement tab: every record of the Achievement table as a list of equal rows, in
// ascending number order (a gap in the numbers lists the records that exist). The tab is the
// list view's data source; rows open the achievement detail panel.
//
// Built once by Build() under the full-size node the game screen gives it; Initialize() runs at
// every entry to the game screen and only resets state. The detail panel is built separately
// (AchievementInfoUI::Build); the game screen hands it over with SetInfoPanel() after building
// both. The tab does not own the panel and answers a destroyed one as none.
#include <vector>

#include "engine/node/NodeTemplate.h"
#include "engine/ui/ListView.h"
#include "game/ui/shell/ScreenContext.h"
#include "game/ui/shell/TabUIComponent.h"

namespace vantor::ui {

class AchievementInfoUI;

class AchievementUIComponent : public TabUIComponent, public engine::ui::IListViewDataSource {
 public:
  static AchievementUIComponent& Build(engine::Node& parent, const ScreenContext& context);

  explicit AchievementUIComponent(const ScreenContext& context) : context_(context) {}
  ~AchievementUIComponent() override;

  int fixedCellHeight = 360;
  engine::ui::ListView* scroller = nullptr;  // on a child of the tab
  engine::NodeTemplate cellTemplate;          // an AchievementCellView row
  float savedScrollPosition = 0;              // normalised, kept while the tab is hidden

  void SetInfoPanel(AchievementInfoUI* panel);
  AchievementInfoUI* InfoPanel() const;

  // Hides the tab, forgets the scroll position and lays the rows out afresh.
  void Initialize() override;
  // Shows the tab and rebuilds the rows from the tables and the progress, at the kept position.
  void OnComponentAppears() override;
  // Keeps the scroll position, then hides the tab.
  void OnComponentDisappears() override;

  int GetNumberOfCells(engine::ui::ListView& list) override;
  float GetCellViewSize(engine::ui::ListView& list, int dataIndex) override;
  engine::ui::CellView* GetCellView(engine::ui::ListView& list, int dataIndex, int cellIndex) override;

  // The achievement number of each row, ascending.
  const std::vector<int>& RowIds() const { return rowIds_; }
  const ScreenContext& Context() const { return context_; }

  void OnDestroy() override;

 private:
  ScreenContext context_;
  std::vector<int> rowIds_;
  engine::ComponentHandle<AchievementInfoUI> panel_;
};

}  // namespace vantor::ui
