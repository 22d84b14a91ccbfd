/*
 * Passes the game's ad requests to the SDK and settles them when the SDK's events come back.
 * Initialize has to run first: OnSdkInitialized then creates the banner and starts the first
 * interstitial and rewarded loads, and the handlers for a closed or failed show load the next ad.
 * One stored callback per full-screen ad kind links a show to its outcome; it is cleared before it
 * is called, so the callee may ask for another ad. A paid reward also sets a flag that makes the
 * next interstitial request go without an ad.
 */
#include "game/plugins/AdNetworkAdapter.h"

#include <algorithm>

#include "engine/frame/Engine.h"
#include "engine/platform/Platform.h"
#include "game/progress/DataManager.h"

namespace vantor::plugin {

using vantor::util::DataManager;

AdNetworkAdapter::AdNetworkAdapter(IAdNetworkSdk& sdk, AdUnitIds units) : sdk_(sdk), units_(std::move(units)) {}

AdNetworkAdapter::~AdNetworkAdapter() { sdk_.SetListener(nullptr); }

// The listener is attached before the SDK starts, so OnSdkInitialized cannot be missed.
void AdNetworkAdapter::Initialize() {
  InitBannerSize();
  sdk_.SetListener(this);
  sdk_.Initialize();
}

void AdNetworkAdapter::InitBannerSize() {
  float width = 0;
  if (engine::Engine* e = engine::Engine::Current()) width = static_cast<float>(e->GetPlatform().Device().screenWidth);
  // The SDK gives the height in density-independent units, so it is scaled to pixels: 50 units at
  // density 2 give 100, plus the margin of 80 is 180. A density below 1 counts as 1.
  _bannerSize = {width, sdk_.AdaptiveBannerHeight() * std::max(sdk_.ScreenDensity(), 1.0f) + kBannerMargin};
}

void AdNetworkAdapter::OnSdkInitialized() {
  _isInitialized = true;
  _isBannerLoaded = false;
  _isBannerCreated = true;
  sdk_.CreateBanner(units_.banner);
  // Stamps the same time that a closed interstitial does, so the cool time is measured from
  // start-up until the first one.
  DataManager::SetLastInterstitialAdDisplayedTime();
  LoadInterstitial();
  LoadRewardedAd();
}

// --- banner ---

void AdNetworkAdapter::ReadyBanner() {
  if (_isInitialized) ShowBanner();
  else _shouldShowBannerWhenLoaded = true;
}

// A request that comes before the banner has loaded is kept in the flag, and OnBannerLoaded
// carries it out.
void AdNetworkAdapter::ShowBanner() {
  if (_isBannerCreated && _isBannerLoaded) sdk_.ShowBanner(units_.banner);
  else _shouldShowBannerWhenLoaded = true;
}

void AdNetworkAdapter::HideBanner() {
  _shouldShowBannerWhenLoaded = false;  // a hidden banner stays hidden when it loads later
  if (_isBannerCreated) sdk_.HideBanner(units_.banner);
}

void AdNetworkAdapter::OnBannerLoaded() {
  _isBannerLoaded = true;
  if (_shouldShowBannerWhenLoaded) {
    _shouldShowBannerWhenLoaded = false;
    sdk_.ShowBanner(units_.banner);
  }
}

// The pending show flag is left alone, so a later successful load still shows the banner.
void AdNetworkAdapter::OnBannerLoadFailed(const AdError& /*error*/) { _isBannerLoaded = false; }

// --- interstitial ---

void AdNetworkAdapter::LoadInterstitial() { sdk_.LoadInterstitial(units_.interstitial); }

void AdNetworkAdapter::ShowInterstitialAd(std::function<void()> onClose) {
  // The flag is spent by this one request, even when the cool time would have skipped it too.
  if (_skipInterstitalAD) {
    _skipInterstitalAD = false;
    Report("[interstitial skipped: after a reward]");
    if (onClose) onClose();
    return;
  }
  if (DataManager::IsSkipForCoolTime()) {
    Report("[interstitial skipped: cool time]");
    if (onClose) onClose();
    return;
  }
  if (interstitialShowing_) {
    // The one on screen keeps its caller; this one goes on at once.
    Report("[interstitial skipped: one is showing]");
    if (onClose) onClose();
    return;
  }
  // Stored before the show, because the close arrives later through OnInterstitialHidden or
  // OnInterstitialDisplayFailed.
  _onInterstitialCloseCallback = std::move(onClose);
  if (sdk_.IsInterstitialReady(units_.interstitial)) {
    interstitialShowing_ = true;
    Report("[interstitial shown]");
    sdk_.ShowInterstitial(units_.interstitial);
    return;
  }
  Report("[interstitial skipped: none ready]");
  // With nothing loaded the request ends as if an ad had closed: the time is stamped and onClose
  // runs, then a load is started for the next request.
  DoOnCloseInterstitialAd();
  LoadInterstitial();
}

void AdNetworkAdapter::DoOnCloseInterstitialAd() {
  interstitialShowing_ = false;
  DataManager::SetLastInterstitialAdDisplayedTime();
  // Taken out first, so a callback that asks for another interstitial is kept.
  auto callback = std::move(_onInterstitialCloseCallback);
  _onInterstitialCloseCallback = nullptr;
  if (callback) callback();
}

void AdNetworkAdapter::OnInterstitialLoaded() { _interstitialRetryAttempt = 0; }
// No reload starts here; the next request that finds none ready asks for one.
void AdNetworkAdapter::OnInterstitialLoadFailed(const AdError& /*error*/) {}

void AdNetworkAdapter::OnInterstitialHidden() {
  // Ignores a close without a show, so a second end event for one ad cannot run the callback or
  // stamp the time again.
  if (!interstitialShowing_) return;
  DoOnCloseInterstitialAd();
  LoadInterstitial();
}

void AdNetworkAdapter::OnInterstitialDisplayFailed(const AdError& /*error*/) {
  if (!interstitialShowing_) return;
  DoOnCloseInterstitialAd();
  LoadInterstitial();
}

// --- rewarded ---

void AdNetworkAdapter::LoadRewardedAd() { sdk_.LoadRewardedAd(units_.rewarded); }

void AdNetworkAdapter::ShowRewardedAd(IRewardedAdCallback* sender) {
  if (!sender) return;
  if (_rewardedAdCallback) {
    sender->OnRewardedAdShowFailed(kAlreadyShowingCode);
    return;
  }
  _rewardedAdCallback = sender;
  _userEarnedReward = false;
  if (sdk_.IsRewardedAdReady(units_.rewarded)) {
    sdk_.ShowRewardedAd(units_.rewarded);
    return;
  }
  // Cleared before the sender is told, so it may request again from inside the call without being
  // refused as already showing.
  _rewardedAdCallback = nullptr;
  sender->OnRewardedAdLoadFailed(lastRewardedLoadFailure_.value_or(-1));
  LoadRewardedAd();
}

void AdNetworkAdapter::OnRewardedLoaded() {
  _rewardedRetryAttempt = 0;
  lastRewardedLoadFailure_.reset();
}

void AdNetworkAdapter::OnRewardedLoadFailed(const AdError& error) { lastRewardedLoadFailure_ = error.code; }

void AdNetworkAdapter::OnRewardReceived(double /*amount*/) { _userEarnedReward = true; }

void AdNetworkAdapter::OnRewardedHidden() {
  IRewardedAdCallback* requester = _rewardedAdCallback;
  _rewardedAdCallback = nullptr;
  // The reward is handed over here and not in OnRewardReceived, so the requester hears it once the
  // video is gone and just before OnRewardedAdClosed.
  if (requester && _userEarnedReward) {
    requester->OnRewardedAdRewarded(true, 1.0);
    DataManager::UpdateLastInterstitialAdDisplayedTime();
    _skipInterstitalAD = true;
  }
  _userEarnedReward = false;
  if (requester) requester->OnRewardedAdClosed();
  LoadRewardedAd();
}

void AdNetworkAdapter::OnRewardedDisplayFailed(const AdError& error) {
  IRewardedAdCallback* requester = _rewardedAdCallback;
  _rewardedAdCallback = nullptr;
  if (requester) requester->OnRewardedAdShowFailed(error.code);
  LoadRewardedAd();
}

}  // namespace vantor::plugin
