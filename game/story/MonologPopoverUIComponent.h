#pragma once
// The inner monologue: a panel with the speaker's thumbnail and the text. Closing it always
// re-lays the chat out at its end.
#include "engine/node/Geometry.h"
#include "game/story/PopoverUIComponent.h"

namespace vantor::ui {

class MonologPopoverUIComponent : public PopoverUIComponent {
 public:
  bool resizeElementsOnActive = true;
  engine::Vec2 defaultTextRectSize{700, 400};
  float contentSpace = 100;
  engine::Vec2 contentPadding{100, 100};

  void Activate(int index) override;
  void Inactivate() override;

  // The panel's size for a text of preferred height ph (the width is always the default text
  // width plus padding; the text box is at least the default height).
  engine::Vec2 PanelSize(float preferredHeight) const;
};

}  // namespace vantor::ui
