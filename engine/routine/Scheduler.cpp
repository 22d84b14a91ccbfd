/*
 * Runs coroutines in step with the frame loop. A co_await calls an await_transform, which records
 * the wait in the promise; once the coroutine suspends, Resume passes it to File, which queues its
 * id for the matching phase. BeginFrame must set the frame number and clocks before RunFrame and
 * RunEndOfFrame compare against them. Queue records hold ids and tokens rather than pointers, so
 * records of stopped routines may stay behind and are dropped when they are next looked at.
 */
#include "engine/routine/Scheduler.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/frame/Clock.h"

namespace engine {
namespace {

// An exception_ptr can only be inspected by rethrowing it, so the pointer must not be null.
std::string DescribeError(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "an exception that is not a std::exception";
  }
}

}  // namespace

// ---- the waits a routine can co_await ----

detail::Suspend Routine::promise_type::await_transform(NextFrame) {
  wait = RoutineWait::NextFrame;
  return {false};
}

detail::Suspend Routine::promise_type::await_transform(EndOfFrame) {
  wait = RoutineWait::EndOfFrame;
  return {false};
}

detail::Suspend Routine::promise_type::await_transform(Seconds seconds) {
  wait = RoutineWait::Scaled;
  // The deadline is a fixed point on the scaled clock: at 2 s of game time, a wait of 0.5 s is due
  // at 2.5 s.
  deadline = scheduler->ScaledNow() + SecondsToNanos(seconds.value);
  return {false};
}

detail::Suspend Routine::promise_type::await_transform(SecondsRealtime seconds) {
  wait = RoutineWait::Realtime;
  deadline = scheduler->UnscaledNow() + SecondsToNanos(seconds.value);
  return {false};
}

detail::Suspend Routine::promise_type::await_transform(Until until) {
  // An empty predicate counts as met, since calling it would throw. A ready result lets the
  // routine go on without suspending.
  if (!until.predicate || until.predicate()) return {true};
  wait = RoutineWait::Predicate;
  predicate = std::move(until.predicate);
  return {false};
}

detail::Suspend Routine::promise_type::await_transform(RoutineHandle handle) {
  // A routine waiting for itself would never wake, so that case continues at once, as does waiting
  // for a routine that has already ended.
  if (handle.Id() == id || !scheduler->IsRunning(handle)) return {true};
  wait = RoutineWait::Routine;
  waitFor = handle.Id();
  return {false};
}

detail::Suspend Routine::promise_type::await_transform(Routine&& child) {
  // Start runs the child up to its first wait inside this call. If the child ends there, its
  // handle is no longer running and the parent goes on without suspending.
  const RoutineHandle handle = scheduler->Start(owner, std::move(child));
  return await_transform(handle);
}

// ---- the scheduler ----

Scheduler::~Scheduler() { StopEverything(); }

// Looks up the first entry afresh on each pass, because destroying a frame may start or stop other
// routines.
void Scheduler::StopEverything() {
  while (!entries_.empty()) Finish(entries_.begin()->first);
}

RoutineHandle Scheduler::Start(const void* owner, Routine routine) {
  if (!routine.IsValid()) return {};
  const uint64_t id = nextId_++;
  Routine::CoroutineHandle handle = routine.Release();
  auto& promise = handle.promise();
  promise.scheduler = this;
  promise.owner = owner;
  promise.id = id;
  // Registered before the first resume, so that the routine can already be found, and stopped, by
  // code it runs. It may have ended by the time Start returns.
  entries_.emplace(id, Entry{handle, owner});
  byOwner_[owner].push_back(id);
  Resume(id);
  return RoutineHandle(id);
}

void Scheduler::Stop(RoutineHandle handle) {
  auto it = entries_.find(handle.Id());
  if (it == entries_.end()) return;
  if (it->second.running) {
    // It is on the stack right now: end it as soon as it suspends.
    it->second.stopRequested = true;
    return;
  }
  Finish(handle.Id());
}

void Scheduler::StopAll(const void* owner) {
  auto it = byOwner_.find(owner);
  if (it == byOwner_.end()) return;
  // Copied because Stop can reach Finish, which erases ids from this list and removes the list
  // itself when it becomes empty.
  const std::vector<uint64_t> ids = it->second;
  for (uint64_t id : ids) Stop(RoutineHandle(id));
}

bool Scheduler::IsRunning(RoutineHandle handle) const { return entries_.count(handle.Id()) != 0; }

