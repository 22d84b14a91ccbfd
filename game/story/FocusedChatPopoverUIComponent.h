#pragma once
// The enlarged speech bubble with a large portrait, shown before a focused dialog becomes a cell.
// The portrait is as high as imageFixedHeight and keeps its picture's proportions.
#include "engine/node/Geometry.h"
#include "game/story/PopoverUIComponent.h"

namespace vantor::ui {

class FocusedChatPopoverUIComponent : public PopoverUIComponent {
 public:
  float imageFixedHeight = 1080;
  float contentPadding = 80;
  float textMaxWidth = 980;

  void Activate(int index, bool snapToBottomOnInactive) override;

  // The portrait's size for a picture of w x h: (imageFixedHeight x w / h, imageFixedHeight).
  engine::Vec2 PortraitSize(float w, float h) const;
};

}  // namespace vantor::ui
