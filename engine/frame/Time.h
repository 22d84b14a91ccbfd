#pragma once
// The time of the current frame, as the game reads it: Time::DeltaTime(), Time::time() ...
// Values belong to the running Engine's frame loop; FrameTime is the plain record it keeps.
#include <cstdint>

namespace engine {

struct FrameTime {
  uint64_t frameCount = 0;     // 1 during the first frame
  int64_t unscaledNow = 0;     // nanoseconds of the clock at the start of this frame
  int64_t unscaledDelta = 0;
  int64_t scaledNow = 0;       // game time: follows timeScale
  int64_t scaledDelta = 0;
  double timeScale = 1.0;
};

class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static float time();
  static float unscaledTime();
  static uint64_t frameCount();
  static double timeScale();
  static void SetTimeScale(double scale);
  // The record itself, for code that needs exact nanoseconds.
  static const FrameTime& Current();
};

}  // namespace engine
