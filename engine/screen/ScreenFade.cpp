/*
 * Drives one coverage value between 0 and 1 over time and paints it as a rectangle over the
 * output. Every fade request goes through Start, which records the start time, start frame,
 * current coverage and target; Step then advances the coverage in the Update phase and Draw reads
 * it in the Draw phase. Coverage and colour outlive the fade, so a covered screen keeps being
 * painted until a later fade clears it.
 */
#include "engine/screen/ScreenFade.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/resource/ContentFolder.h"

namespace engine::screen {

ScreenFade::ScreenFade(Engine& engine) : engine_(engine) {
  updateHandler_ = engine_.AddPhaseHandler(FramePhase::Update, [this] { Step(); }, -1000);
  drawHandler_ = engine_.AddPhaseHandler(FramePhase::Draw, [this] { Draw(); }, Engine::kDrawOrderOverlay);
  activity_ = engine_.AddActivitySource([this] { return fading_; });
}

// The handlers capture this, so they must be gone before the object is.
ScreenFade::~ScreenFade() {
  engine_.RemoveHandler(updateHandler_);
  engine_.RemoveHandler(drawHandler_);
  engine_.RemoveHandler(activity_);
}

float ScreenFade::FadeOut(float time, Color color, std::function<void()> onComplete) {
  return Start(time, color, 1.0f, std::move(onComplete));
}

float ScreenFade::FadeIn(float time, Color color, std::function<void()> onComplete) {
  return Start(time, color, 0.0f, std::move(onComplete));
}

Status ScreenFade::LoadPresets() {
  auto presets = FadePresetList::LoadFolder(ContentPath(FadePresetList::kFolder));
  if (!presets) return Error{presets.ErrorMessage()};
  presets_ = std::move(presets).Value();
  return {};
}

void ScreenFade::ApplyPreset(int id, bool applyColor) {
  if (id == -1 || presets_.Empty()) return;
  const FadePreset& preset = presets_.At(id);
  presetTime_ = preset.time;
  if (applyColor) color_ = preset.color;
}

float ScreenFade::FadeOutPreset(int id, float time, std::function<void()> onComplete) {
  ApplyPreset(id, true);
  return FadeOut(time, color_, std::move(onComplete));
}

float ScreenFade::FadeInPreset(int id, float time, std::function<void()> onComplete) {
  ApplyPreset(id, false);
  return FadeIn(time, color_, std::move(onComplete));
}

float ScreenFade::Start(float time, Color color, float target, std::function<void()> onComplete) {
  if (!(time >= 0)) {  // negative or NaN
    Log::Warning("screen fade: time ", time, " is not a duration; fading in 0 seconds");
    time = 0;
  }
  time = engine_.Motion().FadeSeconds(time);  // reduced motion: a short dissolve, same colour
  if (fading_ && onComplete_) Log::Warning("screen fade: a new fade replaced one that had not finished");
  color_ = color;
  // Starting from the present coverage avoids a jump: a fade in begun at 0.4 runs from 0.4 to 0
  // over its own full time.
  from_ = coverage_;
  target_ = target;
  fading_ = true;
  startNanos_ = engine_.Time().unscaledNow;
  startFrame_ = engine_.Time().frameCount;
  durationNanos_ = SecondsToNanos(time);
  onComplete_ = std::move(onComplete);
  engine_.RequestRedraw();
  return time;
}

void ScreenFade::Step() {
  const FrameTime& now = engine_.Time();
  if (!fading_ || now.frameCount <= startFrame_) return;
  const int64_t elapsed = now.unscaledNow - startNanos_;
  // A zero duration is done at once, so the division below never has a zero divisor. Going from
  // 0.4 to 0 over 2 s, at 0.5 s t is 0.25 and the coverage 0.3.
  const bool done = elapsed >= durationNanos_;
  const float t = done ? 1.0f : static_cast<float>(static_cast<double>(elapsed) / static_cast<double>(durationNanos_));
  coverage_ = from_ + (target_ - from_) * t;
  engine_.RequestRedraw();
  if (!done) return;
  // Cleared before the callback: a fade started there sets it again, and nothing after the call
  // may undo that.
  fading_ = false;
  coverage_ = target_;
  // Moved out first: the callback may start the next fade.
  auto onComplete = std::move(onComplete_);
  onComplete_ = nullptr;
  if (onComplete) onComplete();
}

void ScreenFade::Draw() {
  RenderDevice* device = engine_.GetPlatform().Renderer();
  if (!device || coverage_ <= 0) return;
  Color shown = color_;
  // Alpha scales with coverage: 200 at coverage 0.25 gives 50. A result that rounds to 0 draws
  // nothing.
  shown.a = static_cast<uint8_t>(std::clamp(std::lround(color_.a * coverage_), 0L, 255L));
  if (shown.a == 0) return;
  device->FillRect(RectF{0, 0, static_cast<float>(device->OutputWidth()), static_cast<float>(device->OutputHeight())},
                   shown);
}

}  // namespace engine::screen
