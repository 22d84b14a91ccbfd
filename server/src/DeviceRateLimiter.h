#pragma once
// Limits how often one device may call the server: a token bucket per device key, refilled at
// a steady rate up to a burst. The server keeps the same buckets per peer address too (its
// requests, and the new slots it makes). Safe to call from many threads.
#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace saveserver {

class DeviceRateLimiter {
 public:
  using Clock = std::chrono::steady_clock;
  // Beyond this many devices, buckets that have refilled completely are forgotten.
  static constexpr size_t kMaxTrackedDevices = 100'000;

  DeviceRateLimiter(double ratePerSecond, double burst) : rate_(ratePerSecond), burst_(burst) {}

  // Takes one token; false when the device has none left.
  bool Allow(const std::string& device, Clock::time_point now = Clock::now());

 private:
  struct Bucket {
    double tokens;
    Clock::time_point updated;
  };
  void Prune(Clock::time_point now);

  double rate_;
  double burst_;
  std::mutex mutex_;
  std::unordered_map<std::string, Bucket> buckets_;
  // The size at which the next prune runs: twice what the last one kept (at least the limit), so
  // a flood of new devices costs each request amortised constant time, not a scan of them all.
  size_t pruneAt_ = kMaxTrackedDevices;
};

}  // namespace saveserver
