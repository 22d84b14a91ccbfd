#pragma once
// Settings for a whole subtree: its alpha, whether its selectables accept input, and whether
// its graphics can be hit by the pointer at all.
#include "engine/node/Component.h"

namespace engine::ui {

class CanvasGroup : public Component {
 public:
  CanvasGroup() : Component(DrawRole::CanvasGroup) {}
  float Alpha() const { return alpha_; }
  void SetAlpha(float alpha);
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool on);
  bool BlocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }

  // False when an enabled group on this node or above turns interaction off.
  static bool AllowsInteraction(const Node& node);

 private:
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
};

}  // namespace engine::ui
