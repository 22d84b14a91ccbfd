#pragma once
// What a rewarded video that paid out does to the progress, for the store and for autoplay
// alike: the time of the payout is recorded, the reward is added, and the cool time starts
// (even when the reward could not be stored). The cool time in use is the app's
// (UseRewardCoolTime, from the core services); without one a private instance is made on
// first use from the preferences store.
#include "game/progress/RewardADCoolTime.h"

namespace vantor::ui {

struct RewardedPayout {
  int balanceBefore = 0;
  int balanceAfter = 0;
  int coolSeconds = 0;  // the cool time just started
  bool Paid() const { return balanceAfter > balanceBefore; }
};

void UseRewardCoolTime(RewardADCoolTime* coolTime);
RewardADCoolTime& RewardCoolTime();

// Pays amount tickets for a watched video and starts the cool time.
RewardedPayout PayRewardedVideo(int amount);

}  // namespace vantor::ui
