#include "game/story/PopoverUIComponent.h"

#include "game/story/ChatUIComponent.h"

namespace vantor::ui {

void PopoverUIComponent::Inactivate() {
  if (!showing_) return;
  if (_chatUIComponent) _chatUIComponent->ResizeScrollRect(SnapToBottomOnInactive);
  Hide();
}

}  // namespace vantor::ui
