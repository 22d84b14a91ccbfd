/*
 * Links live instances through previous_, so destroying the newest makes the one before it current
 * again.
 */
#include "game/ui/GameUIComponent.h"

namespace vantor::ui {

namespace {
GameUIComponent* g_instance = nullptr;
}

GameUIComponent::GameUIComponent() : previous_(g_instance) { g_instance = this; }

GameUIComponent::~GameUIComponent() {
  if (g_instance == this) g_instance = previous_;
}

GameUIComponent* GameUIComponent::Get() { return g_instance; }

}  // namespace vantor::ui
