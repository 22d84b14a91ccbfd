#pragma once
// The banner space and the no-fill check, as the game screen, the settings screen and the
// store use them.
namespace Utility {

class Util {
 public:
  // Reserves the banner's height (PluginManager's banner-space hook); a banner hidden by
  // HideBannerSpace after it was readied shows again.
  static void ShowBannerSpace();
  // Gives the space back (height 0) and hides the banner.
  static void HideBannerSpace();
  // The network had no ad to fill: codes 3 and 9 (the stand-in uses the same codes).
  static bool CheckNoFill(int errorCode) { return errorCode == 3 || errorCode == 9; }
};

}  // namespace Utility
