/*
 * Passes two comfort options on to the engine and the chat; construction, a relevant change and a
 * new chat all resend both through Apply.
 */
#include "game/startup/AccessibilityWiring.h"

#include "engine/frame/Engine.h"
#include "game/startup/Core.h"
#include "game/story/ChatUIComponent.h"

namespace vantor::util {

AccessibilityWiring::AccessibilityWiring(engine::Engine& engine) : engine_(engine) {
  auto changed = [this](Manager::AccessibilityOptions::Option option) {
    using Option = Manager::AccessibilityOptions::Option;
    if (option == Option::ReducedMotion || option == Option::ReadingMode) Apply();
  };
  token_ = Core::System().Accessibility.Subscribe(std::move(changed));
  Apply();
}

AccessibilityWiring::~AccessibilityWiring() {
  if (Core::Exists()) Core::System().Accessibility.Unsubscribe(token_);
  // The engine outlives this object, so reduced motion must not stay on from the last Apply.
  engine_.Motion().SetReduced(false);
}

void AccessibilityWiring::SetChat(vantor::ui::ChatUIComponent* chat) {
  chat_ = chat;
  // A chat set late has missed earlier changes and needs the current mode now.
  Apply();
}

void AccessibilityWiring::Apply() {
  const Manager::AccessibilityOptions& options = Core::System().Accessibility;
  engine_.Motion().SetReduced(options.ReducedMotion());
  if (chat_) chat_->SetReadingMode(options.ReadingMode());
}

}  // namespace vantor::util
