/*
 * Setters for a subtree's shared settings that mark a change only when the value really differs,
 * and the walk up the parents that settles whether a node may take input.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/node/Node.h"

namespace engine::ui {

void CanvasGroup::SetAlpha(float alpha) {
  alpha = std::clamp(alpha, 0.0f, 1.0f);
  if (alpha == alpha_) return;
  alpha_ = alpha;
  MarkChanged();
}

void CanvasGroup::SetInteractable(bool on) {
  if (on == interactable_) return;
  interactable_ = on;
  MarkChanged();
}

bool CanvasGroup::AllowsInteraction(const Node& node) {
  for (const Node* n = &node; n; n = n->Parent()) {
    for (size_t i = 0; i < n->ComponentCount(); ++i) {
      auto* group = dynamic_cast<const CanvasGroup*>(&n->ComponentAt(i));
      // One enabled group that refuses is enough: a group nearer the node can't turn interaction
      // back on.
      if (group && group->Enabled() && !group->interactable_) return false;
    }
  }
  return true;
}

}  // namespace engine::ui
