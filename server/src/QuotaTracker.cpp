/*
 * Compares each save with cached totals: Admits refreshes them when due and decides, and the
 * caller reports the save to Record once it is committed.
 */
#include "QuotaTracker.h"

#include "engine/core/Log.h"

namespace saveserver {

void QuotaTracker::RefreshIfDue() {
  const auto now = std::chrono::steady_clock::now();
  std::unique_lock lock(refreshMutex_, std::try_to_lock);
  if (!lock.owns_lock()) return;  // another request refreshes it now
  if (refreshed_ && now - refreshedAt_ < std::chrono::seconds(kRefreshSeconds)) return;
  // Set before the read, so once a read has succeeded, a failing store is asked again only after
  // the interval.
  refreshedAt_ = now;
  auto usage = store_.Usage();
  if (!usage) {
    engine::Log::Warning("save server: cannot read the storage in use: ", usage.ErrorMessage());
    return;
  }
  refreshed_ = true;
  slots_ = static_cast<int64_t>(usage.Value().slots);
  bytes_ = static_cast<int64_t>(usage.Value().bytes);
}

bool QuotaTracker::Admits(bool newSlot, int64_t growth) {
  RefreshIfDue();
  if (newSlot && slots_.load() + 1 > static_cast<int64_t>(quota_.maxSlots)) return false;
  // A save that shrinks or keeps its size passes even over the bytes limit.
  return growth <= 0 || bytes_.load() + growth <= static_cast<int64_t>(quota_.maxStoredBytes);
}

void QuotaTracker::Record(bool newSlot, int64_t growth) {
  if (newSlot) ++slots_;
  bytes_ += growth;
}

}  // namespace saveserver
