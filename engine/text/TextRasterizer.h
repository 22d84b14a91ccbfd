#pragma once
// Draws a laid-out text into RGBA pixels: each line's pieces rendered by SDL_ttf at the window's
// pixel size and composited on a common baseline, the lines placed by the alignment in a box.
#include "engine/text/TextLayout.h"
#include "engine/text/TextLayouter.h"

namespace engine::text {

// boxWidth and boxHeight are canvas units; scale is pixels per canvas unit.
RasterText RasterizeLayout(const LaidOutText& text, RunMeasurer& measurer, TextAlignment alignment, float boxWidth,
                           float boxHeight, float scale);

}  // namespace engine::text
