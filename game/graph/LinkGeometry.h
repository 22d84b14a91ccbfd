#pragma once
// Where a link of the route graph runs: its two ends and ports, then its pieces. Pure arithmetic,
// shared by both kinds of link object (Link draws plain bars; SkinLink draws strips and corners).
//
// Ports spread the links of one box along its edge: a parent with n children sends link j out at
// (j + 1) / (n + 1) of its edge, a child with p parents takes its k-th link in at (k + 1) / (p + 1),
// both counted from the top edge (horizontal) or the left edge (vertical).
#include <array>
#include <cassert>
#include <cstddef>

#include "engine/node/Geometry.h"
#include "game/graph/Configuration.h"

namespace Timeline3 {

// What a link needs to know of a box.
struct LinkBox {
  std::array<engine::Vec2, 4> linkPoints;  // top, right, bottom, left edge centres
  engine::Vec2 center;                     // the box's anchored position
  engine::Vec2 size;
  int childCount = 0;       // links that leave it
  int parentCount = 0;      // links that enter it
  int inputLinkIndex = 0;   // links already drawn into it
};

// The ends and ports of one link (what both link kinds' DoInit receive).
struct LinkEnds {
  engine::Vec2 start;
  engine::Vec2 end;
  int parentLinkIndex = 0;
  float parentLinkMargin = 0;
  int childLinkIndex = 0;     // the lane order
  float childLinkMargin = 0;  // the lane margin
  float inputOffset = 0;
  int inputLinkIndex = 0;
  float inputLinkMargin = 0;
  bool parentIsOneAndChildIsOne = false;
};

LinkEnds ComputeLinkEnds(const LinkBox& parent, const LinkBox& child, int parentLinkIndex, int linkOrderIndex,
                         float linkOrderMargin, const Configuration& config);

enum class PieceDirection { Horizontal, Vertical, Turned };

// One line piece, relative to the link object's position.
struct LinkPiece {
  engine::Vec2 position;
  float length = 0;
  PieceDirection direction = PieceDirection::Horizontal;
  float angle = 0;  // degrees, Turned pieces only (atan2 of the link's direction)
};

// A corner piece at a bend: 0 joins left and top, 1 top and right, 2 left and bottom, 3 right
// and bottom.
struct LinkCorner {
  int index = 0;
  engine::Vec2 position;
};

// A list of at most N items kept inside its owner: a link has at most three pieces and two
// corners, and a redraw of thousands of links then allocates nothing.
template <typename T, size_t N>
class InlineList {
 public:
  void push_back(const T& item) {
    assert(size_ < N);
    items_[size_++] = item;
  }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const T& operator[](size_t i) const { return items_[i]; }
  const T* begin() const { return items_.data(); }
  const T* end() const { return items_.data() + size_; }

 private:
  std::array<T, N> items_{};
  size_t size_ = 0;
};

struct LinkShape {
  engine::Vec2 position;  // of the link object, relative to the view's centre
  engine::Vec2 size;
  InlineList<LinkPiece, 3> pieces;
  InlineList<LinkCorner, 2> corners;
};

// atan2(end - start) in degrees.
float LinkAngle(engine::Vec2 start, engine::Vec2 end);

// A straight link: one turned piece from start to end. `skinned` moves the start 20 units into
// the parent box along the main axis (the strip's cap hides beneath the box).
LinkShape StraightLinkShape(const LinkEnds& ends, bool horizontal, bool skinned);

// A bent link: out of the parent, along its lane, into the child (one piece when parent and
// child face each other one to one); corners at the two bends.
LinkShape BentLinkShape(const LinkEnds& ends, engine::Vec2 parentSize, engine::Vec2 childSize, bool horizontal);

}  // namespace Timeline3
