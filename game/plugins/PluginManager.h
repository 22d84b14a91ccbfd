#pragma once
// The owner of the adapters over the outside SDKs and of the local stand-ins behind them:
// advertising (AdNetworkAdapter over LocalAdNetwork), the offerwall (OfferwallAdapter over
// LocalOfferwall), analytics (empty) and the game service (the cloud save). One instance for
// the run, Get(); the boot calls Init() once, as the last step of the start-up.
//
// What the app wires, once (the plugins sit below the screens and never include them):
//   SetOverlayRoot(node, sprites)  a full-screen canvas node drawn above everything; the
//                                  advertisement, the banner strip and the offerwall draw there
//   SetBannerSpaceHook(fn)         where Util::ShowBannerSpace reports the banner's height in
//                                  pixels (the game screen's safe area)
//   SetOnTicketsEarned(fn)         after offerwall tickets were added (the store button)
//   OnEscClick()                   first in the back-key chain: true when an ad or the wall took it
// Until Init() nothing is shown: an interstitial asked for then closes at once.
#include <functional>
#include <memory>
#include <string>

#include "engine/node/Node.h"
#include "engine/resource/Sprite.h"
#include "game/plugins/AdNetworkAdapter.h"
#include "game/plugins/AnalyticsAdapter.h"
#include "game/plugins/GameServiceSDKAdapter.h"
#include "game/plugins/LocalAdNetwork.h"
#include "game/plugins/LocalAdSettings.h"
#include "game/plugins/LocalOfferwall.h"
#include "game/plugins/OfferwallAdapter.h"

namespace vantor::plugin {

class LocalAdScreen;

class PluginManager {
 public:
  using SpriteLookup = std::function<engine::SpritePtr(const std::string&)>;

  static PluginManager& Get();

  // --ads FILE: the stand-ins' settings file (before Init).
  static void SetSettingsFile(std::string path);
  static const std::string& SettingsFile();

  // Creates the adapters with the settings in effect (LoadLocalAdSettings); a settings file
  // that cannot be read is logged and the defaults are used. A second call does nothing.
  void Init();
  // The same with the settings given (tests, tools).
  void Init(LocalAdSettings settings);
  bool Initialized() const { return adAdapter != nullptr; }
  // Drops the adapters, the stand-ins and their views (tests; the app at exit).
  void Shutdown();

  void SetOverlayRoot(engine::Node& root, SpriteLookup sprites);
  void SetBannerSpaceHook(std::function<void(float)> hook) { bannerSpaceHook_ = std::move(hook); }
  const std::function<void(float)>& BannerSpaceHook() const { return bannerSpaceHook_; }
  void SetOnTicketsEarned(std::function<void(int)> fn);
  // Shows the banner once the game screen has faded in after the title.
  void ReadyBanner();
  // ReadyBanner was called (the banner space shows the banner again after a hide).
  bool BannerReadied() const { return bannerReadied_; }
  bool OnEscClick();

  // Shows an interstitial or skips it; onClose runs exactly once (at once before Init).
  void ShowInterstitialAd(std::function<void()> onClose);

  // Null before Init. The stand-ins come first: the adapters, made after them, go first.
 private:
  std::unique_ptr<LocalAdNetwork> adNetwork_;
  std::unique_ptr<LocalOfferwall> offerwall_;

 public:
  std::unique_ptr<AnalyticsAdapter> analyticsAdapter;
  std::unique_ptr<AdNetworkAdapter> adAdapter;
  std::unique_ptr<OfferwallAdapter> offerwallAdapter;
  std::unique_ptr<GameServiceSDKAdapter> gameServiceSDKAdapter;

  LocalAdNetwork* AdNetwork() const { return adNetwork_.get(); }
  LocalOfferwall* Offerwall() const { return offerwall_.get(); }

 private:
  PluginManager() = default;
  ~PluginManager();
  void BuildViews();
  engine::NodeHandle overlayRoot_;
  SpriteLookup sprites_;
  engine::NodeHandle viewsNode_;
  std::function<void(float)> bannerSpaceHook_;
  std::function<void(int)> onTicketsEarned_;
  bool bannerReadied_ = false;
};

}  // namespace vantor::plugin
