/*
 * Fills a scrolling character list and answers the list view's questions about it. Initialize()
 * copies the wanted table records into characterContainer, and the count, height and cell
 * callbacks then read that container, with the data index as the position in it. A record's type
 * picks both the row height and the row template, so those two choices must stay in step.
 */
#include "game/ui/collections/CharacterListUIComponent.h"

#include "engine/ui/Image.h"
#include "game/tables/Table.h"
#include "game/ui/collections/CharacterInfoUIComponent.h"
#include "game/ui/collections/CollectionLook.h"
#include "game/ui/collections/CollectionWidgets.h"
#include "game/ui/collections/MainCharacterInfoCellView.h"
#include "game/ui/collections/SubCharacterInfoCellView.h"

namespace vantor::ui {

CharacterListUIComponent& CharacterListUIComponent::Build(engine::Node& parent, const ScreenContext& context) {
  engine::Node& root = parent.CreateChild("CharacterListTab");
  root.Transform().SetStretch();
  root.AddComponent<engine::ui::Image>().SetColor(collection_look::kPage);
  auto& tab = root.AddComponent<CharacterListUIComponent>(context);
  // The templates take their heights from the fields now, while GetCellViewSize() reads the fields
  // at each call, so a height changed after Build() reaches only the latter.
  tab.mainCharacterCellTemplate = MainCharacterInfoCellView::MakeTemplate(static_cast<float>(tab.mainCharacterCellFixedHeight));
  tab.subCharacterCellTemplate = SubCharacterInfoCellView::MakeTemplate(static_cast<float>(tab.subCharacterCellFixedHeight));
  // The spacing is 0 because the gap between cards is counted inside the row height.
  tab.scroller = &BuildTabList(root, 24, 48, 0);
  tab.scroller->SetDataSource(&tab);
  root.SetActive(false);
  return tab;
}

void CharacterListUIComponent::SetInfoPanel(CharacterInfoUIComponent* panel) {
  panel_ = engine::ComponentHandle<CharacterInfoUIComponent>(panel);
}

CharacterInfoUIComponent* CharacterListUIComponent::InfoPanel() const { return panel_.Get(); }

void CharacterListUIComponent::Initialize() {
  // The container is refilled before the list is reset, since row count, heights and contents are
  // all read from it.
  LoadCharacterInfoFromDB();
  ResetList();
}

void CharacterListUIComponent::LoadCharacterInfoFromDB() {
  characterContainer.clear();
  for (const ::Character& c : Table::Character) {
    if (c.type != kUnlistedType) characterContainer.push_back(c);
  }
}

int CharacterListUIComponent::GetNumberOfCells(engine::ui::ListView&) {
  return static_cast<int>(characterContainer.size());
}

float CharacterListUIComponent::GetCellViewSize(engine::ui::ListView&, int dataIndex) {
  const ::Character& c = characterContainer.at(static_cast<size_t>(dataIndex));
  return static_cast<float>(c.type == kMainType ? mainCharacterCellFixedHeight : subCharacterCellFixedHeight);
}

engine::ui::CellView* CharacterListUIComponent::GetCellView(engine::ui::ListView& list, int dataIndex, int) {
  const ::Character& c = characterContainer.at(static_cast<size_t>(dataIndex));
  const engine::NodeTemplate& row = c.type == kMainType ? mainCharacterCellTemplate : subCharacterCellTemplate;
  // Both row kinds are filled through their common base class; a cell of another class gives null
  // instead of a half-filled row.
  auto* cell = dynamic_cast<CharacterInfoCellView*>(list.GetCellView(row));
  if (!cell) return nullptr;
  cell->Initialize(*this);
  cell->SetData(c);
  return cell;
}

}  // namespace vantor::ui
