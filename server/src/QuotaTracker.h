#pragma once
// Keeps the storage quota: how many slots and bytes of saved data the database holds, read
// from the store at start and again every `kRefreshSeconds` (other servers may share a
// PostgreSQL database), with this server's own saves added in between. A save that would
// pass `maxSlots` or `maxStoredBytes` is refused. Saves checked at the same moment may pass
// the bytes limit together by at most one body each.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>

#include "SaveStore.h"
#include "ServerSettings.h"

namespace saveserver {

class QuotaTracker {
 public:
  static constexpr int kRefreshSeconds = 60;

  QuotaTracker(const StorageQuota& quota, SaveStore& store) : quota_(quota), store_(store) {}

  // True when a save that makes a new slot (or not) and grows the stored bytes by `growth`
  // (negative: shrinks them) stays within the quota.
  bool Admits(bool newSlot, int64_t growth);
  // Counts a committed save.
  void Record(bool newSlot, int64_t growth);

 private:
  void RefreshIfDue();

  StorageQuota quota_;
  SaveStore& store_;
  std::atomic<int64_t> slots_{0};
  std::atomic<int64_t> bytes_{0};
  std::mutex refreshMutex_;
  std::chrono::steady_clock::time_point refreshedAt_{};
  bool refreshed_ = false;
};

}  // namespace saveserver
