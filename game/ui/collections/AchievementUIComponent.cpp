/*
 * Feeds the achievement list from the table. RefreshRows() takes a snapshot of the table's keys in
 * rowIds_, and the list's questions about count and cells are answered from that snapshot, while
 * each row reaches the detail panel through this tab.
 */
#include "game/ui/collections/AchievementUIComponent.h"

#include "engine/ui/Image.h"
#include "game/tables/Table.h"
#include "game/ui/collections/AchievementCellView.h"
#include "game/ui/collections/AchievementInfoUI.h"
#include "game/ui/collections/CollectionLook.h"
#include "game/ui/collections/CollectionWidgets.h"
#include "game/ui/collections/TableKeys.h"

namespace vantor::ui {

AchievementUIComponent& AchievementUIComponent::Build(engine::Node& parent, const ScreenContext& context) {
  engine::Node& root = parent.CreateChild("AchievementTab");
  root.Transform().SetStretch();
  root.AddComponent<engine::ui::Image>().SetColor(collection_look::kPage);
  auto& tab = root.AddComponent<AchievementUIComponent>(context);
  // The row height is fixed into the template here, while GetCellViewSize() reads fixedCellHeight
  // on each call. A later change to the field would make the two disagree.
  tab.cellTemplate = AchievementCellView::MakeTemplate(static_cast<float>(tab.fixedCellHeight));
  tab.scroller = &BuildTabList(root, 24, 48, 0);
  tab.scroller->SetDataSource(&tab);
  root.SetActive(false);
  return tab;
}

AchievementUIComponent::~AchievementUIComponent() = default;

void AchievementUIComponent::SetInfoPanel(AchievementInfoUI* panel) {
  panel_ = engine::ComponentHandle<AchievementInfoUI>(panel);
}

AchievementInfoUI* AchievementUIComponent::InfoPanel() const { return panel_.Get(); }

void AchievementUIComponent::Initialize() {
  // Emptied before the reset, so a list that asks for its count meanwhile gets zero.
  rowIds_.clear();
  ResetList();
}

// Maps row positions to achievement numbers: keys 1, 2 and 5 become rows 0, 1 and 2, so row 2
// shows achievement 5.
void AchievementUIComponent::RefreshRows() { rowIds_ = AscendingKeys(Table::Achievement); }

int AchievementUIComponent::GetNumberOfCells(engine::ui::ListView&) { return static_cast<int>(rowIds_.size()); }

float AchievementUIComponent::GetCellViewSize(engine::ui::ListView&, int) {
  return static_cast<float>(fixedCellHeight);
}

engine::ui::CellView* AchievementUIComponent::GetCellView(engine::ui::ListView& list, int dataIndex, int) {
  auto* cell = dynamic_cast<AchievementCellView*>(list.GetCellView(cellTemplate));
  if (!cell) return nullptr;
  // Must come before SetData(), which needs the owner for its sprites. An index outside rowIds_
  // makes at() throw.
  cell->Initialize(*this);
  cell->SetData(dataIndex, rowIds_.at(static_cast<size_t>(dataIndex)));
  return cell;
}

}  // namespace vantor::ui
