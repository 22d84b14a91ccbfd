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

  engine::screen::ScreenFade& Fade() { return *fade_; }

 private:
  std::unique_ptr<engine::screen::ScreenFade> fade_;
  TransitionComponent* previous_ = nullptr;
};

}  // namespace vantor::util
