#include "game/scene/TransitionComponent.h"

#include <stdexcept>

#include "engine/core/Log.h"

namespace vantor::util {

namespace {
TransitionComponent* g_instance = nullptr;
}

TransitionComponent::TransitionComponent(engine::Engine& engine)
    : fade_(std::make_unique<engine::screen::ScreenFade>(engine)), previous_(g_instance) {
  if (auto status = fade_->LoadPresets(); !status.Ok())
    engine::Log::Warning("Fade presets not loaded: ", status.ErrorMessage());
  g_instance = this;
}

TransitionComponent::~TransitionComponent() {
  if (g_instance == this) g_instance = previous_;
}

TransitionComponent* TransitionComponent::Find() { return g_instance; }

TransitionComponent& TransitionComponent::Get() {
  if (!g_instance) throw std::logic_error("No TransitionComponent exists: the screen fades are not set up");
  return *g_instance;
}

float TransitionComponent::FadeOut(int id, float _time, std::function<void()> onCompleteAction) {
  return fade_->FadeOutPreset(id, _time, std::move(onCompleteAction));
}

float TransitionComponent::FadeIn(int id, float _time, std::function<void()> onCompleteAction) {
  return fade_->FadeInPreset(id, _time, std::move(onCompleteAction));
}

}  // namespace vantor::util
