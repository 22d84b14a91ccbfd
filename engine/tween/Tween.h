#pragma once
// A tween: a value moving from where it is to a target over a duration, with an ease, a delay,
// loops and callbacks. Tweens are owned by the TweenManager (or by the Sequence they were put
// in); callers keep a TweenHandle, which answers null once the tween is gone.
//
// Timing: a tween made during frame N shows its start at frame N's tween phase and then
// advances by each frame's delta (game time, or unscaled time when asked), counted in integer
// nanoseconds. Start values are taken when the delay has passed (OnStart runs then).
//
// Loops: loops = 1 plays once, n plays n times, -1 forever. Restart jumps back to the start
// for each loop; Yoyo plays every other loop backwards. The delay comes once, before the first.
//
// A tween linked to a target (a node or component handle) ends quietly, with no callbacks,
// as soon as the target is destroyed. Kill(true) jumps to the end state and runs OnComplete;
// Kill(false) stops where it is.
#include <cstdint>
#include <functional>

#include "engine/core/Handle.h"
#include "engine/tween/Ease.h"

namespace engine::tween {

enum class LoopType { Restart, Yoyo };

// What a tween changes, as the engine's motion policy (engine/frame/MotionPolicy.h) sees it.
// The factories of Tweens.h set it; a plain value tween (To) is a Value unless its maker says
// what it moves. Essential marks motion that carries content (the credits' scroll) and always plays.
enum class MotionKind { Value, Movement, Colour, Essential };

class Tween;
using TweenHandle = Handle<Tween>;

class Tween {
 public:
  explicit Tween(double durationSeconds);
  virtual ~Tween() = default;
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  Tween& SetEase(Ease ease) { ease_ = ease; return *this; }
  Tween& SetDelay(double seconds);
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& SetUnscaled(bool unscaled) { unscaled_ = unscaled; return *this; }
  // Steps at most this many times a second of the machine's clock (0: every frame), for slow
  // changes that look the same at a lower rate; between steps the loop may sleep. The time it
  // skips is made up at the next step, so the tween keeps its duration.
  Tween& SetStepRate(int stepsPerSecond) { stepRate_ = stepsPerSecond > 0 ? stepsPerSecond : 0; return *this; }
  int StepRate() const { return stepRate_; }
  // Ends the tween quietly when the object behind the handle id is gone.
  Tween& SetLink(HandleTable::Id target) { link_ = target; return *this; }
  Tween& SetMotion(MotionKind kind) { motion_ = kind; return *this; }
  MotionKind Motion() const { return motion_; }
  bool LoopsForever() const { return loops_ < 0; }
  Tween& OnStart(std::function<void()> fn) { onStart_ = std::move(fn); return *this; }
  Tween& OnUpdate(std::function<void()> fn) { onUpdate_ = std::move(fn); return *this; }
  Tween& OnComplete(std::function<void()> fn) { onComplete_ = std::move(fn); return *this; }

  // Stops the tween; with complete it first jumps to the end state and runs OnComplete.
  void Kill(bool complete = false);
  void Pause() { paused_ = true; }
  void Play() { paused_ = false; }

  bool IsAlive() const { return !killed_ && !finished_; }
  bool IsPlaying() const { return IsAlive() && !paused_; }
  bool IsComplete() const { return completed_; }
  bool Unscaled() const { return unscaled_; }
  Ease GetEase() const { return ease_; }
  HandleTable::Id Link() const { return link_; }
  TweenHandle GetHandle() const { return slot_.Make<Tween>(); }

  int64_t DelayNanos() const { return delay_; }
  int64_t DurationNanos() const { return duration_; }
  // Delay plus all loops; -1 when it loops forever.
  int64_t TotalNanos() const;
  int64_t ElapsedNanos() const { return elapsed_; }

  // Moves the tween to a time since it began (delay included) and applies the value there.
  // Runs OnStart/OnComplete as the time passes them; true once it has completed.
  bool SetElapsed(int64_t elapsed);
  // Applies the value at a time without callbacks or state changes (a backward pass).
  void Seek(int64_t elapsed);
  // Back to before the start (a sequence's restart); start values stay as first taken.
  virtual void Rewind();
  // Whether the linked target is gone.
  bool TargetLost() const;
  // Marks the tween done without callbacks (a lost target).
  void Drop() { killed_ = true; }

 protected:
  // Takes the start values (once, when the delay first passes).
  virtual void Begin() {}
  // Applies the state at a position within one loop (0..duration) of a given loop.
  virtual void Goto(int64_t position, int64_t loop);
  // Applies an eased fraction (simple tweens).
  virtual void Apply(float /*eased*/) {}
  void SetDurationNanos(int64_t nanos) { duration_ = nanos; }
  bool IsReversedLoop(int64_t loop) const { return loopType_ == LoopType::Yoyo && loop % 2 == 1; }

 private:
  int64_t duration_;
  int64_t delay_ = 0;
  int64_t elapsed_ = 0;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  Ease ease_ = kDefaultEase;
  MotionKind motion_ = MotionKind::Value;
  bool unscaled_ = false;
  bool paused_ = false;
  int stepRate_ = 0;
  bool started_ = false;
  bool captured_ = false;
  bool completed_ = false;
  bool finished_ = false;
  bool killed_ = false;
  HandleTable::Id link_;
  std::function<void()> onStart_;
  std::function<void()> onUpdate_;
  std::function<void()> onComplete_;
  HandleSlot slot_{this};
};

// A tween of one float through a setter, from the getter's value when it starts.
class FloatTween : public Tween {
 public:
  FloatTween(std::function<float()> get, std::function<void(float)> set, float to, double seconds)
      : Tween(seconds), get_(std::move(get)), set_(std::move(set)), to_(to) {}
  // Starts from this value instead of the getter's.
  FloatTween& From(float from) {
    from_ = from;
    fixedFrom_ = true;
    return *this;
  }
  float StartValue() const { return from_; }

 protected:
  void Begin() override {
    if (!fixedFrom_ && get_) from_ = get_();
  }
  void Apply(float eased) override {
    if (set_) set_(from_ + (to_ - from_) * eased);
  }

 private:
  std::function<float()> get_;
  std::function<void(float)> set_;
  float to_;
  float from_ = 0;
  bool fixedFrom_ = false;
};

}  // namespace engine::tween
