#pragma once
// What the advertising adapter needs from an ad mediation SDK: initialisation, a bottom banner,
// and interstitial and rewarded units with load, ready-check and show. The SDK reports every
// outcome through its listener, on the main thread, never from inside the call that caused it.
// LocalAdNetwork is the stand-in on this platform; a real SDK's wrapper implements the same.
#include <string>

namespace vantor::plugin {

struct AdError {
  int code = 0;
  std::string message;
};

class IAdNetworkListener {
 public:
  virtual ~IAdNetworkListener() = default;
  virtual void OnSdkInitialized() = 0;

  virtual void OnBannerLoaded() = 0;
  virtual void OnBannerLoadFailed(const AdError& error) = 0;

  virtual void OnInterstitialLoaded() = 0;
  virtual void OnInterstitialLoadFailed(const AdError& error) = 0;
  virtual void OnInterstitialDisplayed() = 0;
  virtual void OnInterstitialHidden() = 0;
  virtual void OnInterstitialDisplayFailed(const AdError& error) = 0;

  virtual void OnRewardedLoaded() = 0;
  virtual void OnRewardedLoadFailed(const AdError& error) = 0;
  virtual void OnRewardedDisplayed() = 0;
  virtual void OnRewardedHidden() = 0;
  virtual void OnRewardedDisplayFailed(const AdError& error) = 0;
  // The player watched long enough; arrives before the hidden event of the same video.
  virtual void OnRewardReceived(double amount) = 0;
};

class IAdNetworkSdk {
 public:
  virtual ~IAdNetworkSdk() = default;

  // The listener gets every event from now on; null detaches it. Not owned.
  virtual void SetListener(IAdNetworkListener* listener) = 0;
  // Starts the initialisation; OnSdkInitialized follows.
  virtual void Initialize() = 0;
  virtual bool IsInitialized() const = 0;

  // The adaptive banner's height for the full screen width, in density-independent units, and
  // the screen density (pixels per unit).
  virtual float AdaptiveBannerHeight() const = 0;
  virtual float ScreenDensity() const = 0;

  // The banner at the bottom centre of the screen; creating it starts its first load.
  virtual void CreateBanner(const std::string& unitId) = 0;
  virtual void ShowBanner(const std::string& unitId) = 0;
  virtual void HideBanner(const std::string& unitId) = 0;

  virtual void LoadInterstitial(const std::string& unitId) = 0;
  virtual bool IsInterstitialReady(const std::string& unitId) const = 0;
  virtual void ShowInterstitial(const std::string& unitId) = 0;

  virtual void LoadRewardedAd(const std::string& unitId) = 0;
  virtual bool IsRewardedAdReady(const std::string& unitId) const = 0;
  virtual void ShowRewardedAd(const std::string& unitId) = 0;
};

}  // namespace vantor::plugin
