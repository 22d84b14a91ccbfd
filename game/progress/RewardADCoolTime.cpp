/*
 * Keeps a waiting time that lengthens with each use on the same day, up to a cap, and starts again
 * from the default on another day. DoInit() loads the state the other methods work on,
 * UpdateCoolTime() starts a new wait and stores it, and GetRemainCoolTime() measures against the
 * stored end, so a wait survives a restart.
 */
#include "game/progress/RewardADCoolTime.h"

#include <algorithm>

#include "engine/store/PreferencesStore.h"

namespace {

engine::PreferencesStore& Prefs() { return engine::PreferencesStore::Get(); }

std::chrono::sys_days DayOf(int64_t timestamp) {
  return std::chrono::floor<std::chrono::days>(std::chrono::sys_seconds{std::chrono::seconds{timestamp}});
}

}  // namespace

int64_t RewardADCoolTime::NowTimestamp() {
  return (vantor::util::WallClock::Get().LocalNow() - UnitUnixDateTime).count();
}

void RewardADCoolTime::DoInit() {
  _watchingCount = Prefs().GetInt(WatchingCountKey, 0);
  _recordUnixTimestamp = Prefs().GetLong(RecordUnixTimestampKey, 0);
  _expireCoolTimeUnixTimestamp = Prefs().GetLong(ExpireCoolTimeUnixTimestampKey, 0);
  if (_recordUnixTimestamp == 0) {
    _recordUnixTimestamp = NowTimestamp();
    Prefs().SetLong(RecordUnixTimestampKey, _recordUnixTimestamp);
  }
}

// Zero if no wait was ever started; negative once the end has passed, so callers compare with <=
// 0.
std::chrono::seconds RewardADCoolTime::GetRemainCoolTime() const {
  if (_expireCoolTimeUnixTimestamp == 0) return std::chrono::seconds{0};
  return std::chrono::seconds{_expireCoolTimeUnixTimestamp - NowTimestamp()};
}

bool RewardADCoolTime::DoCheckToday() const { return DayOf(_recordUnixTimestamp) == DayOf(NowTimestamp()); }

int RewardADCoolTime::DoGetCoolSecTime() const {
  if (!DoCheckToday()) return DefaultCoolSecTime;
  // Multiplied in 64 bits, so a large stored count meets the cap instead of overflowing.
  const int64_t cool = DefaultCoolSecTime + static_cast<int64_t>(AddCoolSecTime) * _watchingCount;
  return static_cast<int>(std::min<int64_t>(cool, MaxCoolSecTime));
}

void RewardADCoolTime::UpdateCoolTime() {
  // Taken before the record moves to today. The wait below also needs the old record and count:
  // with a count of 2 today it is the default plus two additions, and the count then becomes 3.
  const bool today = DoCheckToday();
  const int64_t now = NowTimestamp();
  _expireCoolTimeUnixTimestamp = now + DoGetCoolSecTime();
  Prefs().SetLong(ExpireCoolTimeUnixTimestampKey, _expireCoolTimeUnixTimestamp);
  // The count stops growing once the cap is reached, so it can never overflow.
  if (_watchingCount < MaxCoolSecTime) ++_watchingCount;
  Prefs().SetInt(WatchingCountKey, _watchingCount);
  if (!today) {
    // This use is the new day's first.
    _watchingCount = 1;
    Prefs().SetInt(WatchingCountKey, _watchingCount);
    _recordUnixTimestamp = now;
    Prefs().SetLong(RecordUnixTimestampKey, _recordUnixTimestamp);
  }
}
