/*
 * Keeps a tween's clock and turns elapsed time into a position within a loop. SetElapsed is the
 * forward path: it waits out the delay, takes the start values through Begin, runs the callbacks
 * and marks the end. Seek applies only the value. Both finish in the virtual Goto, which here
 * passes an eased fraction to Apply.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/frame/Clock.h"

namespace engine::tween {

Tween::Tween(double durationSeconds) : duration_(std::max<int64_t>(0, SecondsToNanos(durationSeconds))) {}

Tween& Tween::SetDelay(double seconds) {
  delay_ = std::max<int64_t>(0, SecondsToNanos(seconds));
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  loops_ = loops < 0 ? -1 : std::max(1, loops);
  loopType_ = type;
  return *this;
}

int64_t Tween::TotalNanos() const {
  if (loops_ < 0) return duration_ > 0 ? -1 : delay_;  // an endless loop of nothing ends at once
  // A 1 s delay and three loops of 2 s make 7 s.
  return delay_ + duration_ * loops_;
}

bool Tween::TargetLost() const {
  return link_.generation != 0 && HandleTable::Instance().Resolve(link_) == nullptr;
}

void Tween::Goto(int64_t position, int64_t) {
  // A tween without duration goes straight to its end value.
  const float fraction = duration_ > 0 ? static_cast<float>(static_cast<double>(position) / duration_) : 1.0f;
  Apply(Evaluate(ease_, fraction));
}

bool Tween::SetElapsed(int64_t elapsed) {
  if (killed_ || finished_) return true;
  elapsed_ = std::max<int64_t>(0, elapsed);
  if (elapsed_ < delay_ && !started_) return false;
  if (!started_) {
    started_ = true;
    // Rewind leaves captured_ set, so a replay runs OnStart again but keeps the first start
    // values.
    if (!captured_) {
      captured_ = true;
      Begin();
    }
    if (onStart_) onStart_();
    if (killed_) return true;
  }
  const int64_t t = std::max<int64_t>(0, elapsed_ - delay_);
  const int64_t total = TotalNanos();
  if (total >= 0 && elapsed_ >= total) {
    // Two Yoyo loops end on loop 1, which is reversed, so the final position is 0.
    const int64_t lastLoop = (loops_ < 0 ? 1 : loops_) - 1;
    Goto(IsReversedLoop(lastLoop) ? 0 : duration_, lastLoop);
    if (onUpdate_) onUpdate_();
    if (!completed_) {
      completed_ = true;
      // Set before the callback, so a Kill(true) made inside it does not complete the tween twice.
      finished_ = true;
      if (onComplete_) onComplete_();
    }
    return true;
  }
  // With a 2 s duration, 3 s is 1 s into loop 1; a Yoyo counts that back from the end.
  const int64_t loop = duration_ > 0 ? t / duration_ : 0;
  const int64_t within = duration_ > 0 ? t % duration_ : 0;
  Goto(IsReversedLoop(loop) ? duration_ - within : within, loop);
  if (onUpdate_) onUpdate_();
  return false;
}

void Tween::Seek(int64_t elapsed) {
  if (!captured_) {
    captured_ = true;
    Begin();
  }
  const int64_t t = std::max<int64_t>(0, elapsed - delay_);
  const int64_t total = TotalNanos();
  if (total >= 0 && elapsed >= total) {
    const int64_t lastLoop = (loops_ < 0 ? 1 : loops_) - 1;
    Goto(IsReversedLoop(lastLoop) ? 0 : duration_, lastLoop);
    return;
  }
  const int64_t loop = duration_ > 0 ? t / duration_ : 0;
  const int64_t within = duration_ > 0 ? t % duration_ : 0;
  Goto(IsReversedLoop(loop) ? duration_ - within : within, loop);
}

void Tween::Rewind() {
  started_ = false;
  completed_ = false;
  finished_ = false;
  elapsed_ = 0;
}

void Tween::Kill(bool complete) {
  if (killed_) return;
  if (complete && !finished_ && !TargetLost()) {
    const int64_t total = TotalNanos();
    if (total >= 0) {
      SetElapsed(total);
    } else {
      // An endless tween completes at the end of its first loop.
      SetElapsed(delay_);
      // OnStart may have killed the tween during SetElapsed, in which case it does not complete.
      if (!killed_) {
        Goto(duration_, 0);
        completed_ = true;
        if (onComplete_) onComplete_();
      }
    }
  }
  killed_ = true;
}

}  // namespace engine::tween
