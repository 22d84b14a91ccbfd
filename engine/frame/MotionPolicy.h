#pragma once
// How much the interface may move, decided in one place for the whole engine. The tween layer
// and the full-screen fade consult it as they play, so a screen never checks the setting itself:
//
// - Reduced: tweens that move things (positions, scales, rotations, scroll positions, and the
//   sequences made of them) jump to their end when their delay has passed, still running their
//   completion; endless loops (pulses, spinners) settle at the end of their first loop and stop;
//   full-screen fades last at most kReducedFadeSeconds, keeping their colour and completion.
//   Colour fades that play once and tweens of plain values are left alone.
// - Full (the default): everything plays as authored.
#include <algorithm>

namespace engine {

class MotionPolicy {
 public:
  static constexpr float kReducedFadeSeconds = 0.2f;

  bool Reduced() const { return reduced_; }
  void SetReduced(bool on) { reduced_ = on; }
  // The length a full-screen fade of the given length plays for.
  float FadeSeconds(float seconds) const { return reduced_ ? std::min(seconds, kReducedFadeSeconds) : seconds; }

 private:
  bool reduced_ = false;
};

}  // namespace engine
