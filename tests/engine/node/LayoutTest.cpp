// Anchored layout: one table of placements, the cache following changes, and scale.
#include <gtest/gtest.h>

#include "engine/node/Node.h"
#include "engine/node/RectTransform.h"

namespace engine {

// Printed by the test framework when a comparison fails.
void PrintTo(const Rect& r, std::ostream* os) {
  *os << "{" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << "}";
}

namespace {

struct Case {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
  Rect expected;  // in a parent of 1000 x 2000
};

TEST(Layout, ComputeRectPlacesByAnchorsPivotPositionAndSizeDelta) {
  const Rect parent{0, 0, 1000, 2000};
  const Case cases[] = {
      {"centred fixed size", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {450, 975, 100, 50}},
      {"centred, moved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, -20}, {100, 50}, {460, 955, 100, 50}},
      {"stretch fills", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 1000, 2000}},
      {"stretch with inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -100}, {20, 50, 960, 1900}},
      {"top-left corner, pivot top-left", {0, 1}, {0, 1}, {0, 1}, {30, -40}, {200, 100}, {30, 1860, 200, 100}},
      {"top edge stretch (a list cell)", {0, 1}, {1, 1}, {0.5f, 1}, {0, -300}, {0, 120}, {0, 1580, 1000, 120}},
      {"above the top edge (a hidden banner)", {0, 1}, {1, 1}, {0.5f, 0}, {0, 0}, {0, 150}, {0, 2000, 1000, 150}},
      {"bottom-right, pivot bottom-right", {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {100, 100}, {890, 10, 100, 100}},
      {"half-width split", {0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {500, 0, 500, 2000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ComputeRect(parent, c.anchorMin, c.anchorMax, c.pivot, c.position, c.sizeDelta), c.expected);
  }
}

TEST(Layout, NodesFollowTheirParentsAndTheCacheFollowsChanges) {
  Node root("root");
  root.Transform().SetAnchors({0, 0}, {0, 0});
  root.Transform().SetPivot({0, 0});
  root.Transform().SetSizeDelta({1080, 1920});
  Node& panel = root.CreateChild("panel");
  panel.Transform().SetStretch();
  panel.Transform().SetSizeDelta({-80, -80});
  Node& label = panel.CreateChild("label");
  label.Transform().SetAnchors({0, 1}, {1, 1});
  label.Transform().SetPivot({0.5f, 1});
  label.Transform().SetSizeDelta({0, 100});

  EXPECT_EQ(label.Transform().WorldRect(), (Rect{40, 1780, 1000, 100}));
  // Changing the parent moves the child (the child's cache is invalidated with it).
  panel.Transform().SetSizeDelta({-280, -80});
  EXPECT_EQ(label.Transform().WorldRect(), (Rect{140, 1780, 800, 100}));
  // Scale about the pivot scales the subtree.
  panel.Transform().SetLocalScale({0.5f, 0.5f});
  const Rect scaled = label.Transform().WorldRect();
  EXPECT_FLOAT_EQ(scaled.width, 400);
  EXPECT_FLOAT_EQ(scaled.height, 50);
  EXPECT_FLOAT_EQ(scaled.x, 340);              // panel centre 540 - 400/2
  EXPECT_FLOAT_EQ(scaled.YMax(), 960 + (1880 - 960) * 0.5f);  // the label top, pulled to the pivot
  // SetSizeWithCurrentAnchors keeps the anchors and reaches the asked size.
  label.Transform().SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
  EXPECT_FLOAT_EQ(label.Transform().Size().x, 300);
  EXPECT_EQ(label.Transform().AnchorMin(), (Vec2{0, 1}));
}

}  // namespace
}  // namespace engine
