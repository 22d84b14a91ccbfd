#pragma once
// Delayed calls: Invoke(owner, fn, seconds) runs fn once after the delay in game time,
// never before the next frame (a delay of 0 means the next frame). Calls due in the same frame
// run in the order of their due time, then in the order they were made.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <utility>

namespace engine {

class Invoker {
 public:
  using Owner = const void*;

  void Invoke(Owner owner, std::function<void()> fn, int64_t dueScaledNanos, uint64_t currentFrame);
  void CancelInvoke(Owner owner);
  bool IsInvoking(Owner owner) const;
  // Runs every call due at this frame and time. Calls made while running wait for a later frame.
  void RunDue(int64_t scaledNow, uint64_t frame);
  std::optional<int64_t> NextDue() const;
  size_t Count() const { return calls_.size(); }

 private:
  struct Call {
    Owner owner;
    uint64_t firstFrame;
    std::function<void()> fn;
  };
  std::map<std::pair<int64_t, uint64_t>, Call> calls_;  // (due, sequence)
  uint64_t sequence_ = 0;
};

}  // namespace engine
