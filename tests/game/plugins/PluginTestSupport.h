#pragma once
// A fresh player (the progress fixture: stores on a simulated disk, a fixed wall clock) with a
// headless engine on the manual clock, for the advertising and offerwall tests.
#include <string>
#include <vector>

#include "game/plugins/AdNetworkAdapter.h"
#include "game/plugins/IOfferwallListener.h"
#include "game/plugins/IRewardedAdCallback.h"
#include "game/plugins/LocalAdNetwork.h"
#include "game/progress/ProgressTestSupport.h"
#include "support/TestEngine.h"

namespace plugintest {

// Every outcome a requester heard, in order.
struct Requester : vantor::plugin::IRewardedAdCallback, vantor::plugin::IOfferwallListener {
  std::vector<std::string> heard;
  void OnRewardedAdLoadFailed(int code) override { heard.push_back("load failed " + std::to_string(code)); }
  void OnRewardedAdShowFailed(int code) override { heard.push_back("show failed " + std::to_string(code)); }
  void OnRewardedAdClosed() override { heard.push_back("closed"); }
  void OnRewardedAdRewarded(bool, double) override { heard.push_back("rewarded"); }
  void OnOfferwallConnectFailed() override { heard.push_back("connect failed"); }
  void OnOfferwallRequestFailed(const std::string& error) override { heard.push_back("request failed: " + error); }
  void OnOfferwallDismiss() override { heard.push_back("dismissed"); }
};

class PluginTest : public progresstest::ProgressTest {
 public:
  // Runs seconds of game time.
  void Run(double seconds) { te.engine.RunFrames(static_cast<uint64_t>(seconds * 60 + 0.5)); }
  // Past the interstitials' minimum gap.
  void PassCoolTime() { clock_->Advance(std::chrono::seconds{200}); }

  testing_support::TestEngine te;
};

// Ad settings with quick, round timings: loads take 0.1 s, ads play 2 s (interstitial) or 3 s
// (rewarded), the close control shows after 1 s.
inline vantor::plugin::LocalAdSettings QuickAds() {
  vantor::plugin::LocalAdSettings s;
  s.bannerUnitId = "b";
  s.interstitialUnitId = "i";
  s.rewardedUnitId = "r";
  s.offerwall.sdkKey = "key";
  s.initDelay = 0;
  s.interstitial = {{}, 0.1, 2.0, 1.0};
  s.rewarded = {{}, 0.1, 3.0, 1.0};
  return s;
}

}  // namespace plugintest
