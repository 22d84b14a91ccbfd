#pragma once
// The stand-in ad network of this platform: an IAdNetworkSdk whose loads, plays and closes take
// time on the engine's clock and end as its settings say (LocalAdSettings): fill, no fill with
// its code, a load error, a show failure. Every event reaches the listener from a delayed call,
// never from inside the call that caused it, as a real SDK's do.
//
// One ad plays at a time. While it plays, Current() describes it (what LocalAdScreen draws):
// "Reward in N" or "Skip in N" until the close control appears, then the close control. Closing
// a rewarded video before its end pays nothing. The headless policies close it without taps.
// A second show while one plays fails at once with kBusyCode (the SDKs refuse it the same way).
#include <functional>
#include <optional>
#include <string>

#include "engine/frame/Engine.h"
#include "game/plugins/IAdNetworkSdk.h"
#include "game/plugins/LocalAdSettings.h"

namespace vantor::plugin {

class LocalAdNetwork final : public IAdNetworkSdk, private engine::RoutineOwner {
 public:
  static constexpr int kBusyCode = -23;      // another ad is on screen
  static constexpr int kNotReadyCode = -24;  // show with nothing loaded

  enum class AdKind { Interstitial, Rewarded };
  struct Playback {
    AdKind kind = AdKind::Interstitial;
    std::string picture;       // sprite name, empty for none
    int secondsLeft = 0;       // until the close control (interstitial) or the reward (rewarded)
    bool closeVisible = false;
    bool rewarded = false;     // the reward was reported
    // "Reward in 5", "Skip in 3", "Reward received", or empty once the close control shows.
    std::string CountdownText() const;
  };

  LocalAdNetwork(LocalAdSettings settings, bool headless);
  ~LocalAdNetwork() override;

  void SetListener(IAdNetworkListener* listener) override { listener_ = listener; }
  void Initialize() override;
  bool IsInitialized() const override { return initialized_; }
  float AdaptiveBannerHeight() const override { return settings_.bannerHeight; }
  float ScreenDensity() const override { return settings_.screenDensity; }
  void CreateBanner(const std::string& unitId) override;
  void ShowBanner(const std::string& unitId) override;
  void HideBanner(const std::string& unitId) override;
  void LoadInterstitial(const std::string& unitId) override;
  bool IsInterstitialReady(const std::string& unitId) const override;
  void ShowInterstitial(const std::string& unitId) override;
  void LoadRewardedAd(const std::string& unitId) override;
  bool IsRewardedAdReady(const std::string& unitId) const override;
  void ShowRewardedAd(const std::string& unitId) override;

  // The ad on screen, or null.
  const Playback* Current() const { return playing_ ? &*playing_ : nullptr; }
  bool BannerVisible() const { return bannerCreated_ && bannerLoaded_ && bannerWanted_; }
  // The close control (a tap on it): ends the ad when the control shows; false otherwise.
  bool Close();
  // The back key while an ad shows: closes it when the close control shows, and is taken
  // either way; false when no ad shows.
  bool OnEscClick();
  // Runs when what Current() or BannerVisible() answer changed.
  void SetOnChanged(std::function<void()> onChanged) { onChanged_ = std::move(onChanged); }
  const LocalAdSettings& Settings() const { return settings_; }

 private:
  struct Unit {
    std::string id;
    const LocalAdUnitSettings* settings = nullptr;
    size_t fillCursor = 0;
    bool loading = false;
    bool ready = false;
    std::optional<int> showFailure;  // the loaded ad fails when shown, with this code
  };

  Unit& UnitOf(AdKind kind) { return kind == AdKind::Interstitial ? interstitial_ : rewarded_; }
  const Unit* Find(const std::string& unitId, AdKind kind) const;
  void Load(Unit& unit, AdKind kind);
  void Show(Unit& unit, AdKind kind);
  void Tick(uint64_t playId);
  void End(uint64_t playId);
  void ApplyHeadlessPolicy(uint64_t playId);
  void LoadBanner();
  void Changed() { if (onChanged_) onChanged_(); }
  // Runs fn after seconds, unless the network is gone.
  void After(double seconds, std::function<void()> fn) { Invoke(std::move(fn), seconds); }

  LocalAdSettings settings_;
  bool headless_ = false;
  IAdNetworkListener* listener_ = nullptr;
  bool initializing_ = false;
  bool initialized_ = false;
  Unit interstitial_;
  Unit rewarded_;
  std::string bannerUnit_;
  bool bannerCreated_ = false;
  bool bannerLoaded_ = false;
  bool bannerWanted_ = false;
  size_t bannerFillCursor_ = 0;
  std::optional<Playback> playing_;
  uint64_t playId_ = 0;        // tells a delayed call of an ended play from the current one
  double elapsed_ = 0;         // seconds since the current ad started, in whole ticks
  size_t pictureCursor_ = 0;
  std::function<void()> onChanged_;
};

}  // namespace vantor::plugin
