#pragma once
// Base of the chat's overlays (focused dialog, monologue, forced picture, video clip). The chat
// interpreter (ChatUIComponent) owns one of each and opens and closes them through
// SetPopoverUIComponent. Closing an overlay that shows re-lays the chat out (ResizeScrollRect
// with SnapToBottomOnInactive) and hides it; closing one that is hidden does nothing. index is
// always a chat id.
#include <functional>

namespace engine {
class Node;
}

namespace vantor::ui {

class ChatUIComponent;

class PopoverUIComponent {
 public:
  virtual ~PopoverUIComponent() = default;

  bool SnapToBottomOnInactive = false;

  virtual void Initialize(ChatUIComponent* sender) {
    _chatUIComponent = sender;
    Hide();
  }
  virtual void Activate(int index) { (void)index; }
  virtual void Activate(int index, bool snapToBottomOnInactive) {
    (void)index;
    (void)snapToBottomOnInactive;
  }
  virtual void Inactivate();

  bool IsShowing() const { return showing_; }

  // The drawn overlay, when there is one: its node is shown and hidden with the overlay, and
  // fill(index) puts the record's content in before it shows. Not owned.
  void SetView(engine::Node* node, std::function<void(int)> fill);
  // The chat id last shown; 0 before the first.
  int ShownIndex() const { return shownIndex_; }

 protected:
  void Show(int index);
  void Hide();

  ChatUIComponent* _chatUIComponent = nullptr;
  bool showing_ = false;
  int shownIndex_ = 0;
  engine::Node* view_ = nullptr;
  std::function<void(int)> fill_;
};

}  // namespace vantor::ui
