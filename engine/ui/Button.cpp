#include "engine/ui/Button.h"

namespace engine::ui {

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::Press() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  onClick_.Invoke();
}

}  // namespace engine::ui
