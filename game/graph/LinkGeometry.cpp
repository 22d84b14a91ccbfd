/*
 * Works in two stages: the facts of two boxes and the configuration become link ends, and the ends
 * become pieces placed relative to the midpoint between them. Ports and lanes travel as an index
 * plus a margin and are placed at (index + 1) * margin, so a mode with a single central port is
 * simply index 0 with half the edge as margin. The object's position and its pieces therefore
 * belong together and must be applied together.
 */
#include "game/graph/LinkGeometry.h"

#include <cmath>

#include "game/graph/LinkLanes.h"

namespace Timeline3 {
namespace {

constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kSkinCap = 20;

// Uses the same tolerance as the lane planner, so rounding noise does not create a bend here
// either.
bool Level(float a, float b) { return std::fabs(a - b) <= kLevelTolerance; }

engine::Vec2 Midpoint(engine::Vec2 a, engine::Vec2 b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

}  // namespace

LinkEnds ComputeLinkEnds(const LinkBox& parent, const LinkBox& child, int parentLinkIndex, int linkOrderIndex,
                         float linkOrderMargin, const Configuration& config) {
  const int n = parent.childCount;
  const int p = child.parentCount;
  int k = child.inputLinkIndex;
  const float o = config.OffsetPointPos;
  LinkEnds ends;
  float parentCross = 0, childCross = 0;
  // A positive OffsetPointPos moves both ends inwards, into their own boxes, on either axis.
  if (config.IsHorizon) {
    ends.start = parent.linkPoints[1] + engine::Vec2{-o, 0};
    ends.end = child.linkPoints[3] + engine::Vec2{o, 0};
    parentCross = parent.size.y;
    childCross = child.size.y;
  } else {
    ends.start = parent.linkPoints[2] + engine::Vec2{0, o};
    ends.end = child.linkPoints[0] + engine::Vec2{0, -o};
    parentCross = parent.size.x;
    childCross = child.size.x;
  }
  if (config.LinkLineType == LinkLineType::Straight && config.EndPointPosType == EndPointPosType::Center) {
    // The centre replaces the edge point outright, so OffsetPointPos has no effect on this end.
    ends.end = child.center;
  }
  // The offset is measured from the child's centre, positive towards the top. An edge of 300 with
  // 2 parents gives a margin of 100, so k = 0 lies at +50 and k = 1 at -50.
  float inputMargin = childCross / static_cast<float>(p + 1);
  float inputOffset = childCross / 2 - inputMargin * static_cast<float>(k + 1);
  float parentMargin = 0;
  if (config.IsParentMuliPort) {
    parentMargin = parentCross / static_cast<float>(n + 1);
    if (!config.IsChildMuliPort) {
      k = 0;
      inputOffset = 0;
      inputMargin = childCross / 2;
    }
  } else {
    // One shared exit port: with an edge of 300, (0 + 1) * 150 is its centre. The caller's index
    // must be dropped, or later children would leave beyond it.
    parentMargin = parentCross / 2;
    parentLinkIndex = 0;
    // With single ports on both sides the planned lanes are dropped too, and each link bends at
    // half the unit margin from its start.
    if (!config.IsChildMuliPort) {
      linkOrderIndex = 0;
      linkOrderMargin = (config.IsHorizon ? config.UnitMarginWidth : config.UnitMarginHeight) / 2;
      k = 0;
      inputOffset = 0;
      inputMargin = childCross / 2;
    }
  }
  ends.parentLinkIndex = parentLinkIndex;
  ends.parentLinkMargin = parentMargin;
  ends.childLinkIndex = linkOrderIndex;
  ends.childLinkMargin = linkOrderMargin;
  ends.inputOffset = inputOffset;
  ends.inputLinkIndex = k;
  ends.inputLinkMargin = inputMargin;
  ends.parentIsOneAndChildIsOne = n == 1 && p == 1;
  return ends;
}

float LinkAngle(engine::Vec2 start, engine::Vec2 end) {
  return std::atan2(end.y - start.y, end.x - start.x) * kDegreesPerRadian;
}

LinkShape StraightLinkShape(const LinkEnds& ends, bool horizontal, bool skinned) {
  engine::Vec2 start = ends.start;
  const engine::Vec2 end = ends.end;
  // The start moves before midpoint and length are taken, so the far end stays put. A level link
  // from x = 0 to 100 becomes a piece of length 120 centred at 40, covering -20 to 100.
  if (skinned) {
    if (horizontal) {
      start.x -= kSkinCap;
    } else {
      start.y += kSkinCap;  // into the parent above, as the horizontal cap goes into the parent
    }
  }
  LinkShape shape;
  shape.position = Midpoint(start, end);
  shape.size = {std::fabs(end.x - start.x), std::fabs(end.y - start.y)};
  const float length = std::hypot(end.x - start.x, end.y - start.y);
  shape.pieces.push_back({{0, 0}, length, PieceDirection::Turned, LinkAngle(start, end)});
  return shape;
}

LinkShape BentLinkShape(const LinkEnds& ends, engine::Vec2 parentSize, engine::Vec2 childSize, bool horizontal) {
  const engine::Vec2 s = ends.start, e = ends.end;
  LinkShape shape;
  shape.position = Midpoint(s, e);
  shape.size = {std::fabs(e.x - s.x), std::fabs(e.y - s.y)};
  const float hx = (e.x - s.x) / 2, hy = (e.y - s.y) / 2;
  const float lane = static_cast<float>(ends.childLinkIndex + 1) * ends.childLinkMargin;
  const float pOff = static_cast<float>(ends.parentLinkIndex + 1) * ends.parentLinkMargin;
  if (horizontal) {
    const float span = std::fabs(e.x - s.x);
    // Relative to the midpoint the start lies at -hy and the end at +hy. The exit is found by
    // going up half the parent's height to its top edge and then down by pOff.
    const float py = parentSize.y / 2 - hy - pOff;
    const float cy = hy + ends.inputOffset;
    if (Level(s.y, e.y) && ends.parentIsOneAndChildIsOne) {
      shape.pieces.push_back({{0, py}, span, PieceDirection::Horizontal, 0});
      return shape;
    }
    // With span 100 and lane 30 the bend is at x = -20: the first piece is centred at -35 and
    // covers -50 to -20, the second is centred at 15 and covers -20 to 50.
    const float laneX = lane - span / 2;
    shape.pieces.push_back({{(lane - span) / 2, py}, lane, PieceDirection::Horizontal, 0});
    shape.pieces.push_back({{lane / 2, cy}, span - lane, PieceDirection::Horizontal, 0});
    shape.pieces.push_back({{laneX, (py + cy) / 2}, std::fabs(cy - py), PieceDirection::Vertical, 0});
    // When exit and entry are level the upright piece has almost no length and there is no bend to
    // cover, so no corners are added.
    if (!Level(py, cy)) {
      const bool rising = py < cy;
      shape.corners.push_back({rising ? 0 : 2, {laneX, py}});
      shape.corners.push_back({rising ? 3 : 1, {laneX, cy}});
    }
    return shape;
  }
  const float span = std::fabs(e.y - s.y);
  const float px = pOff - parentSize.x / 2 - hx;
  // Counted from the child's left edge instead of using inputOffset, whose sign runs the other
  // way: for an edge of 300 and margin 100, k = 0 belongs at -50 here, while inputOffset is +50.
  const float cx = hx + static_cast<float>(ends.inputLinkIndex + 1) * ends.inputLinkMargin - childSize.x / 2;
  if (Level(s.x, e.x) && ends.parentIsOneAndChildIsOne) {
    shape.pieces.push_back({{px, 0}, span, PieceDirection::Vertical, 0});
    return shape;
  }
  // With y up, the parent's end is at +span / 2 and the lane is measured downwards: span 100 and
  // lane 30 put the crossbar at y = 20.
  const float laneY = span / 2 - lane;
  shape.pieces.push_back({{px, (span - lane) / 2}, lane, PieceDirection::Vertical, 0});
  shape.pieces.push_back({{cx, -lane / 2}, span - lane, PieceDirection::Vertical, 0});
  shape.pieces.push_back({{(px + cx) / 2, laneY}, std::fabs(cx - px), PieceDirection::Horizontal, 0});
  if (!Level(px, cx)) {
    const bool rightwards = px < cx;
    shape.corners.push_back({rightwards ? 1 : 0, {px, laneY}});
    shape.corners.push_back({rightwards ? 2 : 3, {cx, laneY}});
  }
  return shape;
}

}  // namespace Timeline3
