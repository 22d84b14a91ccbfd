/*
 * Checks how a window's place is saved and restored. Text from the serializer must parse back to
 * an equal placement, and malformed text must give an error instead. A placement is then tested
 * against a list of displays and a minimum size, which decides whether the window may open there.
 */
#include "engine/platform/WindowPlacement.h"

#include <gtest/gtest.h>

namespace {

using engine::PixelRect;
using engine::WindowPlacement;

TEST(WindowPlacement, WhatIsWrittenReadsBack) {
  // The negative y and the fullscreen flag set to true would show a lost sign or a field left at
  // false.
  const WindowPlacement placement{{120, -40, 600, 1000}, true};
  auto read = engine::ParseWindowPlacement(engine::SerializeWindowPlacement(placement), "window.json");
  ASSERT_TRUE(read) << read.ErrorMessage();
  EXPECT_EQ(read.Value(), placement);
}

TEST(WindowPlacement, ABadFileNamesItsField) {
  struct Case {
    const char* text;
    const char* names;
  };
  const Case cases[] = {{"", "not a JSON object"},
                        {"[1,2]", "not a JSON object"},
                        {R"({"x":1,"y":2,"width":3})", "\"height\""},
                        {R"({"x":1,"y":2.5,"width":3,"height":4})", "\"y\""},
                        {R"({"x":"1","y":2,"width":3,"height":4})", "\"x\""},
                        {R"({"x":1,"y":2,"width":3,"height":4,"fullscreen":1})", "\"fullscreen\""}};
  for (const Case& c : cases) {
    auto read = engine::ParseWindowPlacement(c.text, "window.json");
    ASSERT_FALSE(read) << c.text;
    EXPECT_NE(read.ErrorMessage().find("window.json"), std::string::npos) << read.ErrorMessage();
    // The expected names include their quotes, so a stray x or y elsewhere in the message does not
    // count.
    EXPECT_NE(read.ErrorMessage().find(c.names), std::string::npos) << read.ErrorMessage();
  }
}

TEST(WindowPlacement, APlaceIsUsedOnlyWhereADisplayShowsItsTitleBar) {
  const std::vector<PixelRect> displays = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
  struct Case {
    PixelRect window;
    bool usable;
  };
  const Case cases[] = {
      {{100, 100, 540, 960}, true},
      {{2000, 50, 540, 900}, true},     // on the second display
      {{1900, 50, 540, 900}, true},     // across both
      {{-450, 100, 540, 960}, true},    // mostly off the left edge, its right end still grabbable
      {{-540, 100, 540, 960}, false},   // wholly off the left edge
      {{4000, 100, 540, 960}, false},   // a display that was unplugged
      {{100, 1070, 540, 960}, false},   // title bar below the bottom
      {{100, -20, 540, 960}, false},    // title bar above the top
      {{100, 100, 100, 100}, false},    // smaller than the minimum
  };
  for (const Case& c : cases) {
    // The minimum size is 180 x 320. A window at x -450 with width 540 still shows 90 columns,
    // which is enough; one at y 1070 shows only 10 rows above the bottom at 1080, which is not.
    EXPECT_EQ(engine::PlacementUsable({c.window, false}, displays, 180, 320), c.usable)
        << c.window.x << "," << c.window.y << " " << c.window.width << "x" << c.window.height;
  }
}

}  // namespace
