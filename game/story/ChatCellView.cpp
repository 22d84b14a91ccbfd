/*
 * Default behaviour of a chat cell: it keeps its owner and id, takes no height and ignores
 * callbacks.
 */
#include "game/story/ChatCellView.h"

namespace vantor::ui {

void ChatCellView::Initialize(ChatUIComponent* component) { Component = component; }

void ChatCellView::SetData(int index, float& height) {
  id = index;
  height = 0;
}

void ChatCellView::SetEventCallBack(EventCallBack) {}

void ChatCellView::OnVisibilityChanged() {}

}  // namespace vantor::ui
