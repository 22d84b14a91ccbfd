/*
 * Draws a link's shape as line strips plus corner pieces, and keeps the shown state of the corners
 * between drawings. DrawShape hides the corners the new shape lacks, then DoDrawJoint places and
 * shows the others; both go through ShowJoint, the one place here that switches a corner's node
 * and its record together.
 */
#include "game/graph/SkinLink.h"

namespace Timeline3 {

void SkinLink::DrawShape(const LinkShape& shape) {
  const float t = _lineThickness;
  for (const LinkPiece& piece : shape.pieces) {
    switch (piece.direction) {
      case PieceDirection::Horizontal: DoDrawLine({t, piece.length}, piece.position, 90); break;
      case PieceDirection::Vertical: DoDrawLine({t, piece.length}, piece.position); break;
      // An angle of 0 gives 90, the same turn as a horizontal piece.
      case PieceDirection::Turned: DoDrawLine({t, piece.length}, piece.position, piece.angle + 90); break;
    }
  }
  // Each corner piece changes its shown state only when it must (a redraw of the same link
  // toggles nothing).
  std::array<bool, 4> shown{};
  for (const LinkCorner& corner : shape.corners) {
    if (corner.index >= 0 && corner.index < static_cast<int>(shown.size())) shown[static_cast<size_t>(corner.index)] = true;
  }
  for (size_t i = 0; i < jointPieces.size(); ++i) {
    if (!shown[i]) ShowJoint(i, false);
  }
  for (const LinkCorner& corner : shape.corners) DoDrawJoint(corner.index, corner.position);
}

void SkinLink::DoDrawJoint(int myJointIndex, engine::Vec2 position) {
  if (myJointIndex < 0 || myJointIndex >= static_cast<int>(jointPieces.size())) return;
  engine::Node* joint = jointPieces[static_cast<size_t>(myJointIndex)].Get();
  if (!joint) return;
  joint->Transform().SetAnchoredPosition(position);
  ShowJoint(static_cast<size_t>(myJointIndex), true);  // beneath the pieces it joins: the same colour, so the order does not show
}

void SkinLink::ShowJoint(size_t index, bool shown) {
  if (jointShown_[index] == shown) return;
  engine::Node* joint = jointPieces[index].Get();
  // With no node the record stays unchanged, so a later call tries again.
  if (!joint) return;
  joint->SetActive(shown);
  jointShown_[index] = shown;
  const bool any = jointShown_[0] || jointShown_[1] || jointShown_[2] || jointShown_[3];
  // The layer follows its corners: it is switched off with the last one.
  if (engine::Node* layer = jointLayer.Get()) layer->SetActive(any);
}

void SkinLink::HideExtras() {
  for (size_t i = 0; i < jointPieces.size(); ++i) ShowJoint(i, false);
}

}  // namespace Timeline3
