#pragma once
// One line of plain text rasterised with SDL_ttf, for the earliest screens and diagnostics.
// The full text system (rich text, shaping per script, line breaking) builds on the same
// font lookup.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "engine/platform/RenderDevice.h"

namespace engine {

struct RasterLine {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes
};

// Finds a font file for a fontconfig pattern ("Noto Sans:style=Regular"); empty if none.
std::string FindFontFile(const std::string& pattern, int* faceIndex = nullptr);

Result<RasterLine> RasterizeLine(const std::string& fontPattern, int pixelSize, const std::string& utf8, Color color);

}  // namespace engine
