// The advertising adapter over the stand-in network: the interstitial's decisions, the rewarded
// video's outcomes, the banner, and what the stand-in shows while an ad plays.
#include <functional>
#include <memory>

#include "game/plugins/Util.h"
#include "game/plugins/PluginTestSupport.h"

namespace plugintest {
namespace {

using vantor::plugin::AdNetworkAdapter;
using vantor::plugin::FillOutcome;
using vantor::plugin::HeadlessPolicy;
using vantor::plugin::LocalAdNetwork;
using vantor::plugin::LocalAdSettings;
using vantor::plugin::ParseFillOutcome;

class AdTest : public PluginTest {
 public:
  // Each call gives a fresh network and adapter, but the clock and the player's stored data carry
  // over, so in a table of cases the earlier ones can affect the later ones.
  void Make(LocalAdSettings settings) {
    // The adapter was built on a reference to the old network, so it has to go before that network
    // is replaced on the next line.
    adapter.reset();
    network = std::make_unique<LocalAdNetwork>(std::move(settings), /*headless=*/true);
    adapter = std::make_unique<AdNetworkAdapter>(*network, vantor::plugin::AdUnitIds{"b", "i", "r"});
    adapter->SetReporter([this](const std::string& line) { lines.push_back(line); });
    adapter->Initialize();
    // Half a second is 30 frames, well past the 0.1 s loads of QuickAds. A test that sets a longer
    // initDelay gets an adapter with nothing loaded.
    Run(0.5);  // initialised, both units loaded
  }
  std::vector<FillOutcome> Fills(std::initializer_list<const char*> texts) {
    std::vector<FillOutcome> out;
    for (const char* t : texts) out.push_back(ParseFillOutcome(t).Value());
    return out;
  }

