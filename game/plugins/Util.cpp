/*
 * Connects the banner-space hook with the ad adapter, so the reserved height and the banner's
 * visibility change together.
 */
#include "game/plugins/Util.h"

#include "game/plugins/PluginManager.h"

namespace Utility {

using vantor::plugin::PluginManager;

void Util::ShowBannerSpace() {
  PluginManager& plugins = PluginManager::Get();
  // Before Init there is no adapter, so the hook is told a height of 0.
  const float height = plugins.adAdapter ? plugins.adAdapter->bannerSize().y : 0.0f;
  if (const auto& hook = plugins.BannerSpaceHook()) hook(height);
  if (plugins.adAdapter && plugins.BannerReadied()) plugins.adAdapter->ShowBanner();
}

void Util::HideBannerSpace() {
  PluginManager& plugins = PluginManager::Get();
  if (const auto& hook = plugins.BannerSpaceHook()) hook(0);
  if (plugins.adAdapter) plugins.adAdapter->HideBanner();
}

}  // namespace Utility
