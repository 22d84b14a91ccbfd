/*
 * Draws each piece of a computed shape as one bar, swapping width and height for vertical pieces;
 * only turned pieces pass an angle, so the others are drawn with rotation 0.
 */
#include "game/graph/Link.h"

namespace Timeline3 {

void Link::DrawShape(const LinkShape& shape) {
  const float t = _lineThickness;
  for (const LinkPiece& piece : shape.pieces) {
    switch (piece.direction) {
      case PieceDirection::Horizontal: DoDrawLine({piece.length, t}, piece.position); break;
      case PieceDirection::Vertical: DoDrawLine({t, piece.length}, piece.position); break;
      case PieceDirection::Turned: DoDrawLine({piece.length, t}, piece.position, piece.angle); break;
    }
  }
}

}  // namespace Timeline3
