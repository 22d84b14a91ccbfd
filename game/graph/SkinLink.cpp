#include "game/graph/SkinLink.h"

namespace Timeline3 {

void SkinLink::DrawShape(const LinkShape& shape) {
  const float t = _lineThickness;
  for (const LinkPiece& piece : shape.pieces) {
    switch (piece.direction) {
      case PieceDirection::Horizontal: DoDrawLine({t, piece.length}, piece.position, 90); break;
      case PieceDirection::Vertical: DoDrawLine({t, piece.length}, piece.position); break;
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
    if (engine::Node* joint = jointPieces[i].Get(); joint && !shown[i]) joint->SetActive(false);
  }
  for (const LinkCorner& corner : shape.corners) DoDrawJoint(corner.index, corner.position);
}

void SkinLink::DoDrawJoint(int myJointIndex, engine::Vec2 position) {
  if (myJointIndex < 0 || myJointIndex >= static_cast<int>(jointPieces.size())) return;
  engine::Node* joint = jointPieces[static_cast<size_t>(myJointIndex)].Get();
  if (!joint) return;
  joint->Transform().SetAnchoredPosition(position);
  joint->SetActive(true);  // beneath the pieces it joins: the same colour, so the order does not show
}

void SkinLink::HideExtras() {
  for (const engine::NodeHandle& h : jointPieces) {
    if (engine::Node* joint = h.Get()) joint->SetActive(false);
  }
}

}  // namespace Timeline3
