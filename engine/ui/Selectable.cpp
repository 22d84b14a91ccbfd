/*
 * Turns a press and an on/off switch into a state and shows it as a tint on the target graphic.
 * The setters and pointer handlers change a field, then call ApplyState, which works the state out
 * afresh through CurrentState. Without a target, ApplyState does nothing.
 */
#include "engine/ui/Selectable.h"

#include "engine/node/Node.h"
#include "engine/ui/CanvasGroup.h"

namespace engine::ui {

void Selectable::SetInteractable(bool on) {
  if (on == interactable_) return;
  interactable_ = on;
  if (!on) pressed_ = false;
  ApplyState();
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::AllowsInteraction(GetNode()); }

Selectable::State Selectable::CurrentState() const {
  // Disabled wins over a held press, so a canvas group that blocks interaction hides the pressed
  // tint.
  if (!IsInteractable()) return State::Disabled;
  return pressed_ ? State::Pressed : State::Normal;
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
  target_ = ComponentHandle<Graphic>(graphic);
  ApplyState();
}

void Selectable::SetColors(const ColorBlock& colors) {
  colors_ = colors;
  ApplyState();
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  pressed_ = true;
  ApplyState();
}

void Selectable::OnPointerUp(PointerEventData&) {
  // Cleared without asking IsInteractable, so a release still ends a press after interaction was
  // blocked.
  pressed_ = false;
  ApplyState();
}

void Selectable::OnEnable() {
  if (!target_) target_ = ComponentHandle<Graphic>(GetNode().GetComponent<Graphic>());
  ApplyState();
}

void Selectable::OnDisable() {
  pressed_ = false;
  ApplyState();
}

void Selectable::ApplyState() {
  Graphic* g = target_.Get();
  if (!g) return;
  switch (CurrentState()) {
    case State::Normal: g->SetTint(colors_.normal); break;
    case State::Pressed: g->SetTint(colors_.pressed); break;
    case State::Disabled: g->SetTint(colors_.disabled); break;
  }
}

}  // namespace engine::ui
