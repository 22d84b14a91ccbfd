/*
 * Turns a finished line layout into one RGBA picture in two passes. The first places each line by
 * the alignment, measures its pieces again at the drawn size and finds how wide the picture must
 * be. Only then is the pixel buffer allocated, and the second pass renders each piece with SDL_ttf
 * and blends it in. Both passes use the same RunMeasurer and scale, and the pen moves by the
 * widths that placed the line. Canvas units are multiplied by the scale before they meet pixel
 * positions, and y grows downwards.
 */
#include "engine/text/TextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine::text {
namespace {

// The largest side of a text picture: what texture sizes allow everywhere.
constexpr int kMaxPictureSide = 8192;

// The share of a line's spare width that goes to its left side. An alignment not named here counts
// as left.
float HorizontalFactor(TextAlignment a) {
  switch (a) {
    case TextAlignment::UpperCenter: case TextAlignment::MiddleCenter: case TextAlignment::LowerCenter: return 0.5f;
    case TextAlignment::UpperRight: case TextAlignment::MiddleRight: case TextAlignment::LowerRight: return 1.0f;
    default: return 0.0f;
  }
}

float VerticalFactor(TextAlignment a) {
  switch (a) {
    case TextAlignment::MiddleLeft: case TextAlignment::MiddleCenter: case TextAlignment::MiddleRight: return 0.5f;
    case TextAlignment::LowerLeft: case TextAlignment::LowerCenter: case TextAlignment::LowerRight: return 1.0f;
    default: return 0.0f;
  }
}

// Composites a rendered 32-bit surface (white glyph coverage in its alpha) in `color` over the
// picture at (left, top), clipped to the picture.
void Composite(RasterText& out, SDL_Surface* surface, int left, int top, Color color) {
  const SDL_PixelFormat* format = surface->format;
  for (int y = 0; y < surface->h; ++y) {
    const int oy = top + y;
    if (oy < 0 || oy >= out.height) continue;
    // Rows are stepped by the pitch, in bytes, because a surface may pad its rows beyond w pixels.
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < surface->w; ++x) {
      const int ox = left + x;
      if (ox < 0 || ox >= out.width) continue;
      const uint32_t pixel = row[x];
      const uint32_t coverage = (pixel & format->Amask) >> format->Ashift;
      if (coverage == 0) continue;
      // Scales coverage by the colour's alpha back into 0..255: coverage 128 at alpha 128 gives
      // (16384 + 127) / 255 = 64.
      const uint32_t srcA = (coverage * color.a + 127) / 255;
      if (srcA == 0) continue;
      uint8_t* dst = out.rgba.data() + (static_cast<size_t>(oy) * out.width + ox) * 4;
      // An empty pixel has no colour to mix in, and an opaque source hides what is below, so both
      // store the source as it is. Past this point srcA is above 0, so total cannot be zero in the
      // divisions.
      if (dst[3] == 0 || srcA == 255) {
        dst[0] = color.r;
        dst[1] = color.g;
        dst[2] = color.b;
        dst[3] = static_cast<uint8_t>(srcA);
        continue;
      }
      // Non-premultiplied "over": weights in 1/65025ths.
      const uint32_t dstWeight = dst[3] * (255 - srcA);
      const uint32_t srcWeight = srcA * 255;
      const uint32_t total = srcWeight + dstWeight;
      // White at srcA 128 over opaque black: the weights are 32640 and 32385, the total 65025, so
      // the channel becomes 128 and the alpha stays 255.
      dst[0] = static_cast<uint8_t>((color.r * srcWeight + dst[0] * dstWeight + total / 2) / total);
      dst[1] = static_cast<uint8_t>((color.g * srcWeight + dst[1] * dstWeight + total / 2) / total);
      dst[2] = static_cast<uint8_t>((color.b * srcWeight + dst[2] * dstWeight + total / 2) / total);
      dst[3] = static_cast<uint8_t>((total + 127) / 255);
    }
  }
}

}  // namespace

