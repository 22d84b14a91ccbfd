#pragma once
// The skinned link: every piece is the line template drawn as a vertical strip (its width is the
// line thickness), turned by 90 degrees for horizontal pieces and by the angle plus 90 for a
// straight link; a bent link shows corner pieces at its two bends. The four corner pieces are
// made by the link template in a layer beneath the pieces, hidden until placed.
#include <array>

#include "engine/node/Node.h"
#include "game/graph/LinkBase.h"

namespace Timeline3 {

class SkinLink : public LinkBase {
 public:
  // Set by the link template: corner 0 joins left and top, 1 top and right, 2 left and bottom,
  // 3 right and bottom.
  std::array<engine::NodeHandle, 4> jointPieces;
  // Their parent, a child of the link object stretched over it: active while any corner shows.
  engine::NodeHandle jointLayer;

  void DoDrawJoint(int myJointIndex, engine::Vec2 position);

 protected:
  void DrawShape(const LinkShape& shape) override;
  bool Skinned() const override { return true; }
  void HideExtras() override;

 private:
  void ShowJoint(size_t index, bool shown);
  // Whether each corner piece is shown, as last set: a redraw that keeps a corner's state does
  // not touch its node (thousands of links, mostly without corners, redrawn at once).
  std::array<bool, 4> jointShown_{};
};

}  // namespace Timeline3
