#pragma once
// The Character tab: the characters of the Character table in table order, main characters
// (type 0) in tall rows, the others in short ones; type 3 is never listed. The tab is the list
// view's data source; met characters open the profile panel, and the main row's title button
// offers to switch to the Achievement tab.
//
// Built once by Build(); Initialize() runs at every entry to the game screen: it lists the
// characters afresh (never twice). The profile panel is built separately
// (CharacterInfoUIComponent::Build); the game screen hands it over with SetInfoPanel() after
// building both (not owned).
#include <vector>

#include "engine/node/NodeTemplate.h"
#include "game/tables/Character.h"
#include "game/ui/shell/ScreenContext.h"
#include "game/ui/collections/ListTabUIComponent.h"

namespace vantor::ui {

class CharacterInfoUIComponent;

class CharacterListUIComponent : public ListTabUIComponent {
 public:
  static CharacterListUIComponent& Build(engine::Node& parent, const ScreenContext& context);

  static constexpr int kMainType = 0;     // tall row
  static constexpr int kStatType = 1;     // short row with the affection bar
  static constexpr int kUnlistedType = 3;

  explicit CharacterListUIComponent(const ScreenContext& context) : context_(context) {}

  int mainCharacterCellFixedHeight = 600;
  int subCharacterCellFixedHeight = 380;
  engine::NodeTemplate mainCharacterCellTemplate;
  engine::NodeTemplate subCharacterCellTemplate;
  std::vector<::Character> characterContainer;  // copies of the records listed, in list order

  void SetInfoPanel(CharacterInfoUIComponent* panel);
  CharacterInfoUIComponent* InfoPanel() const;

  void Initialize() override;
  // Lists the characters of the table afresh, in table order, without type 3.
  void LoadCharacterInfoFromDB();

  int GetNumberOfCells(engine::ui::ListView& list) override;
  float GetCellViewSize(engine::ui::ListView& list, int dataIndex) override;
  engine::ui::CellView* GetCellView(engine::ui::ListView& list, int dataIndex, int cellIndex) override;

  const ScreenContext& Context() const { return context_; }

 private:
  ScreenContext context_;
  engine::ComponentHandle<CharacterInfoUIComponent> panel_;
};

}  // namespace vantor::ui