RasterText RasterizeLayout(const LaidOutText& text, RunMeasurer& measurer, TextAlignment alignment, float boxWidth,
                           float boxHeight, float scale) {
  RasterText out;
  // Written as a negated comparison so that a NaN scale is refused together with zero and negative
  // ones.
  if (!(scale > 0) || !std::isfinite(scale) || !std::isfinite(boxWidth) || !std::isfinite(boxHeight)) {
    Log::Warning("text: cannot draw at scale ", scale, " in a box of ", boxWidth, " x ", boxHeight);
    return out;
  }
  // The 0.01 keeps float noise from adding a pixel: 100.004 gives 100, while 100.3 still gives
  // 101.
  const float pixelWidth = std::ceil(boxWidth * scale - 0.01f);
  const float pixelHeight = std::ceil(boxHeight * scale - 0.01f);
  if (pixelWidth > kMaxPictureSide || pixelHeight > kMaxPictureSide) {
    Log::Warning("text: a picture of ", pixelWidth, " x ", pixelHeight, " pixels is cut to ", kMaxPictureSide,
                 " a side");
  }
  // The limit is applied as a float because casting a value beyond int's range is undefined. An
  // empty box still gets one pixel. Unlike the width, the height never grows to fit the text.
  out.height = std::clamp(static_cast<int>(std::min(pixelHeight, float(kMaxPictureSide))), 1, kMaxPictureSide);

  const float hFactor = HorizontalFactor(alignment);
  // A box 100 high with text 40 high, centred at scale 2, starts at 60 * 0.5 * 2 = 60 pixels. Text
  // taller than its box gets a negative top unless it is upper-aligned, and Composite clips what
  // falls outside.
  const float top = (boxHeight - text.height) * VerticalFactor(alignment) * scale;
  // Widths and ascent at the drawn size: the canvas-size layout fixes only where lines break.
  // Hinting at the drawn size can make a line a pixel or two wider than its box; such a line
  // starts at the box's left edge and the picture grows to hold it, so no glyph is cut.
  struct DrawnLine {
    const LaidOutLine* line;
    // One width per piece, in the order of line->pieces; the second pass reads them by the same
    // index.
    std::vector<int> widths;
    float x;
    float baseline;
  };
  std::vector<DrawnLine> drawn;
  float neededWidth = pixelWidth;
  for (const LaidOutLine& line : text.lines) {
    // Lines wholly outside the picture are not drawn (a generous margin keeps tall marks).
    const float lineTop = top + line.top * scale;
    if (lineTop > static_cast<float>(out.height) + line.height * scale || lineTop + 2 * line.height * scale < 0) continue;
    DrawnLine d{&line, {}, 0, 0};
    int lineWidth = 0;
    int ascent = 0;
    for (const LinePiece& p : line.pieces) {
      const TextRun& run = text.runs[p.run];
      d.widths.push_back(measurer.Width(run, std::string_view(text.plain).substr(p.begin, p.end - p.begin), scale));
      lineWidth += d.widths.back();
      ascent = std::max(ascent, measurer.Metrics(run, scale).ascent);
    }
    // The pieces of a line share this baseline. Taking the larger ascent leaves room for a font
    // that comes out taller at the drawn size, and gives a line without pieces its laid-out
    // ascent.
    d.baseline = top + line.top * scale + std::max(static_cast<float>(ascent), line.ascent * scale);
    // Centred in 200 pixels, a line of 150 starts at 25; a line of 204 would start at -2 and is
    // held at 0.
    d.x = std::max(0.0f, (boxWidth * scale - static_cast<float>(lineWidth)) * hFactor);
    neededWidth = std::max(neededWidth, std::ceil(d.x + static_cast<float>(lineWidth)));
    drawn.push_back(std::move(d));
  }
  out.width = std::clamp(static_cast<int>(std::min(neededWidth, float(kMaxPictureSide))), 1, kMaxPictureSide);
  // The zero fill matters to Composite, which takes alpha 0 to mean that nothing is drawn there
  // yet.
  out.rgba.assign(static_cast<size_t>(out.width) * out.height * 4, 0);

  std::string piece;
  for (const DrawnLine& d : drawn) {
    float x = d.x;
    for (size_t i = 0; i < d.line->pieces.size(); ++i) {
      const LinePiece& p = d.line->pieces[i];
      const TextRun& run = text.runs[p.run];
      TTF_Font* font = measurer.Prepare(run, scale);
      if (!font) continue;
      piece.assign(text.plain, p.begin, p.end - p.begin);
      // White leaves the run's colour to Composite. If rendering fails, only this piece is lost: x
      // still moves on by its width.
      SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, piece.c_str(), SDL_Color{255, 255, 255, 255});
      if (rendered) {
        const int left = static_cast<int>(std::lround(x));
        // The surface's top lies one font ascent above the baseline: at baseline 50, ascents of 30
        // and 12 give tops of 20 and 38, so mixed sizes stand on one line.
        const int surfaceTop = static_cast<int>(std::lround(d.baseline)) - TTF_FontAscent(font);
        if (SDL_LockSurface(rendered) == 0) {
          Composite(out, rendered, left, surfaceTop, run.color);
          SDL_UnlockSurface(rendered);
        }
        SDL_FreeSurface(rendered);
      }
      x += static_cast<float>(d.widths[i]);
    }
  }
  return out;
}

}  // namespace engine::text
