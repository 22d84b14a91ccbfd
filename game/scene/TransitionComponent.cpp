/*
 * Shares one full-screen fade between the scene flow and the story. StartSceneFade raises
 * sceneFading_ and its completion lowers it; in between, FadeOut and FadeIn go to Refuse, which
 * still delivers their completion so that a waiting caller can go on.
 */
#include "game/scene/TransitionComponent.h"

#include <stdexcept>

#include "engine/core/Log.h"

namespace vantor::util {

namespace {
TransitionComponent* g_instance = nullptr;
}

// previous_ takes the old instance before the body replaces it, and the destructor puts it back,
// so nested instances must be destroyed in reverse order.
TransitionComponent::TransitionComponent(engine::Engine& engine)
    : fade_(std::make_unique<engine::screen::ScreenFade>(engine)), previous_(g_instance) {
  if (auto status = fade_->LoadPresets(); !status.Ok())
    engine::Log::Warning("Fade presets not loaded: ", status.ErrorMessage());
  g_instance = this;
}

TransitionComponent::~TransitionComponent() {
  engine::CancelInvoke(this);
  if (g_instance == this) g_instance = previous_;
}

TransitionComponent* TransitionComponent::Find() { return g_instance; }

TransitionComponent& TransitionComponent::Get() {
  if (!g_instance) throw std::logic_error("No TransitionComponent exists: the screen fades are not set up");
  return *g_instance;
}

float TransitionComponent::FadeOut(int id, float _time, std::function<void()> onCompleteAction) {
  if (sceneFading_) return Refuse(std::move(onCompleteAction));
  return fade_->FadeOutPreset(id, _time, std::move(onCompleteAction));
}

float TransitionComponent::FadeIn(int id, float _time, std::function<void()> onCompleteAction) {
  if (sceneFading_) return Refuse(std::move(onCompleteAction));
  return fade_->FadeInPreset(id, _time, std::move(onCompleteAction));
}

// A running scene fade counts in either direction; a story fade counts only once coverage passes
// 0.999.
bool TransitionComponent::IsDark() const { return fade_->Coverage() > 0.999f || (fade_->IsFading() && sceneFading_); }

float TransitionComponent::Refuse(std::function<void()> onComplete) {
  engine::Log::Info("A story fade was asked for during a scene fade; the scene fade goes on");
  // Deferred so that the caller gets its return value before the completion runs; tied to this
  // object, so the destructor cancels it.
  if (onComplete) engine::Invoke(this, std::move(onComplete), 0);
  return 0;
}

float TransitionComponent::StartSceneFade(bool out, std::function<void()> onComplete) {
  sceneFading_ = true;
  auto done = [this, onComplete = std::move(onComplete)] {
    // Lowered before onComplete, which may start the next scene fade, as Scene does when dark.
    // Lowering it afterwards would clear the flag that the new fade had just raised.
    sceneFading_ = false;
    if (onComplete) onComplete();
  };
  return out ? fade_->FadeOutPreset(kScenePreset, kSceneFadeSeconds, std::move(done))
             : fade_->FadeInPreset(kScenePreset, kSceneFadeSeconds, std::move(done));
}

}  // namespace vantor::util
