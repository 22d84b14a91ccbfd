/*
 * Feeds a list view with rows of history entries and keeps a handle to the panel that shows one
 * entry. Build wires the tab as the list's data source; RefreshRows later fills entryIds_ with the
 * table's sorted keys, and the list's callbacks turn that vector into a row count, a row height
 * and filled rows. Initialize drops the ids before ResetList, so a list reloaded there is told it
 * has zero rows.
 */
#include "game/ui/collections/HistoryUIComponent.h"

#include "engine/core/Assert.h"
#include "engine/ui/Image.h"
#include "game/tables/Table.h"
#include "game/ui/collections/CollectionLook.h"
#include "game/ui/collections/CollectionWidgets.h"
#include "game/ui/collections/HistoryCellView.h"
#include "game/ui/collections/HistoryDescriptionUIComponent.h"
#include "game/ui/collections/TableKeys.h"

namespace vantor::ui {

HistoryUIComponent& HistoryUIComponent::Build(engine::Node& parent, const ScreenContext& context, int entriesPerRow) {
  VELM_ASSERT(entriesPerRow >= 1, "the archive's rows need at least one entry each");
  engine::Node& root = parent.CreateChild("HistoryTab");
  root.Transform().SetStretch();
  root.AddComponent<engine::ui::Image>().SetColor(collection_look::kPage);
  auto& tab = root.AddComponent<HistoryUIComponent>(context);
  tab.contentCountPerCell = entriesPerRow;
  tab.cellTemplate = HistoryCellView::MakeTemplate(entriesPerRow, static_cast<float>(tab.fixedContentHeight));
  tab.scroller = &BuildTabList(root, 24, 48, 0);
  tab.scroller->SetDataSource(&tab);
  root.SetActive(false);
  return tab;
}

void HistoryUIComponent::SetDescriptionPanel(HistoryDescriptionUIComponent* panel) {
  panel_ = engine::ComponentHandle<HistoryDescriptionUIComponent>(panel);
}

HistoryDescriptionUIComponent* HistoryUIComponent::DescriptionPanel() const { return panel_.Get(); }

void HistoryUIComponent::Initialize() {
  entryIds_.clear();
  ResetList();
}

void HistoryUIComponent::RefreshRows() { entryIds_ = AscendingKeys(Table::History); }

int HistoryUIComponent::GetNumberOfCells(engine::ui::ListView&) {
  if (contentCountPerCell < 1) return 0;
  const int count = static_cast<int>(entryIds_.size());
  // Rounds up so that a partly filled last row counts: 5 entries at 2 a row give (5 + 1) / 2 = 3,
  // and 0 entries give 0.
  return (count + contentCountPerCell - 1) / contentCountPerCell;
}

float HistoryUIComponent::GetCellViewSize(engine::ui::ListView&, int) { return static_cast<float>(fixedContentHeight); }

engine::ui::CellView* HistoryUIComponent::GetCellView(engine::ui::ListView& list, int dataIndex, int) {
  auto* cell = dynamic_cast<HistoryCellView*>(list.GetCellView(cellTemplate));
  if (!cell) return nullptr;
  cell->Initialize(*this);
  // Hands over the index of the row's first entry: row 2 at 2 a row starts at entry 4.
  cell->SetData(dataIndex * contentCountPerCell);
  return cell;
}

}  // namespace vantor::ui
