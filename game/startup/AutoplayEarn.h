#pragma once
// The advertising autoplay meets, and the earning of tickets with --earn. Autoplay prints every
// interstitial decision the ad adapter makes ("[interstitial shown]", "[interstitial skipped:
// cool time]") and, after a paid choice, runs frames until the interstitial has closed (the
// stand-in's headless policy closes it). With --earn, a choice it cannot pay for opens the store
// instead of stopping: it watches stand-in rewarded videos ("[rewarded +60, cool time 30 s]"),
// moving the wall clock on through each cool time, until the choice can be paid.
//
// The plugin manager is initialised here when the boot has not done it. The wall clock is
// wrapped for the run and put back when this object goes.
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>

#include "engine/frame/Engine.h"
#include "game/plugins/IRewardedAdCallback.h"
#include "game/progress/WallClock.h"

namespace vantor::ui {

class AutoplayEarn final : public vantor::plugin::IRewardedAdCallback {
 public:
  static constexpr uint64_t kFrameCap = 60ull * 60 * 30;  // half an hour of game time per ad
  static constexpr int kVideoAttempts = 50;               // failures in a row before giving up

  AutoplayEarn(engine::Engine& engine, std::ostream& out, bool earn);
  ~AutoplayEarn() override;
  AutoplayEarn(const AutoplayEarn&) = delete;
  AutoplayEarn& operator=(const AutoplayEarn&) = delete;

  // The interstitial after a paid choice; returns once it has closed (or was skipped).
  void AfterPaidChoice();
  // With --earn: videos until the balance reaches cost; false (with the reason printed) when it
  // cannot, or without --earn.
  bool EarnUntil(int cost);

  void OnRewardedAdLoadFailed(int errorCode) override { outcome_ = Outcome{false, errorCode}; }
  void OnRewardedAdShowFailed(int errorCode) override { outcome_ = Outcome{false, errorCode}; }
  void OnRewardedAdClosed() override {
    if (!outcome_) outcome_ = Outcome{rewarded_, 0};
  }
  void OnRewardedAdRewarded(bool, double) override { rewarded_ = true; }

 private:
  struct Outcome {
    bool rewarded = false;
    int code = 0;
  };
  bool RunUntil(const std::function<bool()>& done);

  engine::Engine& engine_;
  std::ostream& out_;
  bool earn_ = false;
  bool ownsPlugins_ = false;  // Init ran here: the plugins go when autoplay ends
  std::shared_ptr<vantor::util::WallClock> previousClock_;
  std::shared_ptr<vantor::util::OffsetWallClock> clock_;
  std::optional<Outcome> outcome_;
  bool rewarded_ = false;
};

}  // namespace vantor::ui
