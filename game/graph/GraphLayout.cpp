/*
 * Computes the canvas size and the box places of the route graph from the configuration and plain
 * counts. Positions are measured from the canvas centre with y upwards. The size from
 * GraphCanvasSize is what the other two functions expect as their canvas.
 */
#include "game/graph/GraphLayout.h"

namespace Timeline3 {

engine::Vec2 GraphCanvasSize(const Configuration& c, int columns, int largestColumn) {
  const float cx = static_cast<float>(c.IsHorizon ? columns : largestColumn);
  const float cy = static_cast<float>(c.IsHorizon ? largestColumn : columns);
  // Without cells the gap term would be negative, (0 - 1) times the gap.
  if (cx <= 0 || cy <= 0) return {0, 0};
  // With the default configuration, 3 columns and a largest column of 2 give 1400 x 900.
  return {c.UnitWidth * cx + c.UnitMarginWidth * (cx - 1) + 2 * c.CanvasMarginWidth,
          c.UnitHeight * cy + c.UnitMarginHeight * (cy - 1) + 2 * c.CanvasMarginHeight};
}

// Places box i of the n boxes in column k. On a 1400 x 900 canvas with the defaults, columns 0, 1
// and 2 lie at x -550, 0 and 550.
engine::Vec2 GraphCellPosition(const Configuration& c, Align viewAlign, engine::Vec2 canvas, int k, int i, int n) {
  const float stepX = c.UnitWidth + c.UnitMarginWidth;
  const float stepY = c.UnitHeight + c.UnitMarginHeight;
  const float left = c.CanvasMarginWidth + c.UnitWidth / 2 - canvas.x / 2;
  const float right = canvas.x / 2 - c.UnitWidth / 2 - c.CanvasMarginWidth;
  const float top = canvas.y / 2 - c.UnitHeight / 2 - c.CanvasMarginHeight;
  const float bottom = c.CanvasMarginHeight + c.UnitHeight / 2 - canvas.y / 2;
  const float fk = static_cast<float>(k), fi = static_cast<float>(i), spread = static_cast<float>(n - 1);
  if (c.IsHorizon) {
    const float x = left + fk * stepX;
    switch (viewAlign) {
      case Align::Center: return {x, spread * stepY / 2 - fi * stepY};
      case Align::Bottom: return {x, bottom + spread * stepY - fi * stepY};
      default: return {x, top - fi * stepY};
    }
  }
  // Columns now run downwards, so Top packs the boxes to the left and Bottom to the right.
  const float y = top - fk * stepY;
  switch (viewAlign) {
    case Align::Center: return {-spread * stepX / 2 + fi * stepX, y};
    case Align::Bottom: return {right - spread * stepX + fi * stepX, y};
    default: return {left + fi * stepX, y};
  }
}

engine::Vec2 GraphNodeAlignShift(const Configuration& c, Align nodeAlign, engine::Vec2 canvas) {
  // Counts thirds of the canvas inside its margins: at a height of 900, Center shifts 300 down and
  // Right 600.
  const float thirds = nodeAlign == Align::Center ? 1.0f : nodeAlign == Align::Right ? 2.0f : 0.0f;
  if (c.IsHorizon) return {0, -thirds * (canvas.y - 2 * c.CanvasMarginHeight) / 3};
  return {thirds * (canvas.x - 2 * c.CanvasMarginWidth) / 3, 0};
}

}  // namespace Timeline3
