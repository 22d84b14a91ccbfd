#pragma once
// Colours of the art generator: straight (not premultiplied) RGBA in 0..1.
#include <string_view>

#include "engine/core/Result.h"

namespace artgen {

struct Color {
  float r = 0, g = 0, b = 0, a = 1;

  Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  // Mixes towards `other` by t (0 = this, 1 = other), alpha included.
  Color Mix(const Color& other, float t) const;
  // Lighter (amount > 0) or darker (amount < 0), keeping the hue.
  Color Shade(float amount) const;
};

// "#RRGGBB" or "#RRGGBBAA".
engine::Result<Color> ParseColor(std::string_view text);

}  // namespace artgen
