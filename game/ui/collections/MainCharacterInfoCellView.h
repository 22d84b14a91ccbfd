#pragma once
// The main character's tall row: name, picture and title, shown the same whatever the progress,
// and the title button that offers to go to the Achievement tab (where titles come from).
#include "engine/node/NodeTemplate.h"
#include "game/ui/collections/CharacterInfoCellView.h"

namespace vantor::ui {

class MainCharacterInfoCellView : public CharacterInfoCellView {
 public:
  static engine::NodeTemplate MakeTemplate(float rowHeight);

  engine::ui::Text* titleText = nullptr;
  engine::ui::Text* setTitleText = nullptr;  // the title button's caption
  UIExtension::Button* setTitleButton = nullptr;

  void SetData(const ::Character& c) override;
  // A two-button message: Yes switches the game screen to the Achievement tab, No stays here.
  void SwitchToAchievementTab();
};

}  // namespace vantor::ui
