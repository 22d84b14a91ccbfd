#pragma once
// Measures pieces of runs with SDL_ttf (shaped by HarfBuzz in the run's script, left to right)
// at a scale of pixels per canvas unit. Widths are remembered per (face, size, bold, script,
// text), as layouts measure the same words again and again.
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/text/FontCache.h"
#include "engine/text/FontRuns.h"

namespace engine::text {

struct LineMetrics {
  int ascent = 0;   // pixels above the baseline
  int descent = 0;  // pixels below the baseline (positive)
  int lineSkip = 0;
};

// The pixel size of a run drawn at a scale.
int PixelSize(float canvasSize, float scale);

class RunMeasurer {
 public:
  explicit RunMeasurer(FontCache& cache) : cache_(cache) {}

  // The font of the run at the scale, with the run's script set; null when it cannot be opened.
  TTF_Font* Prepare(const TextRun& run, float scale);

  // Width in pixels of text (a piece of the run's text) at the scale.
  int Width(const TextRun& run, std::string_view text, float scale);
  LineMetrics Metrics(const TextRun& run, float scale);

  void Clear() { widths_.clear(); }

 private:
  FontCache& cache_;
  std::unordered_map<std::string, int> widths_;
  std::string key_;
};

}  // namespace engine::text
