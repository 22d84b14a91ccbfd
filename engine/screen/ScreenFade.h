#pragma once
// Full-screen fades: a rectangle of one colour over the whole window, drawn after everything
// else (Draw phase, Engine::kDrawOrderOverlay). FadeOut covers the screen (its colour's alpha
// goes from clear to full) and leaves it covered; FadeIn uncovers it. Each returns the fade's
// duration and calls onComplete once, on the main thread, in the first frame at or after the
// duration (time 0: the next frame). Fades run on unscaled time, so a paused game still fades.
//
// A fade that starts while another runs takes over from the current coverage; the replaced
// fade's onComplete is dropped (and logged), as its moment never comes.
// Under the engine's reduced motion policy a fade lasts at most MotionPolicy::kReducedFadeSeconds
// (its colour and completion unchanged), and the functions return that shorter duration.
// While a fade runs, IsFading() is true and the screen takes no input (callers check it).
//
// Presets (FadePresetList) choose the colour by index, as the scene flow and the story's fade
// commands do: FadeOutPreset(id, ...) applies preset id's colour first, FadeInPreset keeps the
// current colour; id -1 keeps every current setting, an id outside the list means preset 0.
#include <cstdint>
#include <functional>

#include "engine/frame/Engine.h"
#include "engine/screen/FadePreset.h"

namespace engine::screen {

class ScreenFade {
 public:
  explicit ScreenFade(Engine& engine);
  ~ScreenFade();
  ScreenFade(const ScreenFade&) = delete;
  ScreenFade& operator=(const ScreenFade&) = delete;

  float FadeOut(float time, Color color, std::function<void()> onComplete);
  float FadeIn(float time, Color color, std::function<void()> onComplete);

  // Presets: see above. Without presets, the id is ignored and the current colour is used.
  void SetPresets(FadePresetList presets) { presets_ = std::move(presets); }
  // Reads the presets of the content's "Transition Data" folder.
  Status LoadPresets();
  const FadePresetList& Presets() const { return presets_; }
  // Applies preset id (-1: nothing); the colour only when applyColor is set.
  void ApplyPreset(int id, bool applyColor);
  float FadeOutPreset(int id, float time, std::function<void()> onComplete);
  float FadeInPreset(int id, float time, std::function<void()> onComplete);

  bool IsFading() const { return fading_; }
  // How much of the screen is covered: 0 clear, 1 covered.
  float Coverage() const { return coverage_; }
  Color CurrentColor() const { return color_; }
  // The transition time of the last applied preset (callers usually give their own).
  float PresetTime() const { return presetTime_; }

 private:
  float Start(float time, Color color, float target, std::function<void()> onComplete);
  void Step();
  void Draw();

  Engine& engine_;
  Engine::HandlerId updateHandler_ = 0;
  Engine::HandlerId drawHandler_ = 0;
  Engine::HandlerId activity_ = 0;
  FadePresetList presets_;
  Color color_{0, 0, 0, 255};
  float presetTime_ = 1.0f;
  float coverage_ = 0;
  float from_ = 0;
  float target_ = 0;
  bool fading_ = false;
  int64_t startNanos_ = 0;
  int64_t durationNanos_ = 0;
  uint64_t startFrame_ = 0;
  std::function<void()> onComplete_;
};

}  // namespace engine::screen
