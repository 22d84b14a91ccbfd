/*
 * Gives each tween or callback a fixed start and length on a timeline, then plays it by handing
 * the tweens their local time whenever the base class calls Goto. Building keeps the tween's
 * duration equal to end_, so the inherited delay, loops and completion cover the whole timeline. A
 * tween taken from the TweenManager is stepped from here alone.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/frame/Clock.h"
#include "engine/tween/TweenManager.h"

namespace engine::tween {
namespace {

// An endless tween reports -1, which cannot be placed, so it counts as its delay plus one loop:
// 0.5 s and 2 s take up 2.5 s.
int64_t LengthOf(const Tween& t) {
  const int64_t total = t.TotalNanos();
  if (total >= 0) return total;
  Log::Warning("an endless tween in a sequence plays one loop there");
  return t.DelayNanos() + t.DurationNanos();
}

// Gives null when there is no manager or it does not hold the tween; the callers then leave the
// timeline unchanged.
std::unique_ptr<Tween> TakeOver(Tween& tween) {
  TweenManager* manager = TweenManager::CurrentOrNull();
  std::unique_ptr<Tween> owned = manager ? manager->Release(tween) : nullptr;
  if (!owned) Log::Error("a tween put in a sequence must be a running top-level tween");
  return owned;
}

}  // namespace

void Sequence::Place(int64_t start, std::unique_ptr<Tween> tween, std::function<void()> callback) {
  Item item;
  item.start = std::max<int64_t>(0, start);
  item.length = tween ? LengthOf(*tween) : 0;
  // A timeline that moves something is movement to the motion policy.
  if (tween && tween->Motion() == MotionKind::Movement && Motion() == MotionKind::Value) SetMotion(MotionKind::Movement);
  item.tween = std::move(tween);
  item.callback = std::move(callback);
  // An item that ends inside the timeline leaves the end alone; a 3 s tween joined to a first one
  // of 2 s moves it to 3 s.
  end_ = std::max(end_, item.start + item.length);
  items_.push_back(std::move(item));
  SetDurationNanos(end_);
}

Sequence& Sequence::Insert(int64_t atNanos, std::unique_ptr<Tween> tween) {
  if (tween) Place(atNanos, std::move(tween), {});
  return *this;
}

Sequence& Sequence::Append(Tween& tween) {
  auto owned = TakeOver(tween);
  if (!owned) return *this;
  // Taken before Place moves end_: after appending 1 s and 2 s tweens, a Join starts at 1 s.
  lastStart_ = end_;
  Place(end_, std::move(owned), {});
  return *this;
}

Sequence& Sequence::Join(Tween& tween) {
  auto owned = TakeOver(tween);
  if (owned) Place(lastStart_, std::move(owned), {});
  return *this;
}

Sequence& Sequence::Insert(double atSeconds, Tween& tween) {
  auto owned = TakeOver(tween);
  if (owned) Place(SecondsToNanos(atSeconds), std::move(owned), {});
  return *this;
}

Sequence& Sequence::AppendInterval(double seconds) {
  // A Join after an interval starts together with the interval, not after it.
  lastStart_ = end_;
  end_ += std::max<int64_t>(0, SecondsToNanos(seconds));
  SetDurationNanos(end_);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  // lastStart_ is left alone, so a Join after a callback still goes with the tween or interval
  // before it.
  Place(end_, nullptr, std::move(fn));
  return *this;
}

Sequence& Sequence::InsertCallback(double atSeconds, std::function<void()> fn) {
  Place(SecondsToNanos(atSeconds), nullptr, std::move(fn));
  return *this;
}

void Sequence::Rewind() {
  Tween::Rewind();
  for (Item& item : items_) {
    item.fired = false;
    if (item.tween) item.tween->Rewind();
  }
  lastLoop_ = 0;
}

void Sequence::Goto(int64_t position, int64_t loop) {
  // A new loop arms the callbacks again. Tweens are rewound only for a forward loop; a reversed
  // one walks them back from where they ended.
  if (loop != lastLoop_) {
    for (Item& item : items_) {
      item.fired = false;
      if (item.tween && !IsReversedLoop(loop)) item.tween->Rewind();
    }
    lastLoop_ = loop;
  }
  const bool reversed = IsReversedLoop(loop);
  for (Item& item : items_) {
    if (!item.tween) {
      if (!item.fired && !reversed && position >= item.start) {
        item.fired = true;
        item.callback();
      }
      continue;
    }
    Tween& t = *item.tween;
    if (t.TargetLost()) {
      t.Drop();
      continue;
    }
    const int64_t local = position - item.start;
    // Moving a tween before its time would take its start values too early. One that has already
    // begun goes on and is clamped to its start.
    if (local < 0 && t.ElapsedNanos() == 0) continue;  // not reached yet
    if (reversed) {
      t.Seek(std::clamp<int64_t>(local, 0, item.length));  // backwards: values only, no callbacks
    } else {
      t.SetElapsed(std::clamp<int64_t>(local, 0, item.length));
    }
  }
}

}  // namespace engine::tween
