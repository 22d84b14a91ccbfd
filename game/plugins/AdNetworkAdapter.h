#pragma once
// The advertising adapter: turns the ad network's events into the game's small interface: a
// banner at the bottom of the game screen, an interstitial at story transitions unless its cool
// time or a just-watched rewarded video suppresses it, and rewarded videos for the store.
//
// Guarantees the game relies on, beyond the network's own:
// - ShowInterstitialAd runs its onClose exactly once. A request made while an interstitial is
//   on screen runs its onClose at once (the first caller's close is kept, never overwritten).
// - For a rewarded request the requester hears exactly one outcome (IRewardedAdCallback); a
//   request while a video plays is refused with OnRewardedAdShowFailed(kAlreadyShowingCode).
// - Nothing loaded: OnRewardedAdLoadFailed with the code of the last failed load (a no-fill
//   code when the network had nothing), or -1 when no load has failed.
// The network is not owned; it outlives the adapter (the plugin manager owns both).
#include <functional>
#include <optional>
#include <string>

#include "engine/node/Geometry.h"
#include "game/plugins/IAdNetworkSdk.h"
#include "game/plugins/IRewardedAdCallback.h"

namespace vantor::plugin {

struct AdUnitIds {
  std::string banner;
  std::string interstitial;
  std::string rewarded;
};

class AdNetworkAdapter final : public IAdNetworkListener {
 public:
  static constexpr int kAlreadyShowingCode = -23;
  static constexpr float kBannerMargin = 80;

  AdNetworkAdapter(IAdNetworkSdk& sdk, AdUnitIds units);
  ~AdNetworkAdapter() override;

  void Initialize();
  void ReadyBanner();
  void ShowBanner();
  void HideBanner();
  // x: the screen width in pixels; y: the banner's height in pixels plus the margin.
  engine::Vec2 bannerSize() const { return _bannerSize; }

  void LoadInterstitial();
  void ShowInterstitialAd(std::function<void()> onClose);
  void LoadRewardedAd();
  // sender must stay alive until it heard its outcome (the store lives for the whole run).
  void ShowRewardedAd(IRewardedAdCallback* sender);

  bool IsInitialized() const { return _isInitialized; }
  bool IsShowingInterstitial() const { return interstitialShowing_; }
  bool IsShowingRewarded() const { return _rewardedAdCallback != nullptr; }
  // Lines for transcripts ("[interstitial shown]", "[interstitial skipped: cool time]"); autoplay
  // prints them.
  void SetReporter(std::function<void(const std::string&)> reporter) { reporter_ = std::move(reporter); }

  // IAdNetworkListener
  void OnSdkInitialized() override;
  void OnBannerLoaded() override;
  void OnBannerLoadFailed(const AdError& error) override;
  void OnInterstitialLoaded() override;
  void OnInterstitialLoadFailed(const AdError& error) override;
  void OnInterstitialDisplayed() override {}
  void OnInterstitialHidden() override;
  void OnInterstitialDisplayFailed(const AdError& error) override;
  void OnRewardedLoaded() override;
  void OnRewardedLoadFailed(const AdError& error) override;
  void OnRewardedDisplayed() override {}
  void OnRewardedHidden() override;
  void OnRewardedDisplayFailed(const AdError& error) override;
  void OnRewardReceived(double amount) override;

 private:
  void InitBannerSize();
  void DoOnCloseInterstitialAd();
  void Report(const std::string& line) const { if (reporter_) reporter_(line); }

  IAdNetworkSdk& sdk_;
  AdUnitIds units_;
  engine::Vec2 _bannerSize;
  bool _isInitialized = false;
  bool _isBannerCreated = false;
  bool _isBannerLoaded = false;
  bool _shouldShowBannerWhenLoaded = false;
  bool _skipInterstitalAD = false;
  std::function<void()> _onInterstitialCloseCallback;
  bool interstitialShowing_ = false;
  IRewardedAdCallback* _rewardedAdCallback = nullptr;
  bool _userEarnedReward = false;
  int _interstitialRetryAttempt = 0;
  int _rewardedRetryAttempt = 0;
  std::optional<int> lastRewardedLoadFailure_;
  std::function<void(const std::string&)> reporter_;
};

}  // namespace vantor::plugin