size_t Scheduler::CountOwnedBy(const void* owner) const {
  auto it = byOwner_.find(owner);
  return it == byOwner_.end() ? 0 : it->second.size();
}

void Scheduler::BeginFrame(uint64_t frame, int64_t scaledNow, int64_t unscaledNow) {
  frame_ = frame;
  scaledNow_ = scaledNow;
  unscaledNow_ = unscaledNow;
}

void Scheduler::Resume(uint64_t id) {
  auto it = entries_.find(id);
  if (it == entries_.end()) return;
  Entry& entry = it->second;  // stays valid: unordered_map never moves its elements
  // While this is set, Stop only raises stopRequested, because a coroutine frame must not be
  // destroyed while it is executing.
  entry.running = true;
  // Cleared so that File sees only a wait chosen during this run, not the one that has just ended.
  entry.handle.promise().wait = RoutineWait::None;
  entry.handle.resume();
  entry.running = false;
  if (entry.handle.done() || entry.stopRequested) {
    Finish(id);
    return;
  }
  File(id, entry);
}

void Scheduler::File(uint64_t id, Entry& entry) {
  auto& promise = entry.handle.promise();
  // A new token makes every older queue record of this routine stale: a record with token 3 no
  // longer matches once the entry is at 4.
  const uint64_t token = ++entry.token;
  // A wait filed in frame 10 can wake in frame 11 at the earliest, even Seconds{0}.
  entry.firstFrame = frame_ + 1;
  switch (promise.wait) {
    case RoutineWait::NextFrame:
      nextFrame_.push_back({id, token});
      break;
    case RoutineWait::EndOfFrame:
      // Outside the end-of-frame phase, this frame's end; inside it, the next frame's.
      entry.firstFrame = frame_;
      endOfFrame_.push_back({id, token});
      break;
    case RoutineWait::Scaled:
      scaled_.push({promise.deadline, id, token});
      break;
    case RoutineWait::Realtime:
      realtime_.push({promise.deadline, id, token});
      break;
    case RoutineWait::Predicate:
      predicates_.push_back({id, token});
      break;
    case RoutineWait::Routine: {
      auto target = entries_.find(promise.waitFor);
      // Waiters are woken by the target's Finish; a target that is already gone would never do
      // that, so the id goes straight to ready_.
      if (target == entries_.end()) {
        ready_.push_back(id);
      } else {
        target->second.waiters.push_back(id);
      }
      break;
    }
    case RoutineWait::None:
      // Suspended without a wait the scheduler knows: treat it as the next frame.
      nextFrame_.push_back({id, token});
      break;
  }
}

void Scheduler::Finish(uint64_t id) {
  // Taken out of the map first, so a nested Stop or Finish for the same id finds nothing and the
  // frame is destroyed only once.
  auto node = entries_.extract(id);
  if (node.empty()) return;
  Entry& entry = node.mapped();
  auto owned = byOwner_.find(entry.owner);
  if (owned != byOwner_.end()) {
    std::erase(owned->second, id);
    if (owned->second.empty()) byOwner_.erase(owned);
  }
  auto& promise = entry.handle.promise();
  if (promise.error) Log::Error("a routine ended with an error: ", DescribeError(promise.error));
  // Waiters are only queued here. DrainReady resumes them during RunFrame, so a routine that ends
  // in the end-of-frame phase wakes its waiters in the next RunFrame.
  for (uint64_t waiter : entry.waiters) ready_.push_back(waiter);
  // Destroying the frame runs the destructors of its locals, which may start or stop routines.
  entry.handle.destroy();
}

bool Scheduler::IsCurrent(const Filed& filed) const {
  auto it = entries_.find(filed.id);
  return it != entries_.end() && it->second.token == filed.token && !it->second.running;
}

void Scheduler::CollectTimed(TimedQueue& queue, int64_t now, std::vector<uint64_t>& due) {
  std::vector<Timed> tooEarly;  // due by time, but filed this frame: a wait lasts a frame at least
  // Relies on top() being the earliest deadline. The slack lets a deadline slightly after now
  // count as due instead of slipping a whole frame.
  while (!queue.empty() && queue.top().deadline <= now + kDeadlineSlackNanos) {
    const Timed top = queue.top();
    queue.pop();
    auto it = entries_.find(top.id);
    if (it == entries_.end() || it->second.token != top.token) continue;
    if (it->second.firstFrame > frame_) {
      tooEarly.push_back(top);
      continue;
    }
    due.push_back(top.id);
  }
  // Put back only after the loop; pushed back inside it, the same record would come to the top
  // again and the loop would not end.
  for (const Timed& timed : tooEarly) queue.push(timed);
}

