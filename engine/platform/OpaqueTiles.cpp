/*
 * Scans a picture's alpha once, clearing the flag of each tile that holds a pixel below 255, then
 * answers region queries from the flags alone.
 */
#include "engine/platform/OpaqueTiles.h"

#include <algorithm>

namespace engine {

OpaqueTiles::OpaqueTiles(const uint8_t* rgba, int width, int height) {
  if (!rgba || width <= 0 || height <= 0) return;
  width_ = width;
  height_ = height;
  // Rounds up so a partial tile at the edge is kept: width 20 gives 2 columns.
  columns_ = (width + kTile - 1) / kTile;
  const int rows = (height + kTile - 1) / kTile;
  opaque_.assign(static_cast<size_t>(columns_) * static_cast<size_t>(rows), true);
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = rgba + static_cast<size_t>(y) * static_cast<size_t>(width) * 4;
    const size_t tileRow = static_cast<size_t>(y / kTile) * static_cast<size_t>(columns_);
    for (int x = 0; x < width; ++x) {
      if (row[static_cast<size_t>(x) * 4 + 3] != 255) opaque_[tileRow + static_cast<size_t>(x / kTile)] = false;
    }
  }
}

bool OpaqueTiles::Covers(int x, int y, int width, int height) const {
  const int x0 = std::max(x, 0), y0 = std::max(y, 0);
  const int x1 = std::min(x + width, width_), y1 = std::min(y + height, height_);
  // Also returns before indexing when no picture was scanned, as the size is then zero.
  if (x1 <= x0 || y1 <= y0) return false;
  for (int ty = y0 / kTile; ty <= (y1 - 1) / kTile; ++ty) {
    // x1 is exclusive: a region from 0 to 16 touches only tile 0.
    for (int tx = x0 / kTile; tx <= (x1 - 1) / kTile; ++tx) {
      if (!opaque_[static_cast<size_t>(ty) * static_cast<size_t>(columns_) + static_cast<size_t>(tx)]) return false;
    }
  }
  return true;
}

}  // namespace engine
