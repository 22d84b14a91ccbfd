#pragma once
// Clips the drawing of this node's children to its rectangle, and keeps the pointer from
// hitting them outside it (a scroll view's viewport).
#include "engine/node/Component.h"

namespace engine::ui {

class RectMask : public Component {
 public:
  RectMask() : Component(DrawRole::RectMask) {}
  void OnEnable() override { MarkChanged(); }
  void OnDisable() override { MarkChanged(); }
};

}  // namespace engine::ui
