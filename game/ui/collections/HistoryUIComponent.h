#pragma once
// The History tab (the archive): every record of the History table as a grid, rows of
// contentCountPerCell entries side by side, in ascending number order. Slots past the last
// record are hidden. The tab is the list view's data source; entries open the description panel.
//
// Built once by Build(); Initialize() runs at every entry to the game screen and only resets
// state. The description panel is built separately (HistoryDescriptionUIComponent::Build); the
// game screen hands it over with SetDescriptionPanel() after building both (not owned).
#include <vector>

#include "engine/node/NodeTemplate.h"
#include "game/ui/shell/ScreenContext.h"
#include "game/ui/collections/ListTabUIComponent.h"

namespace vantor::ui {

class HistoryDescriptionUIComponent;

class HistoryUIComponent : public ListTabUIComponent {
 public:
  // Builds the tab with entriesPerRow slots a row; fewer than one is a template error.
  static HistoryUIComponent& Build(engine::Node& parent, const ScreenContext& context, int entriesPerRow = 2);

  explicit HistoryUIComponent(const ScreenContext& context) : context_(context) {}

  int fixedContentHeight = 380;
  int contentCountPerCell = 2;  // equals the slots of cellTemplate (Build makes them agree)
  engine::NodeTemplate cellTemplate;  // a HistoryCellView row

  void SetDescriptionPanel(HistoryDescriptionUIComponent* panel);
  HistoryDescriptionUIComponent* DescriptionPanel() const;

  void Initialize() override;

  // Rows: the record count divided by the entries per row, rounded up.
  int GetNumberOfCells(engine::ui::ListView& list) override;
  float GetCellViewSize(engine::ui::ListView& list, int dataIndex) override;
  engine::ui::CellView* GetCellView(engine::ui::ListView& list, int dataIndex, int cellIndex) override;

  // The history number of each entry, ascending; slot s of row r shows EntryIds()[r * n + s].
  const std::vector<int>& EntryIds() const { return entryIds_; }
  const ScreenContext& Context() const { return context_; }

 protected:
  void RefreshRows() override;

 private:
  ScreenContext context_;
  std::vector<int> entryIds_;
  engine::ComponentHandle<HistoryDescriptionUIComponent> panel_;
};

}  // namespace vantor::ui
