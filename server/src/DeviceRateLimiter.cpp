/*
 * Refills a device's bucket lazily, from the time since its last call, so no timer is needed.
 */
#include "DeviceRateLimiter.h"

#include <algorithm>

namespace saveserver {

bool DeviceRateLimiter::Allow(const std::string& device, Clock::time_point now) {
  std::lock_guard lock(mutex_);
  auto [it, added] = buckets_.try_emplace(device, Bucket{burst_, now});
  Bucket& bucket = it->second;
  if (!added) {
    const double seconds = std::chrono::duration<double>(now - bucket.updated).count();
    // With burst 10 and rate 2, a bucket at 3 holds 7 after two seconds and 10, not 13, after
    // five. A now older than updated adds nothing.
    bucket.tokens = std::min(burst_, bucket.tokens + std::max(0.0, seconds) * rate_);
    bucket.updated = std::max(bucket.updated, now);
  }
  if (bucket.tokens < 1.0) return false;
  bucket.tokens -= 1.0;
  if (added && buckets_.size() > pruneAt_) Prune(now);
  return true;
}

void DeviceRateLimiter::Prune(Clock::time_point now) {
  std::erase_if(buckets_, [&](const auto& entry) {
    const double seconds = std::chrono::duration<double>(now - entry.second.updated).count();
    // A full bucket equals a new one, so forgetting it changes no answer.
    return entry.second.tokens + seconds * rate_ >= burst_;
  });
  pruneAt_ = std::max(kMaxTrackedDevices, 2 * buckets_.size());
}

}  // namespace saveserver
