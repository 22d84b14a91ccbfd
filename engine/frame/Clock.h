#pragma once
// The clocks the frame loop reads. Time is counted in integer nanoseconds so that waits end
// on the frame they should: adding 1/60 to a float every frame drifts by a frame in seconds.
#include <cstdint>

namespace engine {

inline constexpr int64_t kNanosPerSecond = 1'000'000'000;

inline int64_t SecondsToNanos(double seconds) {
  return static_cast<int64_t>(seconds * static_cast<double>(kNanosPerSecond) + (seconds >= 0 ? 0.5 : -0.5));
}
inline double NanosToSeconds(int64_t nanos) { return static_cast<double>(nanos) / kNanosPerSecond; }

// A deadline this close counts as reached: rounding frame times and time scales to whole
// nanoseconds must never push a wait one frame late.
inline constexpr int64_t kDeadlineSlackNanos = 1000;

class Clock {
 public:
  virtual ~Clock() = default;
  // Nanoseconds since the clock started.
  virtual int64_t Now() const = 0;
  // Called by the frame loop once per frame before it reads Now(); the manual clock steps here.
  virtual void OnFrameStart() {}
  // True when the clock does not follow wall time (the loop never sleeps on it).
  virtual bool IsManual() const { return false; }
};

class RealClock final : public Clock {
 public:
  RealClock();
  int64_t Now() const override;

 private:
  int64_t origin_;
};

// Advances by exactly one step per frame (1/60 s by default). The time of frame n is computed
// from n (rounded to the nearest nanosecond), never summed, so it stays exact however long a
// test runs.
class ManualClock final : public Clock {
 public:
  explicit ManualClock(int framesPerSecond = 60) : framesPerSecond_(framesPerSecond) {}
  int64_t Now() const override { return TimeOfFrame(0); }
  // The time `ahead` frames after the current one (0: Now()), if nothing skips the clock meanwhile.
  int64_t TimeOfFrame(int64_t ahead) const {
    return ((frames_ + ahead) * kNanosPerSecond + framesPerSecond_ / 2) / framesPerSecond_ + extra_;
  }
  void OnFrameStart() override { ++frames_; }
  bool IsManual() const override { return true; }

  // Moves the clock on without a frame (a stall, or a jump to a later date).
  void Skip(int64_t nanos) { extra_ += nanos; }
  // Moves the clock on by whole frames without running them (Engine::SkipIdleFrames): the
  // frames after keep the times they would have had.
  void SkipFrames(int64_t frames) { frames_ += frames; }
  int FramesPerSecond() const { return framesPerSecond_; }

 private:
  int framesPerSecond_;
  int64_t frames_ = -1;  // the first frame starts at time 0
  int64_t extra_ = 0;
};

}  // namespace engine
