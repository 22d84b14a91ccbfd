#include "game/story/MonologPopoverUIComponent.h"

#include <algorithm>

#include "game/story/ChatUIComponent.h"

namespace vantor::ui {

void MonologPopoverUIComponent::Activate(int index) { Show(index); }

void MonologPopoverUIComponent::Inactivate() {
  if (!showing_) return;
  if (_chatUIComponent) _chatUIComponent->ResizeScrollRect(true);
  Hide();
}

engine::Vec2 MonologPopoverUIComponent::PanelSize(float preferredHeight) const {
  float hh = std::max(preferredHeight, defaultTextRectSize.y);
  return {defaultTextRectSize.x + contentPadding.x, 2 * hh + contentSpace + contentPadding.y};
}

}  // namespace vantor::ui
