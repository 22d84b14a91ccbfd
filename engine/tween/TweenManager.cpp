/*
 * Owns the running top-level tweens and moves them in the engine's tween phase. Tweens added while
 * a step runs wait in added_ and join the list when it ends. Dead and released entries keep their
 * place until that same moment, so positions in the list hold while callbacks run. The manager
 * also tells the engine when the next step is due.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/Assert.h"

namespace engine::tween {
namespace {
TweenManager* g_current = nullptr;

// Under reduced motion: whether the tween is to be settled (jumped to its end) now instead of played.
bool SettlesUnderReducedMotion(const Tween& t) {
  // Value and Essential tweens play on as usual. Movement is settled, and a Colour tween only when
  // it loops forever, so a single fade still plays.
  if (t.Motion() == MotionKind::Essential || t.Motion() == MotionKind::Value) return false;
  return t.Motion() == MotionKind::Movement || t.LoopsForever();
}
}

// The newest manager becomes the current one and remembers the one before it, which its destructor
// puts back. Managers should therefore be destroyed newest first.
TweenManager::TweenManager(Engine& engine) : engine_(engine), previous_(g_current) {
  g_current = this;
  handlers_.push_back(engine_.AddPhaseHandler(FramePhase::Tweens, [this] { Step(); }));
  handlers_.push_back(engine_.AddDeadlineSource([this] { return NextStepDue(); }));
}

TweenManager::~TweenManager() {
  for (Engine::HandlerId id : handlers_) engine_.RemoveHandler(id);
  if (g_current == this) g_current = previous_;
}

TweenManager& TweenManager::Current() {
  VELM_ASSERT(g_current != nullptr, "no TweenManager exists: make one beside the engine");
  return *g_current;
}

TweenManager* TweenManager::CurrentOrNull() { return g_current; }

// Growing tweens_ during Step could move the entry that Step holds by reference, hence the second
// list.
void TweenManager::Add(std::unique_ptr<Tween> tween) {
  (stepping_ ? added_ : tweens_).push_back({std::move(tween), true});
}

std::unique_ptr<Tween> TweenManager::Release(Tween& tween) {
  for (auto* list : {&tweens_, &added_}) {
    for (Entry& e : *list) {
      if (e.tween.get() == &tween) return std::move(e.tween);  // the empty entry is swept later
    }
  }
  return nullptr;
}

int TweenManager::KillTarget(HandleTable::Id target, bool complete) {
  int killed = 0;
  for (auto* list : {&tweens_, &added_}) {
    for (Entry& e : *list) {
      if (e.tween && e.tween->IsAlive() && e.tween->Link() == target) {
        e.tween->Kill(complete);
        ++killed;
      }
    }
  }
  return killed;
}

void TweenManager::KillAll(bool complete) {
  for (auto* list : {&tweens_, &added_}) {
    // Goes by index because an OnComplete may add a tween and move the list; the size is read
    // again, so that tween is killed too.
    for (size_t i = 0; i < list->size(); ++i) {
      if (Tween* t = (*list)[i].tween.get()) t->Kill(complete);
    }
  }
}

size_t TweenManager::Count() const {
  size_t n = 0;
  for (const auto* list : {&tweens_, &added_}) {
    for (const Entry& e : *list) n += (e.tween && e.tween->IsAlive()) ? 1 : 0;
  }
  return n;
}

bool TweenManager::AnyPlaying() const {
  for (const auto* list : {&tweens_, &added_}) {
    for (const Entry& e : *list) {
      if (e.tween && e.tween->IsPlaying()) return true;
    }
  }
  return false;
}

std::optional<int64_t> TweenManager::NextStepDue() const {
  std::optional<int64_t> due;
  const int64_t now = engine_.Time().unscaledNow;
  auto consider = [&due](int64_t at) { due = due ? std::min(*due, at) : at; };
  for (const auto* list : {&tweens_, &added_}) {
    for (const Entry& e : *list) {
      if (!e.tween || !e.tween->IsPlaying()) continue;
      if (e.fresh || e.tween->StepRate() == 0) return now;  // the next frame
      consider(e.lastStepAt + kNanosPerSecond / e.tween->StepRate());
    }
  }
  return due;
}

void TweenManager::Step() {
  stepping_ = true;
  const FrameTime& time = engine_.Time();
  for (size_t i = 0; i < tweens_.size(); ++i) {
    Entry& e = tweens_[i];
    Tween* t = e.tween.get();
    if (!t || !t->IsAlive()) continue;
    if (t->TargetLost()) {
      t->Drop();
      continue;
    }
    if (!t->IsPlaying()) continue;
    const int64_t delta = e.fresh ? 0 : (t->Unscaled() ? time.unscaledDelta : time.scaledDelta);
    // Kept for the step-rate test below, since the entry's flag is cleared first.
    const bool fresh = e.fresh;
    e.fresh = false;
    // Settling waits for the delay: with 1 s of delay, 0.99 s elapsed and a delta of 0.016 s, it
    // happens in this frame.
    if (engine_.Motion().Reduced() && SettlesUnderReducedMotion(*t) && t->ElapsedNanos() + delta >= t->DelayNanos()) {
      t->Kill(true);  // its end state and its completion, in this frame; an endless loop ends its first loop
      continue;
    }
    if (t->StepRate() > 0) {
      // Time is gathered in frames that do not step too. The wait runs on the unscaled clock while
      // the gathered time may be game time, so slow motion shortens the steps, not their rate.
      e.pending += delta;
      // The slack lets a frame that comes slightly early count as due instead of waiting for
      // another one.
      if (!fresh && time.unscaledNow - e.lastStepAt + kDeadlineSlackNanos < kNanosPerSecond / t->StepRate()) continue;
      e.lastStepAt = time.unscaledNow;
      const int64_t step = e.pending;
      e.pending = 0;
      t->SetElapsed(t->ElapsedNanos() + step);
      continue;
    }
    t->SetElapsed(t->ElapsedNanos() + delta);
  }
  stepping_ = false;
  // Removal waits until the loop is over, because erasing inside it would shift the entries still
  // to be visited.
  std::erase_if(tweens_, [](const Entry& e) { return !e.tween || !e.tween->IsAlive(); });
  for (Entry& e : added_) {
    if (e.tween) tweens_.push_back(std::move(e));
  }
  added_.clear();
}

}  // namespace engine::tween
