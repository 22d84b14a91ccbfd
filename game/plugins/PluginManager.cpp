#include "game/plugins/PluginManager.h"

#include "engine/core/Log.h"
#include "engine/frame/Engine.h"
#include "engine/platform/Platform.h"
#include "game/plugins/LocalAdScreen.h"
#include "game/plugins/LocalOfferwallScreen.h"
#include "game/progress/DataManager.h"

namespace vantor::plugin {

namespace {
// A function-local static is built on first use, so the path can be set before the manager itself
// exists.
std::string& GivenSettingsFile() {
  static std::string path;
  return path;
}
}  // namespace

PluginManager& PluginManager::Get() {
  static PluginManager manager;
  return manager;
}

PluginManager::~PluginManager() {
  // At exit the views are gone with their canvas; only the adapters and stand-ins remain.
  gameServiceSDKAdapter.reset();
  offerwallAdapter.reset();
  adAdapter.reset();
}

void PluginManager::SetSettingsFile(std::string path) { GivenSettingsFile() = std::move(path); }
const std::string& PluginManager::SettingsFile() { return GivenSettingsFile(); }

void PluginManager::Init() {
  if (Initialized()) return;
  auto settings = LoadLocalAdSettings(SettingsFile(), vantor::util::DataManager::DefaultStoreSetting().folder);
  if (!settings) {
    engine::Log::Error("advertising settings: ", settings.ErrorMessage(), "; the defaults are used");
    Init(LocalAdSettings{});
    return;
  }
  Init(std::move(settings).Value());
}

void PluginManager::Init(LocalAdSettings settings) {
  if (Initialized()) return;
  engine::Engine* engine = engine::Engine::Current();
  const bool headless = !engine || engine->GetPlatform().IsHeadless();
  // The unit ids and the offerwall key are copied out here because settings is moved into the ad
  // network below; reading them after that would find moved-from strings.
  const AdUnitIds units{settings.bannerUnitId, settings.interstitialUnitId, settings.rewardedUnitId};
  const std::string offerwallKey = settings.offerwall.sdkKey;
  offerwall_ = std::make_unique<LocalOfferwall>(settings.offerwall, headless);
  adNetwork_ = std::make_unique<LocalAdNetwork>(std::move(settings), headless);

  analyticsAdapter = std::make_unique<AnalyticsAdapter>();
  adAdapter = std::make_unique<AdNetworkAdapter>(*adNetwork_, units);
  adAdapter->Initialize();
  offerwallAdapter = std::make_unique<OfferwallAdapter>(*offerwall_, offerwallKey);
  // Passes on a hook that was set before Init; SetOnTicketsEarned itself hands over later ones.
  offerwallAdapter->SetOnTicketsEarned(onTicketsEarned_);
  offerwallAdapter->Initialize();
  gameServiceSDKAdapter = std::make_unique<GameServiceSDKAdapter>();
  BuildViews();
}

void PluginManager::Shutdown() {
  if (engine::Node* views = viewsNode_.Get()) views->Destroy();
  viewsNode_ = {};
  overlayRoot_ = {};
  sprites_ = nullptr;
  bannerSpaceHook_ = nullptr;
  onTicketsEarned_ = nullptr;
  bannerReadied_ = false;
  gameServiceSDKAdapter.reset();
  offerwallAdapter.reset();
  adAdapter.reset();
  analyticsAdapter.reset();
  adNetwork_.reset();
  offerwall_.reset();
}

void PluginManager::SetOverlayRoot(engine::Node& root, SpriteLookup sprites) {
  if (engine::Node* views = viewsNode_.Get()) views->Destroy();
  // BuildViews returns early while this handle finds a node, so it is emptied to let the views be
  // built under the new root.
  viewsNode_ = {};
  overlayRoot_ = root.GetHandle();
  sprites_ = std::move(sprites);
  BuildViews();
}

void PluginManager::BuildViews() {
  engine::Node* root = overlayRoot_.Get();
  if (!root || !adNetwork_ || viewsNode_.Get()) return;
  engine::Node& views = root->CreateChild("PlatformServices");
  views.Transform().SetStretch();
  viewsNode_ = views.GetHandle();
  // The strip is the banner itself; the margin above it stays free (the safe area keeps it).
  float canvasPerPixel = 1;
  if (engine::Engine* engine = engine::Engine::Current()) {
    const int width = engine->GetPlatform().Device().screenWidth;
    // Converts screen pixels to a canvas 1080 units wide. On a screen 1440 pixels wide the factor
    // is 0.75, so a banner of height 60 at density 3 takes 180 pixels, or 135 canvas units. An
    // unknown width of 0 keeps the factor at 1.
    if (width > 0) canvasPerPixel = 1080.0f / static_cast<float>(width);
  }
  const float bannerPixels = adNetwork_->AdaptiveBannerHeight() * std::max(adNetwork_->ScreenDensity(), 1.0f);
  LocalAdScreen& ads = LocalAdScreen::Build(views, *adNetwork_, sprites_, bannerPixels * canvasPerPixel);
  LocalOfferwallScreen& wall = LocalOfferwallScreen::Build(views, *offerwall_);
  auto refreshAds = [handle = engine::ComponentHandle<LocalAdScreen>(&ads)] {
    if (LocalAdScreen* screen = handle.Get()) screen->Refresh();
  };
  adNetwork_->SetOnChanged(std::move(refreshAds));
  auto refreshWall = [handle = engine::ComponentHandle<LocalOfferwallScreen>(&wall)] {
    if (LocalOfferwallScreen* screen = handle.Get()) screen->Refresh();
  };
  offerwall_->SetOnChanged(std::move(refreshWall));
}

void PluginManager::SetOnTicketsEarned(std::function<void(int)> fn) {
  onTicketsEarned_ = std::move(fn);
  if (offerwallAdapter) offerwallAdapter->SetOnTicketsEarned(onTicketsEarned_);
}

void PluginManager::ReadyBanner() {
  bannerReadied_ = true;
  if (adAdapter) adAdapter->ReadyBanner();
}

bool PluginManager::OnEscClick() {
  // The advertisement is asked first, and the wall gets the key only when no ad took it.
  if (adNetwork_ && adNetwork_->OnEscClick()) return true;
  return offerwall_ && offerwall_->OnEscClick();
}

void PluginManager::ShowInterstitialAd(std::function<void()> onClose) {
  if (adAdapter) {
    adAdapter->ShowInterstitialAd(std::move(onClose));
    return;
  }
  if (onClose) onClose();
}

}  // namespace vantor::plugin
