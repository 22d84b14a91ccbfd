/*
 * Books the reward of a watched video and hands out the cool time object that goes with it.
 * PayRewardedVideo measures the ticket balance around the booking, so its result shows what was
 * really stored.
 */
#include "game/ui/store/RewardedPayout.h"

#include <exception>
#include <memory>

#include "engine/core/Log.h"
#include "game/progress/DataManager.h"
#include "game/progress/WallClock.h"

namespace vantor::ui {

using vantor::util::DataManager;

namespace {
// Not owned when it comes from UseRewardCoolTime(): the caller has to keep that object alive while
// it is set here.
RewardADCoolTime* g_coolTime = nullptr;
}  // namespace

void UseRewardCoolTime(RewardADCoolTime* coolTime) { g_coolTime = coolTime; }

RewardADCoolTime& RewardCoolTime() {
  if (!g_coolTime) {
    static std::unique_ptr<RewardADCoolTime> own;
    own = std::make_unique<RewardADCoolTime>();
    own->DoInit();
    g_coolTime = own.get();
  }
  return *g_coolTime;
}

RewardedPayout PayRewardedVideo(int amount) {
  RewardedPayout payout;
  payout.balanceBefore = DataManager::GetTicketAmount();
  try {
    DataManager::SetLastRewardedAdDisplayTime(vantor::util::WallClock::Get().UtcNow());
    DataManager::AdjustTicketAmount(amount);
  } catch (const std::exception& e) {
    engine::Log::Error("the reward of a watched video could not be stored: ", e.what());
  }
  // Read again instead of computed: if storing threw before the balance changed, both balances
  // match and Paid() is false.
  payout.balanceAfter = DataManager::GetTicketAmount();
  RewardADCoolTime& coolTime = RewardCoolTime();
  payout.coolSeconds = coolTime.DoGetCoolSecTime();
  coolTime.UpdateCoolTime();
  return payout;
}

}  // namespace vantor::ui
