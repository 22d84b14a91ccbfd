#pragma once
// The arithmetic of the route graph's layout: the canvas size of a grid of columns and the place
// of a node's cell. Positions are relative to the centre of the canvas (y up). Spacing always
// uses the unit cell, not the individual box sizes.
#include "engine/node/Geometry.h"
#include "game/graph/Configuration.h"

namespace Timeline3 {

// The canvas of `columns` columns whose largest holds `largestColumn` nodes.
engine::Vec2 GraphCanvasSize(const Configuration& config, int columns, int largestColumn);

// The cell of node i (from 0) of the n nodes of column k (from 0) for the view alignment Top,
// Center or Bottom, on a canvas of the given size. (Top ignores n; the per-node alignment is
// applied by the caller, on the running position of a column.)
engine::Vec2 GraphCellPosition(const Configuration& config, Align viewAlign, engine::Vec2 canvas, int k, int i,
                               int n);

// How far the per-node alignment moves the running position of a column across it: Left 0,
// Center a third of the inner canvas, Right two thirds (y down when horizontal, x right when
// vertical).
engine::Vec2 GraphNodeAlignShift(const Configuration& config, Align nodeAlign, engine::Vec2 canvas);

}  // namespace Timeline3
