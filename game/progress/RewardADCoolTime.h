#pragma once
// The rewarded-video cool time: after each payout the store's video button waits 30 seconds
// for the first video of a day and 10 more for each further one, at most 300. The count and
// the timestamps live in the preferences store; time comes from vantor::util::WallClock.
//
// Timestamps are whole seconds from 1970-01-01 00:00:00 to the device's local wall-clock time
// read as if it were UTC, so a stored timestamp turns back into the same local time.
#include <chrono>
#include <cstdint>

#include "game/progress/WallClock.h"

class RewardADCoolTime {
 public:
  static constexpr int DefaultCoolSecTime = 30;
  static constexpr int AddCoolSecTime = 10;
  static constexpr int MaxCoolSecTime = 300;
  // The zero point of the timestamps: 1970-01-01 00:00:00.
  static constexpr vantor::util::WallClock::TimePoint UnitUnixDateTime{};
  static constexpr const char* WatchingCountKey = "WatchingCountKey";
  static constexpr const char* RecordUnixTimestampKey = "RecordUnixTimestamp";
  static constexpr const char* ExpireCoolTimeUnixTimestampKey = "ExpireCoolTimeUnixTimestamp";

  // Loads the three values; starts the record day now when none is stored.
  void DoInit();
  // Zero when no cool time was started; else the expiry minus now (negative once passed).
  std::chrono::seconds GetRemainCoolTime() const;
  // Starts the cool time after a video paid out.
  void UpdateCoolTime();
  // The cool time the next UpdateCoolTime() starts, in seconds.
  int DoGetCoolSecTime() const;
  // The record timestamp falls on today's local date.
  bool DoCheckToday() const;

  int WatchingCount() const { return _watchingCount; }

  // Seconds since 1970-01-01 of the current local wall-clock time.
  static int64_t NowTimestamp();

 private:
  int _watchingCount = 0;
  int64_t _recordUnixTimestamp = 0;
  int64_t _expireCoolTimeUnixTimestamp = 0;
};
