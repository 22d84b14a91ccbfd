/*
 * Turns the ad adapter's callbacks into waits: a video or interstitial is requested, RunUntil
 * steps engine frames, and a callback sets the flag or outcome that ends the wait. EarnUntil
 * repeats this until the ticket balance covers a price. The constructor installs the reporter and
 * the wrapped clock these waits rely on, and the destructor takes both away again.
 */
#include "game/startup/AutoplayEarn.h"

#include "game/config/Define.h"
#include "game/plugins/PluginManager.h"
#include "game/plugins/Util.h"
#include "game/progress/DataManager.h"
#include "game/ui/store/RewardedPayout.h"

namespace vantor::ui {

using vantor::plugin::PluginManager;
using vantor::util::DataManager;

AutoplayEarn::AutoplayEarn(engine::Engine& engine, std::ostream& out, bool earn)
    : engine_(engine), out_(out), earn_(earn) {
  PluginManager& plugins = PluginManager::Get();
  // Has to be read before Init, or the destructor could not tell whether the plugins were already
  // running for someone else.
  ownsPlugins_ = !plugins.Initialized();
  plugins.Init();
  if (plugins.adAdapter) plugins.adAdapter->SetReporter([this](const std::string& line) { out_ << line << "\n"; });
  previousClock_ = vantor::util::WallClock::Shared();
  clock_ = std::make_shared<vantor::util::OffsetWallClock>(previousClock_);
  vantor::util::WallClock::Set(clock_);
}

AutoplayEarn::~AutoplayEarn() {
  // The reporter captures this object, so it is detached before the object goes, and before
  // Shutdown.
  if (auto& ads = PluginManager::Get().adAdapter) ads->SetReporter(nullptr);
  if (ownsPlugins_) PluginManager::Get().Shutdown();
  vantor::util::WallClock::Set(previousClock_);
}

bool AutoplayEarn::RunUntil(const std::function<bool()>& done) {
  // The condition is tested before each frame, so one that already holds costs no frame. The test
  // after the loop covers the last frame.
  for (uint64_t frame = 0; frame < kFrameCap; ++frame) {
    if (done()) return true;
    engine_.RunFrame();
  }
  return done();
}

void AutoplayEarn::AfterPaidChoice() {
  // The callback holds its own share of the flag, so a close that comes after the wait gave up
  // still writes to live memory.
  auto closed = std::make_shared<bool>(false);
  PluginManager::Get().ShowInterstitialAd([closed] { *closed = true; });
  if (!RunUntil([closed] { return *closed; })) out_ << "[interstitial never closed]\n";
}

bool AutoplayEarn::EarnUntil(int cost) {
  if (!earn_) return false;
  auto& ads = PluginManager::Get().adAdapter;
  out_ << "[store: " << DataManager::GetTicketAmount() << " tickets, " << cost << " needed]\n";
  RunUntil([&ads] { return ads && ads->IsInitialized(); });
  int failures = 0;
  while (DataManager::GetTicketAmount() < cost) {
    if (!ads || failures >= kVideoAttempts) {
      out_ << "[store: no video could be watched]\n";
      return false;
    }
    // The video button waits out its cool time; autoplay moves the clock on instead.
    if (const auto remain = RewardCoolTime().GetRemainCoolTime(); remain.count() > 0) clock_->Advance(remain);
    // Cleared before each request: OnRewardedAdClosed keeps an outcome that is already set, so an
    // old one would end the wait at once.
    outcome_.reset();
    rewarded_ = false;
    ads->ShowRewardedAd(this);
    if (!RunUntil([this] { return outcome_.has_value(); })) {
      out_ << "[rewarded never closed]\n";
      return false;
    }
    if (outcome_->rewarded) {
      failures = 0;
      const RewardedPayout payout = PayRewardedVideo(vantor::global::Define::RewardedAdRewardAmount);
      out_ << "[rewarded +" << payout.balanceAfter - payout.balanceBefore << ", cool time " << payout.coolSeconds
           << " s]\n";
      continue;
    }
    ++failures;
    if (outcome_->code != 0) {
      out_ << "[rewarded failed: " << (Utility::Util::CheckNoFill(outcome_->code) ? "no fill " : "code ")
           << outcome_->code << "]\n";
    } else {
      out_ << "[rewarded closed early]\n";
    }
    // A failed load is tried again by the adapter; give it the time a load takes.
    engine_.RunFrames(120);
  }
  return true;
}

}  // namespace vantor::ui
