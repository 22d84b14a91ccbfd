#pragma once
// The settings of the advertising and offerwall stand-ins, and the account values a real SDK
// would take (ad unit ids, the offerwall key). One JSON file, read at the plugin manager's
// start: --ads FILE, else LocalAds.json in the player's data folder, else the shipped
// GameSettingData/LocalAds.json, else the defaults below. docs/advertising.md lists the fields.
//
// A fill list is consumed in order, one entry per load ("fill", "nofill:3", "error:-2",
// "showfail:-5"); once it is used up every later load fills. The headless policies close an ad
// without taps: they apply on a headless platform, or everywhere with "policyEverywhere".
#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace vantor::plugin {

struct FillOutcome {
  enum class Kind { Fill, NoFill, LoadError, ShowFailure };
  Kind kind = Kind::Fill;
  int code = 0;
  bool operator==(const FillOutcome&) const = default;
};

struct LocalAdUnitSettings {
  std::vector<FillOutcome> fill;
  double loadDelay = 1.0;   // seconds from a load to its outcome
  double length = 5.0;      // seconds the ad plays (a rewarded video pays at its end)
  double closeAfter = 3.0;  // seconds until the close control appears
};

enum class HeadlessPolicy {
  None,         // nothing closes the ad but a tap (or the back key)
  Close,        // close as soon as the close control appears
  Watch,        // rewarded: close right after the reward; interstitial: at its end
};

struct LocalOffer {
  std::string title;
  int tickets = 0;
};

struct LocalOfferwallSettings {
  std::string sdkKey;
  double connectDelay = 0.5;
  std::string connect = "ok";  // "ok", "fail" or "warning" (connected, with a warning)
  double requestDelay = 0.5;
  double readyDelay = 0.5;     // from a successful request to the content being ready
  // One per request, consumed in order, then "ready": "ready", "none" (no content), "error:TEXT".
  std::vector<std::string> content;
  std::vector<LocalOffer> offers;
  // Headless: "complete:K" completes offer K and closes, "close" closes at once, "none".
  std::string headless = "complete:0";
  double headlessDelay = 1.0;  // seconds the wall stays before the policy acts
};

struct LocalAdSettings {
  std::string bannerUnitId;
  std::string interstitialUnitId;
  std::string rewardedUnitId;
  double initDelay = 0.5;
  float bannerHeight = 50;   // density-independent units
  float screenDensity = 1;
  std::vector<FillOutcome> bannerFill;
  LocalAdUnitSettings interstitial;
  LocalAdUnitSettings rewarded;
  double rewardAmount = 1;   // what the network reports; the game pays its own amount
  HeadlessPolicy headlessInterstitial = HeadlessPolicy::Close;
  HeadlessPolicy headlessRewarded = HeadlessPolicy::Watch;
  bool policyEverywhere = false;
  std::vector<std::string> pictures;  // sprite names shown on the ads, in turn
  LocalOfferwallSettings offerwall;
};

// Reads settings from JSON text; missing fields keep their defaults, a bad one is an error that
// names the field and where.
engine::Result<LocalAdSettings> ParseLocalAdSettings(const std::string& text, const std::string& where);
engine::Result<FillOutcome> ParseFillOutcome(const std::string& text);

// The settings in effect: the file given (--ads), else the data folder's, else the shipped one.
// A file that exists but cannot be read or parsed is an error (nothing falls back silently).
engine::Result<LocalAdSettings> LoadLocalAdSettings(const std::string& givenFile, const std::string& dataFolder);

inline constexpr const char* kLocalAdSettingsResource = "GameSettingData/LocalAds.json";
inline constexpr const char* kLocalAdSettingsFileName = "LocalAds.json";

}  // namespace vantor::plugin
