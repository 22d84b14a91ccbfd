#pragma once
// The advertising adapter's interstitial. There is no advertising SDK on this platform yet, so
// no interstitial is ever ready: ShowInterstitialAd skips (after the same cool-time checks a
// real one makes) and runs onClose at once, exactly once, recording the close time as a shown
// or skipped interstitial does.
#include <functional>

namespace vantor::plugin {

class AdvertisingAdapter {
 public:
  using Action = std::function<void()>;

  // The adapter the game uses; lives for the whole run.
  static AdvertisingAdapter& Get();

  // Shows an interstitial, or skips it; always runs onClose exactly once when it is over.
  void ShowInterstitialAd(Action onClose);
  // Set after a rewarded video paid out: the next interstitial is skipped.
  void SkipNextInterstitial() { _skipInterstitalAD = true; }
  // Interstitials shown or skipped at the ad stage (not by the flag or the cool time).
  int InterstitialRequests() const { return requests_; }

 private:
  bool HasInterstitialReady() const { return false; }
  void DoOnCloseInterstitialAd();

  bool _skipInterstitalAD = false;
  Action _onInterstitialCloseCallback;
  int requests_ = 0;
};

}  // namespace vantor::plugin
