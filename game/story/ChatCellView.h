#pragma once
// The base of every chat cell: the chat id it shows and the chat that owns it. The list view makes
// and recycles the cells; a cell is filled by SetData, which also reports the height it needs.
// Used as is for the blank cell (height 0).
#include <functional>

#include "engine/ui/CellView.h"

namespace vantor::ui {

class ChatUIComponent;

class ChatCellView : public engine::ui::CellView {
 public:
  using EventCallBack = std::function<void(int, int)>;

  int id = 0;
  ChatUIComponent* Component = nullptr;  // the owning chat; not owned

  // Stores the owner.
  virtual void Initialize(ChatUIComponent* component);
  // Fills the cell for chat id index and writes the height it needs into height.
  virtual void SetData(int index, float& height);
  virtual void SetEventCallBack(EventCallBack cb);
  // The list view showed or hid the cell (Active() says which).
  virtual void OnVisibilityChanged();
};

}  // namespace vantor::ui
