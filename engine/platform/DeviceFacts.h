#pragma once
// Facts about the device the game runs on, as the platform reports them.
#include <string>

namespace engine {

struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const PixelRect&) const = default;
};

struct DeviceFacts {
  std::string language = "en";      // ISO 639-1 code of the device language ("ko", "zh", "pt")
  std::string culture = "en-US";    // language and region ("zh-TW", "pt-BR")
  std::string model = "PC";
  std::string osName = "Linux";
  std::string osVersion;
  std::string uniqueId;             // stable across runs: kept in the player's data folder
  int screenWidth = 540;            // the window's drawable size in pixels
  int screenHeight = 960;
  PixelRect safeArea{0, 0, 540, 960};
};

}  // namespace engine
