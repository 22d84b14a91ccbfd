#include "game/story/FocusedChatPopoverUIComponent.h"

namespace vantor::ui {

void FocusedChatPopoverUIComponent::Activate(int index, bool snapToBottomOnInactive) {
  SnapToBottomOnInactive = snapToBottomOnInactive;
  Show(index);
}

engine::Vec2 FocusedChatPopoverUIComponent::PortraitSize(float w, float h) const {
  if (h <= 0) return {0, imageFixedHeight};
  return {imageFixedHeight * w / h, imageFixedHeight};
}

}  // namespace vantor::ui
