/*
 * Checks the two waits between ads against a clock the tests set: the cool time that grows with
 * each rewarded payout, and the gap between interstitials. The rewarded tests move clock_, call
 * UpdateCoolTime and read the seconds left. The count and the last payout are kept in the stored
 * preferences, so a second RewardADCoolTime stands for a restart. The interstitial tests use
 * DataManager's static calls and look at the strings left in prefs_. What remains is worked out
 * from the clock at each query, so a test moves the clock first and asks afterwards.
 */
#include "ProgressTestSupport.h"

#include "engine/core/Log.h"
#include "game/progress/RewardADCoolTime.h"

namespace progresstest {
namespace {

using vantor::util::LocalTime;
using std::chrono::seconds;

class CoolTimeTest : public ProgressTest {
 protected:
  RewardADCoolTime Fresh() {
    RewardADCoolTime coolTime;
    coolTime.DoInit();
    return coolTime;
  }
  // A payout at this local time; answers the cool time it started.
  int PayoutAt(RewardADCoolTime& coolTime, int day, int hour, int minute) {
    // The clock is set before the payout because UpdateCoolTime counts from the current time.
    clock_->SetLocal(LocalTime(2026, 3, static_cast<unsigned>(day), hour, minute, 0));
    coolTime.UpdateCoolTime();
    return static_cast<int>(coolTime.GetRemainCoolTime().count());
  }
};

TEST_F(CoolTimeTest, AFreshInstallIsReadyAndTheFirstPayoutWaitsThirtySeconds) {
  RewardADCoolTime coolTime = Fresh();
  EXPECT_EQ(coolTime.GetRemainCoolTime(), seconds{0});
  EXPECT_EQ(prefs_->GetLong("RecordUnixTimestamp"), RewardADCoolTime::NowTimestamp());
  EXPECT_EQ(PayoutAt(coolTime, 5, 10, 0), 30);
  EXPECT_EQ(coolTime.WatchingCount(), 1);
  clock_->Advance(seconds{31});
  // The rest is not cut off at zero: 31 s into a wait of 30 s gives -1, so ready means zero or
  // less.
  EXPECT_EQ(coolTime.GetRemainCoolTime(), seconds{-1});
}

TEST_F(CoolTimeTest, PayoutsOfOneDayGrowByTenSecondsUpToTheCap) {
  RewardADCoolTime coolTime = Fresh();
  EXPECT_EQ(PayoutAt(coolTime, 5, 10, 0), 30);
  EXPECT_EQ(PayoutAt(coolTime, 5, 10, 5), 40);
  EXPECT_EQ(PayoutAt(coolTime, 5, 10, 20), 50);
  int last = 0;
  // The nth payout of a day waits 30 + 10 * (n - 1) seconds, which reaches 300 at the 28th. These
  // 40 bring the day to 43, so the last ones test that the cap holds.
  for (int i = 0; i < 40; ++i) last = PayoutAt(coolTime, 5, 11, i);
  EXPECT_EQ(last, 300);
  EXPECT_EQ(coolTime.DoGetCoolSecTime(), 300);
  // Survives a restart.
  RewardADCoolTime again = Fresh();
  EXPECT_EQ(again.WatchingCount(), coolTime.WatchingCount());
  EXPECT_EQ(again.GetRemainCoolTime(), coolTime.GetRemainCoolTime());
}

TEST_F(CoolTimeTest, TheFirstPayoutOfANewDayStartsAgainAtThirty) {
  RewardADCoolTime coolTime = Fresh();
  for (int i = 0; i < 40; ++i) PayoutAt(coolTime, 5, 12, i);
  // The day before ended at the cap; the change of local date alone brings the wait back to 30 and
  // the count to 1.
  EXPECT_EQ(PayoutAt(coolTime, 6, 8, 0), 30);
  EXPECT_EQ(coolTime.WatchingCount(), 1);
  EXPECT_EQ(PayoutAt(coolTime, 6, 8, 10), 40);
}

TEST_F(CoolTimeTest, TurningTheClockBackLengthensTheWait) {
  RewardADCoolTime coolTime = Fresh();
  EXPECT_EQ(PayoutAt(coolTime, 5, 10, 0), 30);
  clock_->SetLocal(LocalTime(2026, 3, 5, 9, 59, 0));
  // One minute back adds 60 s to the 30 s wait, so setting the clock back gains nothing.
  EXPECT_EQ(coolTime.GetRemainCoolTime(), seconds{90});
}

TEST_F(CoolTimeTest, InterstitialGapAndTheRewardedPushBack) {
  // Nothing stored never blocks.
  EXPECT_FALSE(DataManager::IsSkipForCoolTime());
  // A blank time counts as exactly one gap elapsed, which is just enough not to block.
  EXPECT_EQ(DataManager::DoCalculateTimeSpanFromCurrentTime("  "), kInterstitialGap);
  clock_->SetLocal(LocalTime(2026, 3, 5, 11, 59, 0));
  DataManager::SetLastInterstitialAdDisplayedTime();
  EXPECT_EQ(prefs_->GetString("LastInterstitialAdDisplayTime"), "2026-03-05T02:59:00Z");  // UTC
  EXPECT_TRUE(DataManager::IsSkipForCoolTime());
  // A rewarded payout at 12:00:00 pushes the next interstitial to 11:59 + 120 s + the gap.
  clock_->SetLocal(LocalTime(2026, 3, 5, 12, 0, 0));
  // Adds 120 s to the stored time, not to the current one: 11:59 becomes 12:01 although the payout
  // is at 12:00.
  DataManager::UpdateLastInterstitialAdDisplayedTime();
  DataManager::SetLastRewardedAdDisplayTime(vantor::util::WallClock::Get().UtcNow());
  EXPECT_EQ(prefs_->GetString("LastRewardedAdDisplayTime"), "2026-03-05T03:00:00Z");
  const int gap = static_cast<int>(kInterstitialGap);
  // One second short of the gap still blocks; the full gap, checked next, does not.
  clock_->SetLocal(LocalTime(2026, 3, 5, 11, 59, 0) + seconds{120 + gap - 1});
  EXPECT_TRUE(DataManager::IsSkipForCoolTime());
  clock_->SetLocal(LocalTime(2026, 3, 5, 11, 59, 0) + seconds{120 + gap});
  EXPECT_FALSE(DataManager::IsSkipForCoolTime());
  // Written to disk at once.
  disk_->PowerCut(engine::MemoryFileSystem::CutMode::DropUnsynced);
  // A new store reads the disk after unsynced data was dropped, so the pushed-back time must have
  // been synced by the call itself.
  EXPECT_EQ(engine::PreferencesStore(kFolder, disk_).GetString("LastInterstitialAdDisplayTime"), "2026-03-05T03:01:00Z");
}

TEST_F(CoolTimeTest, AnUnreadableStoredTimeDoesNotBlockInterstitials) {
  prefs_->SetString("LastInterstitialAdDisplayTime", "12/22/2026 3:00:00 PM");
  // In place before the query, so that it catches the message the query logs.
  engine::LogCapture log;
  EXPECT_FALSE(DataManager::IsSkipForCoolTime());
  EXPECT_TRUE(log.Contains("cannot be read"));
  DataManager::UpdateLastInterstitialAdDisplayedTime();  // counts from now
  EXPECT_TRUE(DataManager::IsSkipForCoolTime());
}

}  // namespace
}  // namespace progresstest
