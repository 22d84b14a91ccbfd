// The lanes and ports of links, computed without boxes.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/graph/LinkGeometry.h"
#include "game/graph/LinkLanes.h"

namespace {

using Timeline3::ColumnLink;
using Timeline3::LaneOrder;

TEST(LinkLanesTest, TwoAscendingOneDescendingOneLevel) {
  // Horizontal, a gap of 200: the ascending links and the level one share the rising group
  // (level, second child: A becomes 3), the descending one has its own.
  const std::vector<ColumnLink> links = {
      {0, 2, 0, 100},    // ascending
      {1, 2, 0, 0},      // level, second child of a parent of two
      {0, 2, -50, 50},   // ascending
      {1, 2, -50, -90},  // descending
  };
  const std::vector<LaneOrder> orders = Timeline3::PlanColumnLanes(links, /*horizontal=*/true, 200);
  ASSERT_EQ(orders.size(), 4u);
  EXPECT_EQ(orders[0].order, 0);
  EXPECT_FLOAT_EQ(orders[0].margin, 50);  // 200 / (3 + 1)
  EXPECT_EQ(orders[1].order, 1);
  EXPECT_FLOAT_EQ(orders[1].margin, 50);
  EXPECT_EQ(orders[2].order, 2);
  EXPECT_EQ(orders[3].order, 0);
  EXPECT_FLOAT_EQ(orders[3].margin, 100);  // 200 / (1 + 1)
  // Vertical: the rising counter starts at the top of its group and falls.
  const std::vector<LaneOrder> vertical = Timeline3::PlanColumnLanes(links, false, 200);
  EXPECT_EQ(vertical[0].order, 1);  // A = 2 (the level one joins B): t starts at 1
  EXPECT_FLOAT_EQ(vertical[0].margin, 200.0f / 3);
  EXPECT_EQ(vertical[2].order, 0);
  EXPECT_EQ(vertical[1].order, 0);  // level, other child: on r, which rises from 0
  EXPECT_EQ(vertical[3].order, 1);
}

TEST(LinkLanesTest, LevelWithinToleranceAndAloneTakesTheMiddle) {
  // One level link, nothing else: lane 0 with no remembered margin yet.
  const std::vector<LaneOrder> orders = Timeline3::PlanColumnLanes({{0, 1, 10, 10.004f}}, true, 200);
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_EQ(orders[0].order, 0);
  EXPECT_EQ(orders[0].margin, 0);
}

Timeline3::LinkBox Box(engine::Vec2 center, engine::Vec2 size, int children, int parents, int drawnIn) {
  Timeline3::LinkBox box;
  box.center = center;
  box.size = size;
  box.linkPoints = {engine::Vec2{center.x, center.y + size.y / 2}, engine::Vec2{center.x + size.x / 2, center.y},
                    engine::Vec2{center.x, center.y - size.y / 2}, engine::Vec2{center.x - size.x / 2, center.y}};
  box.childCount = children;
  box.parentCount = parents;
  box.inputLinkIndex = drawnIn;
  return box;
}

TEST(LinkLanesTest, ThreeParentsEnterAtQuartersInDrawingOrder) {
  struct Case {
    bool horizontal;
    float expected[3];  // where each link enters, from the top edge (horizontal) or left edge
  };
  for (const Case& c : {Case{true, {100, 200, 300}}, Case{false, {100, 200, 300}}}) {
    Timeline3::Configuration config;
    config.IsHorizon = c.horizontal;
    for (int k = 0; k < 3; ++k) {
      const auto parent = Box({-600, 0}, {400, 400}, 1, 1, 0);
      const auto child = Box(c.horizontal ? engine::Vec2{0, 0} : engine::Vec2{0, -800}, {400, 400}, 0, 3, k);
      const auto ends = Timeline3::ComputeLinkEnds(parent, child, 0, 0, 100, config);
      const auto shape = Timeline3::BentLinkShape(ends, parent.size, child.size, c.horizontal);
      ASSERT_EQ(shape.pieces.size(), 3u);
      // The piece into the child: its cross position, relative to the child's edge.
      const auto& in = shape.pieces[1];
      const float entered = c.horizontal ? (child.center.y + child.size.y / 2) - (shape.position.y + in.position.y)
                                         : (shape.position.x + in.position.x) - (child.center.x - child.size.x / 2);
      EXPECT_FLOAT_EQ(entered, c.expected[k]) << (c.horizontal ? "horizontal" : "vertical") << " link " << k;
    }
  }
}

TEST(LinkLanesTest, StraightLinksEndAtTheChildCentre) {
  Timeline3::Configuration config;
  config.LinkLineType = Timeline3::LinkLineType::Straight;
  config.EndPointPosType = Timeline3::EndPointPosType::Center;
  const auto parent = Box({-500, 100}, {300, 300}, 1, 1, 0);
  const auto child = Box({0, -200}, {300, 300}, 0, 1, 0);
  const auto ends = Timeline3::ComputeLinkEnds(parent, child, 0, 0, 0, config);
  EXPECT_EQ(ends.end, (engine::Vec2{0, -200}));
  const auto shape = Timeline3::StraightLinkShape(ends, true, false);
  ASSERT_EQ(shape.pieces.size(), 1u);
  EXPECT_FLOAT_EQ(shape.pieces[0].length, std::hypot(350.0f, 300.0f));
  EXPECT_FLOAT_EQ(shape.pieces[0].angle, Timeline3::LinkAngle({-350, 100}, {0, -200}));
}

TEST(LinkLanesTest, PortsOffLeaveAndEnterTheMiddleAndBendHalfway) {
  Timeline3::Configuration config;
  config.IsParentMuliPort = config.IsChildMuliPort = false;
  const auto parent = Box({-550, 0}, {300, 300}, 3, 1, 0);
  const auto child = Box({0, 300}, {300, 300}, 0, 3, 2);
  const auto ends = Timeline3::ComputeLinkEnds(parent, child, 2, 1, 40, config);
  const auto shape = Timeline3::BentLinkShape(ends, parent.size, child.size, true);
  ASSERT_EQ(shape.pieces.size(), 3u);
  EXPECT_FLOAT_EQ(shape.position.y + shape.pieces[0].position.y, 0);    // out of the parent's middle
  EXPECT_FLOAT_EQ(shape.position.y + shape.pieces[1].position.y, 300);  // into the child's middle
  EXPECT_FLOAT_EQ(shape.position.x + shape.pieces[2].position.x, -275);  // halfway across the 250 gap
}

}  // namespace
