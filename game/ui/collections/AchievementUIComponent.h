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
#include "game/ui/shell/ScreenContext.h"
#include "game/ui/collections/ListTabUIComponent.h"

namespace vantor::ui {

class AchievementInfoUI;

class AchievementUIComponent : public ListTabUIComponent {
 public:
  static AchievementUIComponent& Build(engine::Node& parent, const ScreenContext& context);

  explicit AchievementUIComponent(const ScreenContext& context) : context_(context) {}
  ~AchievementUIComponent() override;

  int fixedCellHeight = 360;
  engine::NodeTemplate cellTemplate;          // an AchievementCellView row

  void SetInfoPanel(AchievementInfoUI* panel);
  AchievementInfoUI* InfoPanel() const;

  // Hides the tab, at the top, with no rows until it appears.
  void Initialize() override;

  int GetNumberOfCells(engine::ui::ListView& list) override;
  float GetCellViewSize(engine::ui::ListView& list, int dataIndex) override;
  engine::ui::CellView* GetCellView(engine::ui::ListView& list, int dataIndex, int cellIndex) override;

  // The achievement number of each row, ascending.
  const std::vector<int>& RowIds() const { return rowIds_; }
  const ScreenContext& Context() const { return context_; }

 protected:
  void RefreshRows() override;

 private:
  ScreenContext context_;
  std::vector<int> rowIds_;
  engine::ComponentHandle<AchievementInfoUI> panel_;
};

}  // namespace vantor::ui
