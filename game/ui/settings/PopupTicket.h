#pragma once
// A message box as one showing of it: the pooled instance may be disposed and reused for another
// message, and the ticket then no longer reaches it.
#include "engine/node/Component.h"
#include "game/ui/popups/PopupMessage.h"

namespace vantor::ui::settings {

class PopupTicket {
 public:
  PopupTicket() = default;
  explicit PopupTicket(vantor::UIExtension::PopupMessage* message)
      : handle_(message), disposals_(message ? message->Disposals() : 0) {}

  // The message of this showing, or null once it was disposed (and perhaps reused).
  vantor::UIExtension::PopupMessage* Get() const {
    vantor::UIExtension::PopupMessage* message = handle_.Get();
    if (!message || message->Disposals() != disposals_ || !message->IsShowing()) return nullptr;
    return message;
  }
  // Disposes the message of this showing; nothing when it is already gone.
  void Close() {
    if (vantor::UIExtension::PopupMessage* message = Get()) message->Dispose();
    handle_ = {};
  }

 private:
  engine::ComponentHandle<vantor::UIExtension::PopupMessage> handle_;
  unsigned disposals_ = 0;
};

}  // namespace vantor::ui::settings
