#pragma once
// The version of this build, shown on the settings screen as "v{0} ({1})" with version and
// versionCode.
#include <string_view>

namespace CoreSystem {

enum class DeployMarket : int { GooglePlay = 0, AppleAppStore = 1, OneStore = 2 };

struct VersionInfo {
  static constexpr std::string_view version = "1.3.4";
  static constexpr int versionCode = 12048;
  static constexpr int revision = 12048;
  static constexpr DeployMarket targetMarket = DeployMarket::GooglePlay;
};

}  // namespace CoreSystem
