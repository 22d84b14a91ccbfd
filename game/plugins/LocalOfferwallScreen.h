#pragma once
// What the player sees of the stand-in offerwall: a full-screen list of its offers, each with a
// button that completes it ("OfferButton0", ...), a close control ("OfferwallCloseButton"), and
// the SDK's earned-currency alert ("OfferwallAlert"). It draws LocalOfferwall's state and sends
// taps back to it. Built by the plugin manager under the app's overlay root.
#include <vector>

#include "engine/node/Component.h"
#include "engine/node/Node.h"

namespace engine::ui { class Text; }

namespace vantor::plugin {

class LocalOfferwall;

class LocalOfferwallScreen : public engine::Component {
 public:
  // Builds the screen as the last child of parent; wall must outlive the screen.
  static LocalOfferwallScreen& Build(engine::Node& parent, LocalOfferwall& wall);
  void Refresh();

 private:
  LocalOfferwall* wall_ = nullptr;
  engine::Node* screen_ = nullptr;
  engine::Node* alert_ = nullptr;
  engine::ui::Text* alertText_ = nullptr;
  std::vector<engine::ui::Text*> offerStates_;
};

}  // namespace vantor::plugin
