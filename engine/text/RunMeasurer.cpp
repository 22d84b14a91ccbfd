/*
 * Gets run widths and line metrics from SDL_ttf at a whole pixel size, taking fonts from the cache
 * through Prepare and remembering each width under a byte key.
 */
#include "engine/text/RunMeasurer.h"

#include <SDL_ttf.h>

#include <cmath>
#include <cstring>

namespace engine::text {

namespace {
constexpr size_t kMaxRememberedWidths = 50000;
}

int PixelSize(float canvasSize, float scale) {
  // 36 units at scale 0.01 round to 0, which is raised to 1.
  const long size = std::lround(canvasSize * scale);
  return size < 1 ? 1 : static_cast<int>(size);
}

TTF_Font* RunMeasurer::Prepare(const TextRun& run, float scale) {
  TTF_Font* font = cache_.Get(run.face, PixelSize(run.size, scale), run.syntheticBold);
  if (font) TTF_SetFontScriptName(font, run.script);
  return font;
}

int RunMeasurer::Width(const TextRun& run, std::string_view text, float scale) {
  if (text.empty()) return 0;
  const int size = PixelSize(run.size, scale);
  // The fields of fixed length come first and the text last, so different inputs cannot run
  // together into one key.
  key_.clear();
  key_.append(reinterpret_cast<const char*>(&run.face), sizeof run.face);
  key_.append(reinterpret_cast<const char*>(&size), sizeof size);
  key_.push_back(run.syntheticBold ? 'b' : 'r');
  key_.append(run.script, 4);
  key_.append(text);
  if (auto it = widths_.find(key_); it != widths_.end()) return it->second;

  int width = 0;
  if (TTF_Font* font = Prepare(run, scale)) {
    const std::string zeroTerminated(text);
    int height = 0;
    if (TTF_SizeUTF8(font, zeroTerminated.c_str(), &width, &height) != 0) width = 0;
  }
  // A full table is emptied at once; widths still needed are simply measured again.
  if (widths_.size() >= kMaxRememberedWidths) widths_.clear();
  widths_.emplace(key_, width);
  return width;
}

LineMetrics RunMeasurer::Metrics(const TextRun& run, float scale) {
  LineMetrics m;
  if (TTF_Font* font = Prepare(run, scale)) {
    m.ascent = TTF_FontAscent(font);
    // SDL_ttf reports the descent as a negative offset from the baseline.
    m.descent = -TTF_FontDescent(font);
    m.lineSkip = TTF_FontLineSkip(font);
  } else {
    const int size = PixelSize(run.size, scale);
    m.ascent = size;
    // Without a font, size 40 gives descent 10 and line skip 50, so lines keep a height.
    m.descent = size / 4;
    m.lineSkip = m.ascent + m.descent;
  }
  return m;
}

}  // namespace engine::text
