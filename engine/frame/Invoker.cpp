/*
 * Keeps delayed calls in a map ordered by due time, then by sequence number, so walking it from
 * the front gives the order to run them in.
 */
#include "engine/frame/Invoker.h"

#include <vector>

#include "engine/frame/Clock.h"

namespace engine {

void Invoker::Invoke(Owner owner, std::function<void()> fn, int64_t dueScaledNanos, uint64_t currentFrame) {
  // A call made in frame 7 gets firstFrame 8, so even a due time already past waits one frame.
  calls_.emplace(std::make_pair(dueScaledNanos, sequence_++), Call{owner, currentFrame + 1, std::move(fn)});
}

void Invoker::CancelInvoke(Owner owner) {
  std::erase_if(calls_, [owner](const auto& entry) { return entry.second.owner == owner; });
}

bool Invoker::IsInvoking(Owner owner) const {
  for (const auto& [key, call] : calls_) {
    if (call.owner == owner) return true;
  }
  return false;
}

void Invoker::RunDue(int64_t scaledNow, uint64_t frame) {
  // Take out what is due first: a call may invoke or cancel others while it runs.
  std::vector<std::function<void()>> due;
  for (auto it = calls_.begin(); it != calls_.end() && it->first.first <= scaledNow + kDeadlineSlackNanos;) {
    if (it->second.firstFrame <= frame) {
      due.push_back(std::move(it->second.fn));
      it = calls_.erase(it);
    } else {
      // Due by time but not yet at its first frame: it stays, and later entries are still checked.
      ++it;
    }
  }
  for (auto& fn : due) fn();
}

std::optional<int64_t> Invoker::NextDue() const {
  if (calls_.empty()) return std::nullopt;
  return calls_.begin()->first.first;
}

}  // namespace engine