  // Declared before the adapter so that it is destroyed after it; the adapter refers to the
  // network.
  std::unique_ptr<LocalAdNetwork> network;
  std::unique_ptr<AdNetworkAdapter> adapter;
  std::vector<std::string> lines;
};

TEST_F(AdTest, InterstitialDecisions) {
  struct Case {
    const char* name;
    std::vector<const char*> fill;
    std::function<void(AdTest&)> before;  // after set-up, before the request
    const char* line;
    int closesAfterFrames;                // 0: onClose ran inside the call
  };
  const Case cases[] = {
      {"after a reward", {}, [](AdTest& t) {
         // Passing the cool time first leaves the reward as the only reason for the skip. The 3.5
         // s run below outlasts the 3 s video, so the outcome arrives while the local requester
         // still exists.
         t.PassCoolTime();
         Requester r;
         t.adapter->ShowRewardedAd(&r);
         t.Run(3.5);  // watched to the end: the reward skips the next interstitial
       }, "[interstitial skipped: after a reward]", 0},
      {"within the cool time", {}, [](AdTest&) {}, "[interstitial skipped: cool time]", 0},
      {"none ready", {"nofill:3"}, [](AdTest& t) { t.PassCoolTime(); }, "[interstitial skipped: none ready]", 0},
      {"shown then hidden", {}, [](AdTest& t) { t.PassCoolTime(); }, "[interstitial shown]", 62},
      {"shown then failed", {"showfail:-5"}, [](AdTest& t) { t.PassCoolTime(); }, "[interstitial shown]", 1},
  };
  // The 62 frames expected of a shown ad are just over 1 s at 60 frames a second: the headless
  // close follows the 1 s close control, not the 2 s length, which would take about 120.
  for (const Case& c : cases) {
    LocalAdSettings s = QuickAds();
    for (const char* f : c.fill) s.interstitial.fill.push_back(ParseFillOutcome(f).Value());
    Make(s);
    c.before(*this);
    // The whole list is compared below, so lines reported during set-up or by the case's own
    // preparation must not be in it.
    lines.clear();
    int closes = 0;
    adapter->ShowInterstitialAd([&closes] { ++closes; });
    ASSERT_EQ(lines, std::vector<std::string>{c.line}) << c.name;
    int frames = 0;
    // The limit of 600 frames turns a close that never comes into a failed check instead of an
    // endless loop. If onClose ran inside the call, no frame runs and the count stays 0.
    while (closes == 0 && frames < 600) {
      te.engine.RunFrame();
      ++frames;
    }
    EXPECT_EQ(closes, 1) << c.name;
    EXPECT_EQ(frames, c.closesAfterFrames) << c.name;
    // Three more seconds outlast the ad's full 2 s length, so a second, late close would be
    // counted too.
    Run(3);
    EXPECT_EQ(closes, 1) << c.name << ": closes exactly once";
  }
}

TEST_F(AdTest, ASecondInterstitialWhileOneShowsGoesOnAtOnceAndTheFirstKeepsItsClose) {
  Make(QuickAds());
  PassCoolTime();
  int first = 0, second = 0;
  adapter->ShowInterstitialAd([&first] { ++first; });
  adapter->ShowInterstitialAd([&second] { ++second; });
  // The refused request runs its own onClose inside the call, so its caller is not left waiting,
  // while the first callback stays pending with the ad.
  EXPECT_EQ(second, 1);
  EXPECT_EQ(first, 0);
  ASSERT_NE(network->Current(), nullptr);
  // 66 frames, just past the 62 an interstitial needs to close.
  Run(1.1);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(lines.back(), "[interstitial skipped: one is showing]");
}

TEST_F(AdTest, InterstitialStartsTheCoolTimeWhenItCloses) {
  Make(QuickAds());
  PassCoolTime();
  adapter->ShowInterstitialAd({});
  Run(1.1);
  // A reload takes 0.1 s. Without this wait the second request could be skipped as "none ready",
  // which would say nothing about the cool time.
  Run(0.2);  // loaded again
  lines.clear();
  adapter->ShowInterstitialAd({});
  EXPECT_EQ(lines, std::vector<std::string>{"[interstitial skipped: cool time]"});
}

// A requester hears one final outcome: a close, preceded by the reward if the video was watched,
// or a single failure with its code. A failure is not followed by "closed".
TEST_F(AdTest, RewardedOutcomes) {
  struct Case {
    const char* name;
    std::vector<const char*> fill;
    HeadlessPolicy policy;
    std::vector<std::string> heard;
  };
  const Case cases[] = {
      {"watched", {}, HeadlessPolicy::Watch, {"rewarded", "closed"}},
      {"closed early", {}, HeadlessPolicy::Close, {"closed"}},
      {"show failure", {"showfail:-5"}, HeadlessPolicy::Watch, {"show failed -5"}},
      // Nothing loaded: the code of the failed load, not -1.
      {"no fill 3", {"nofill:3"}, HeadlessPolicy::Watch, {"load failed 3"}},
      {"no fill 9", {"nofill:9"}, HeadlessPolicy::Watch, {"load failed 9"}},
      {"a load error", {"error:-2"}, HeadlessPolicy::Watch, {"load failed -2"}},
  };
  for (const Case& c : cases) {
    LocalAdSettings s = QuickAds();
    s.headlessRewarded = c.policy;
    for (const char* f : c.fill) s.rewarded.fill.push_back(ParseFillOutcome(f).Value());
    Make(s);
    Requester r;
    adapter->ShowRewardedAd(&r);
    // Four seconds cover the 3 s video and the frames that deliver its outcome.
    Run(4);
    EXPECT_EQ(r.heard, c.heard) << c.name;
    // Holds after failures as well; an adapter that still counted as showing would refuse the next
    // request, as the test of a second request shows.
    EXPECT_EQ(adapter->IsShowingRewarded(), false) << c.name;
  }
}

TEST_F(AdTest, BeforeAnyLoadEndedNothingLoadedReportsMinusOne) {
  LocalAdSettings s = QuickAds();
  s.initDelay = 10;  // nothing has loaded yet
  Make(s);
  Requester r;
  adapter->ShowRewardedAd(&r);
  // Checked without running a frame, so the failure must be reported inside ShowRewardedAd itself.
  EXPECT_EQ(r.heard, std::vector<std::string>{"load failed -1"});
  EXPECT_TRUE(vantor::plugin::AdNetworkAdapter::kAlreadyShowingCode < 0);
  // Callers tell an empty inventory from other failures by the code: 3 and 9 count as no fill,
  // while the -1 for "no load has ended yet" must not.
  EXPECT_FALSE(Utility::Util::CheckNoFill(-1));
  EXPECT_TRUE(Utility::Util::CheckNoFill(3) && Utility::Util::CheckNoFill(9));
}

TEST_F(AdTest, ASecondRewardedRequestWhileOnePlaysIsRefused) {
  Make(QuickAds());
  Requester first, second;
  adapter->ShowRewardedAd(&first);
  adapter->ShowRewardedAd(&second);
  // The refusal reaches the second requester at once, as a show failure, and the first one still
  // gets its reward and close below.
  EXPECT_EQ(second.heard, std::vector<std::string>{"show failed -23"});
  Run(4);
  EXPECT_EQ(first.heard, (std::vector<std::string>{"rewarded", "closed"}));
}

TEST_F(AdTest, TheAdOnScreenCountsDownAndTheBackKeyActsOnIt) {
  LocalAdSettings s = QuickAds();
  // With no headless policy the ad is left to the back key and its own countdown; Watch or Close
  // would end it before the checks below.
  s.headlessRewarded = HeadlessPolicy::None;
  s.rewarded.length = 5;
  s.rewarded.closeAfter = 3;
  Make(s);
  Requester r;
  adapter->ShowRewardedAd(&r);
  ASSERT_NE(network->Current(), nullptr);
  EXPECT_EQ(network->Current()->CountdownText(), "Reward in 5");
  EXPECT_FALSE(network->Current()->closeVisible);
  EXPECT_TRUE(network->OnEscClick());  // taken, but nothing to close yet
  ASSERT_NE(network->Current(), nullptr);
  Run(2);
  EXPECT_EQ(network->Current()->CountdownText(), "Reward in 3");
  // 63 frames on top of the 120 before make 3.05 s, just past the closeAfter of 3 s and well short
  // of the 5 s that earn the reward.
  Run(1.05);
  EXPECT_TRUE(network->Current()->closeVisible);
  EXPECT_TRUE(network->OnEscClick());  // closes early: no reward
  Run(0.1);
  EXPECT_EQ(r.heard, std::vector<std::string>{"closed"});
  // With no ad on screen the key is not taken, so it is free for whatever else handles it.
  EXPECT_FALSE(network->OnEscClick());
}

TEST_F(AdTest, ABannerAskedForBeforeTheNetworkIsReadyShowsWhenItLoads) {
  LocalAdSettings s = QuickAds();
  s.initDelay = 1;
  s.bannerHeight = 50;
  s.screenDensity = 2;
  // Built by hand instead of through Make, so no frame runs between Initialize and the request for
  // the banner. The adapter is still null here, so no old one refers to the network being
  // replaced.
  network = std::make_unique<LocalAdNetwork>(s, true);
  adapter = std::make_unique<AdNetworkAdapter>(*network, vantor::plugin::AdUnitIds{"b", "i", "r"});
  adapter->Initialize();
  // The size is known before the network is ready: a height of 50 at density 2 gives 100, plus the
  // margin.
  EXPECT_FLOAT_EQ(adapter->bannerSize().y, 50 * 2 + AdNetworkAdapter::kBannerMargin);
  adapter->ReadyBanner();
  EXPECT_FALSE(network->BannerVisible());
  // Two seconds cover the 1 s initDelay and the banner's load; the request made earlier is
  // remembered and needs no repeat.
  Run(2);
  EXPECT_TRUE(network->BannerVisible());
  adapter->HideBanner();
  EXPECT_FALSE(network->BannerVisible());
}

}  // namespace
}  // namespace plugintest
