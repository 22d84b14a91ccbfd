#pragma once
// Saves rasterised text as a PNG picture (to look at text during development and in tests).
#include <string>

#include "engine/core/Result.h"
#include "engine/text/TextLayout.h"

namespace engine::text {

// background.a == 0 keeps the text's transparency; otherwise the text is composited over it.
Status SaveRasterPNG(const RasterText& raster, const std::string& path, Color background = {0, 0, 0, 0});

}  // namespace engine::text
