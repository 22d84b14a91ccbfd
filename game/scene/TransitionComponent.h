#pragma once
// The screen fades of the scene flow and the story's fade commands, by preset over the engine's
// full-screen fade. One instance lives with the game's screens; it registers itself as Get()
// while it exists. Get() without one is a programming error and throws std::logic_error.
#include <functional>
#include <memory>

#include "engine/frame/Engine.h"
#include "engine/screen/ScreenFade.h"

namespace vantor::util {

class TransitionComponent {
 public:
  // Makes its own fade on the engine and reads the presets of the content (logged when absent).
  explicit TransitionComponent(engine::Engine& engine);
  ~TransitionComponent();
  TransitionComponent(const TransitionComponent&) = delete;
  TransitionComponent& operator=(const TransitionComponent&) = delete;

  static TransitionComponent& Get();
  static TransitionComponent* Find();

  // Fade with preset id (-1 keeps the current settings; an id outside the list uses preset 0)
  // lasting _time seconds; onCompleteAction (if set) runs when the fade has finished. A fade-out
  // takes the preset's colour, a fade-in keeps the current one. Returns the duration.
  float FadeOut(int id, float _time, std::function<void()> onCompleteAction);
  float FadeIn(int id, float _time, std::function<void()> onCompleteAction);

  // The scene flow's fades (preset 0, one second). While one runs it owns the screen: a story
  // fade asked for meanwhile does not replace it, and completes at once (next frame) instead.
  float SceneFadeOut(std::function<void()> onComplete) { return StartSceneFade(true, std::move(onComplete)); }
  float SceneFadeIn(std::function<void()> onComplete) { return StartSceneFade(false, std::move(onComplete)); }
  bool IsSceneFading() const { return sceneFading_; }
  // The screen is covered (a fade-out has finished, or one is running).
  bool IsDark() const;

  static constexpr int kScenePreset = 0;
  static constexpr float kSceneFadeSeconds = 1.0f;

  engine::screen::ScreenFade& Fade() { return *fade_; }

 private:
  float StartSceneFade(bool out, std::function<void()> onComplete);
  // A story fade that must not start: its completion runs next frame, as a short fade would.
  float Refuse(std::function<void()> onComplete);

  std::unique_ptr<engine::screen::ScreenFade> fade_;
  bool sceneFading_ = false;
  TransitionComponent* previous_ = nullptr;
};

}  // namespace vantor::util
