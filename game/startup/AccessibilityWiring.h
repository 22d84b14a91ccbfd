#pragma once
// Carries the comfort options that the engine and the chat apply out to them: reduced motion to
// the engine's motion policy, reading mode to the chat. It applies them when made (and when the
// chat is set) and again on every change, until it is destroyed. Read-aloud, text size, high
// contrast and captions are applied by their own screens.
//
// Made by the app's root after the core services and destroyed before them; the engine and the
// chat must outlive it (or the chat be unset).
namespace engine {
class Engine;
}
namespace vantor::ui {
class ChatUIComponent;
}

namespace vantor::util {

class AccessibilityWiring {
 public:
  explicit AccessibilityWiring(engine::Engine& engine);
  ~AccessibilityWiring();
  AccessibilityWiring(const AccessibilityWiring&) = delete;
  AccessibilityWiring& operator=(const AccessibilityWiring&) = delete;

  // The chat that reading mode applies to (null: none).
  void SetChat(vantor::ui::ChatUIComponent* chat);

 private:
  void Apply();

  engine::Engine& engine_;
  vantor::ui::ChatUIComponent* chat_ = nullptr;
  int token_ = 0;
};

}  // namespace vantor::util
