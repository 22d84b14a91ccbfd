#pragma once
// Which parts of an RGBA picture are fully opaque, in tiles of kTile x kTile pixels, so a
// renderer can copy an opaque part instead of blending it (on a software renderer a blend costs
// two to five times a copy). A tile counts as opaque only when every pixel in it has alpha 255;
// a region is opaque when every tile it touches is, so the answer errs towards blending.
// About one bit per 256 pixels: 1 kB for a 1080 x 1920 picture.
#include <cstdint>
#include <vector>

namespace engine {

class OpaqueTiles {
 public:
  static constexpr int kTile = 16;

  OpaqueTiles() = default;
  // Scans 8-bit RGBA pixels, row after row (null: nothing is opaque).
  OpaqueTiles(const uint8_t* rgba, int width, int height);

  // True when every pixel of the rectangle (clipped to the picture) has alpha 255; an empty
  // rectangle, or one outside the picture, is not opaque.
  bool Covers(int x, int y, int width, int height) const;
  bool Whole() const { return Covers(0, 0, width_, height_); }

 private:
  int width_ = 0;
  int height_ = 0;
  int columns_ = 0;
  std::vector<bool> opaque_;  // tile by tile, row after row
};

}  // namespace engine
