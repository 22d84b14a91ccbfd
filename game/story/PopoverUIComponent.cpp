/*
 * Keeps the showing flag, the last index and the optional view node in step, so opening and
 * closing also work with no view set.
 */
#include "game/story/PopoverUIComponent.h"

#include "engine/node/Node.h"
#include "game/story/ChatUIComponent.h"

namespace vantor::ui {

void PopoverUIComponent::SetView(engine::Node* node, std::function<void(int)> fill) {
  view_ = node;
  fill_ = std::move(fill);
  // A view set while the overlay is open appears at once, but is filled only by the next Show.
  if (view_) view_->SetActive(showing_);
}

void PopoverUIComponent::Show(int index) {
  showing_ = true;
  shownIndex_ = index;
  if (fill_) fill_(index);
  if (view_) {
    view_->SetAsLastSibling();
    view_->SetActive(true);
  }
}

void PopoverUIComponent::Hide() {
  showing_ = false;
  if (view_) view_->SetActive(false);
}

void PopoverUIComponent::Inactivate() {
  if (!showing_) return;
  if (_chatUIComponent) _chatUIComponent->ResizeScrollRect(SnapToBottomOnInactive);
  Hide();
}

}  // namespace vantor::ui
