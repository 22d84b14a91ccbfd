#include "engine/platform/OpaqueTiles.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

// A 40 x 20 opaque picture with one translucent pixel at (35, 3): tiles of 16 put it in the
// third tile of the first row.
std::vector<uint8_t> PictureWithHole() {
  std::vector<uint8_t> rgba(40 * 20 * 4, 255);
  rgba[(3 * 40 + 35) * 4 + 3] = 254;
  return rgba;
}

TEST(OpaqueTilesTest, ARegionIsOpaqueOnlyWhenNoTileItTouchesHoldsATranslucentPixel) {
  const std::vector<uint8_t> rgba = PictureWithHole();
  const OpaqueTiles tiles(rgba.data(), 40, 20);
  struct Case {
    int x, y, w, h;
    bool opaque;
  } cases[] = {
      {0, 0, 32, 20, true},     // the first two tile columns
      {0, 0, 40, 20, false},    // the whole picture holds the pixel
      {33, 0, 7, 16, false},    // the pixel's own tile
      {32, 16, 8, 4, true},     // below it, in the next tile row
      {20, 0, 13, 5, false},    // touches the pixel's tile by one column
      {-5, -5, 20, 20, true},   // clipped to the picture
      {40, 0, 5, 5, false},     // outside
      {0, 0, 0, 10, false},     // empty
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tiles.Covers(c.x, c.y, c.w, c.h), c.opaque) << c.x << "," << c.y << " " << c.w << "x" << c.h;
  }
  EXPECT_FALSE(tiles.Whole());
  const std::vector<uint8_t> solid(40 * 20 * 4, 255);
  EXPECT_TRUE(OpaqueTiles(solid.data(), 40, 20).Whole());
  EXPECT_FALSE(OpaqueTiles().Whole()) << "no pixels: nothing is opaque";
}

}  // namespace
}  // namespace engine
