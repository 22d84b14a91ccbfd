#pragma once
// Runs routines. Owned by the Engine; routines are filed under an owner (any address, usually
// the component that started them), and StopAll(owner) ends all of them. The owner must call
// StopAll before it is destroyed (engine::RoutineOwner does that in its destructor).
//
// Per frame, routines due in the routine phase resume in the order they were started;
// a routine that ends wakes its waiters at once, in the same phase.
#include <cstdint>
#include <optional>
#include <queue>
#include <unordered_map>
#include <vector>

#include "engine/routine/Routine.h"

namespace engine {

class Scheduler {
 public:
  Scheduler() = default;
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Starts the routine and runs it up to its first wait. An invalid (moved-from) routine
  // gives an invalid handle.
  RoutineHandle Start(const void* owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAll(const void* owner);
  bool IsRunning(RoutineHandle handle) const;
  // Stops every routine (the engine's shutdown).
  void StopEverything();
  size_t Count() const { return entries_.size(); }
  size_t CountOwnedBy(const void* owner) const;

  // The frame loop's calls.
  void BeginFrame(uint64_t frame, int64_t scaledNow, int64_t unscaledNow);
  void RunFrame();
  void RunEndOfFrame();
  // Work for the next frame, if any: true when something waits on a frame or a predicate.
  bool HasFrameWork() const;
  std::optional<int64_t> NextScaledDeadline() const;
  std::optional<int64_t> NextRealtimeDeadline() const;

  uint64_t Frame() const { return frame_; }
  int64_t ScaledNow() const { return scaledNow_; }
  int64_t UnscaledNow() const { return unscaledNow_; }

 private:
  struct Entry {
    Routine::CoroutineHandle handle;
    const void* owner = nullptr;
    uint64_t token = 0;  // changes every time the routine is filed; stale filings are skipped
    uint64_t firstFrame = 0;
    bool running = false;
    bool stopRequested = false;
    std::vector<uint64_t> waiters;
  };
  struct Filed {
    uint64_t id;
    uint64_t token;
  };
  struct Timed {
    int64_t deadline;
    uint64_t id;
    uint64_t token;
    bool operator>(const Timed& other) const {
      return deadline != other.deadline ? deadline > other.deadline : id > other.id;
    }
  };
  using TimedQueue = std::priority_queue<Timed, std::vector<Timed>, std::greater<>>;

  void Resume(uint64_t id);
  void File(uint64_t id, Entry& entry);
  void Finish(uint64_t id);
  bool IsCurrent(const Filed& filed) const;
  void CollectTimed(TimedQueue& queue, int64_t now, std::vector<uint64_t>& due);
  void DrainReady();

  std::unordered_map<uint64_t, Entry> entries_;
  std::unordered_map<const void*, std::vector<uint64_t>> byOwner_;
  std::vector<Filed> nextFrame_;
  std::vector<Filed> predicates_;
  std::vector<Filed> endOfFrame_;
  TimedQueue scaled_;
  TimedQueue realtime_;
  std::vector<uint64_t> ready_;  // woken by a routine that ended; resumed in the routine phase
  uint64_t nextId_ = 1;
  uint64_t frame_ = 0;
  int64_t scaledNow_ = 0;
  int64_t unscaledNow_ = 0;

  friend struct Routine::promise_type;
};

}  // namespace engine
