#pragma once
// The size that makes a picture of w x h cover a square of side `side`: the shorter side equals
// the square's and the longer one overflows (the square clips it). Nothing for a picture or a
// square without size, which keeps the size it had.
#include <optional>

#include "engine/node/Geometry.h"

namespace vantor::ui {

inline std::optional<engine::Vec2> CoverFitSize(float w, float h, float side) {
  if (!(w > 0) || !(h > 0) || !(side > 0)) return std::nullopt;
  if (w >= h) return engine::Vec2{w * side / h, side};
  return engine::Vec2{side, h * side / w};
}

}  // namespace vantor::ui