void Scheduler::DrainReady() {
  while (!ready_.empty()) {
    std::vector<uint64_t> ready;
    // Resumed routines may end and add their own waiters to ready_, so each batch is swapped out
    // and the outer loop repeats. If A waits for B and B for C, the end of C can release both in
    // one call.
    ready.swap(ready_);
    for (uint64_t id : ready) {
      auto it = entries_.find(id);
      if (it == entries_.end() || it->second.running) continue;
      // Ids in ready_ carry no token, so this check keeps a routine that has moved on to another
      // kind of wait from being woken early.
      if (it->second.handle.promise().wait != RoutineWait::Routine) continue;
      Resume(id);
    }
  }
}

// Collects everything due before resuming it, so due routines from all the queues run in one order
// by id. Waiters of finished routines go first.
void Scheduler::RunFrame() {
  DrainReady();

  std::vector<uint64_t> due;
  std::vector<Filed> later;
  std::vector<Filed> frameWaits;
  frameWaits.swap(nextFrame_);
  for (const Filed& filed : frameWaits) {
    if (!IsCurrent(filed)) continue;
    if (entries_.at(filed.id).firstFrame > frame_) {
      later.push_back(filed);
    } else {
      due.push_back(filed.id);
    }
  }
  std::vector<Filed> predicates;
  // Swapped out because a predicate is outside code that may start routines, and those could add
  // to predicates_ during the loop.
  predicates.swap(predicates_);
  for (const Filed& filed : predicates) {
    if (!IsCurrent(filed)) continue;
    Entry& entry = entries_.at(filed.id);
    // The frame check comes first, so a predicate is not called again in the frame in which it was
    // filed.
    if (entry.firstFrame <= frame_ && entry.handle.promise().predicate()) {
      due.push_back(filed.id);
    } else {
      predicates_.push_back(filed);
    }
  }
  CollectTimed(scaled_, scaledNow_, due);
  CollectTimed(realtime_, unscaledNow_, due);
  for (const Filed& filed : later) nextFrame_.push_back(filed);

  // Started earlier runs earlier.
  std::sort(due.begin(), due.end());
  for (uint64_t id : due) {
    // An earlier routine in this pass may have stopped this one; Resume then finds no entry and
    // does nothing. Draining after each resume lets waiters of a routine that just ended continue
    // in the same frame.
    Resume(id);
    DrainReady();
  }
}

// Unlike RunFrame, this resumes routines in the order they were filed, without sorting by id.
void Scheduler::RunEndOfFrame() {
  std::vector<Filed> waits;
  waits.swap(endOfFrame_);
  std::vector<uint64_t> due;
  for (const Filed& filed : waits) {
    if (!IsCurrent(filed)) continue;
    if (entries_.at(filed.id).firstFrame > frame_) {
      endOfFrame_.push_back(filed);
    } else {
      due.push_back(filed.id);
    }
  }
  for (uint64_t id : due) {
    Resume(id);
    // A routine that waits for the end of frame again gets the next frame's.
    auto it = entries_.find(id);
    // File stamped the new wait with the current frame, say 10; raising it to 11 keeps a second
    // call in frame 10 from waking it.
    if (it != entries_.end() && it->second.handle.promise().wait == RoutineWait::EndOfFrame) {
      it->second.firstFrame = frame_ + 1;
    }
  }
}

// Timed waits are left out, as the two deadline methods below report them. Stale records still
// count, so true does not promise that a routine will run.
bool Scheduler::HasFrameWork() const {
  return !nextFrame_.empty() || !predicates_.empty() || !ready_.empty() || !endOfFrame_.empty();
}

// The top record may belong to a stopped routine, since stale ones leave only in CollectTimed. The
// answer can therefore be earlier than the next real wake-up, but not later.
std::optional<int64_t> Scheduler::NextScaledDeadline() const {
  if (scaled_.empty()) return std::nullopt;
  return scaled_.top().deadline;
}

std::optional<int64_t> Scheduler::NextRealtimeDeadline() const {
  if (realtime_.empty()) return std::nullopt;
  return realtime_.top().deadline;
}

}  // namespace engine
