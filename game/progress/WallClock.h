#pragma once
// The one clock that everything dated in the progress reads: the rewarded-video cool time, the
// interstitial times and the notice day. Tests replace it with a FixedWallClock and set the
// date and time.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace vantor::util {

class WallClock {
 public:
  using TimePoint = std::chrono::sys_seconds;
  virtual ~WallClock() = default;
  // The current time in UTC.
  virtual TimePoint UtcNow() const = 0;
  // The device's local wall-clock time, written as if it were UTC (no zone attached).
  virtual TimePoint LocalNow() const = 0;

  // The clock in use (the machine's clock unless a test set another).
  static const WallClock& Get();
  // Replaces the clock; null restores the machine's clock.
  static void Set(std::shared_ptr<WallClock> clock);
  // The clock in use, shared (to wrap it, and to put it back later).
  static std::shared_ptr<WallClock> Shared();
};

// A clock that stands still until told otherwise; local time is UTC plus a fixed offset.
class FixedWallClock final : public WallClock {
 public:
  explicit FixedWallClock(TimePoint localNow, std::chrono::seconds utcOffset = std::chrono::seconds{0})
      : local_(localNow), offset_(utcOffset) {}
  TimePoint UtcNow() const override { return local_ - offset_; }
  TimePoint LocalNow() const override { return local_; }
  void SetLocal(TimePoint localNow) { local_ = localNow; }
  void Advance(std::chrono::seconds by) { local_ += by; }

 private:
  TimePoint local_;
  std::chrono::seconds offset_;
};

// Another clock moved on by an offset (autoplay waits out cool times without waiting).
class OffsetWallClock final : public WallClock {
 public:
  explicit OffsetWallClock(std::shared_ptr<WallClock> base) : base_(std::move(base)) {}
  TimePoint UtcNow() const override { return base_->UtcNow() + offset_; }
  TimePoint LocalNow() const override { return base_->LocalNow() + offset_; }
  void Advance(std::chrono::seconds by) { offset_ += by; }
  std::chrono::seconds Offset() const { return offset_; }

 private:
  std::shared_ptr<WallClock> base_;
  std::chrono::seconds offset_{0};
};

// A clock that starts at a given local time and runs with a source of elapsed seconds (the
// engine's clock, so a headless run's date moves with its frames). Local time is UTC.
class RunningWallClock final : public WallClock {
 public:
  RunningWallClock(TimePoint localStart, std::function<double()> elapsedSeconds)
      : start_(localStart), elapsed_(std::move(elapsedSeconds)) {}
  TimePoint UtcNow() const override { return LocalNow(); }
  TimePoint LocalNow() const override {
    return start_ + std::chrono::seconds(static_cast<int64_t>(elapsed_ ? elapsed_() : 0.0));
  }

 private:
  TimePoint start_;
  std::function<double()> elapsed_;
};

// "2026-03-05T10:00", "2026-03-05T10:00:30" or "2026-03-05 10:00" as a local time; nothing for
// any other text or an impossible date.
std::optional<WallClock::TimePoint> ParseLocalTime(const std::string& text);

// A local date and time as a TimePoint: LocalTime(2026, 3, 5, 10, 0, 0).
WallClock::TimePoint LocalTime(int year, unsigned month, unsigned day, int hour = 0, int minute = 0, int second = 0);

}  // namespace vantor::util
