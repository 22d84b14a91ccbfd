/*
 * Colour arithmetic on float channels, plus a parser that turns hex text into such a colour or
 * into an error quoting the text.
 */
#include "artgen/Color.h"

#include <algorithm>
#include <string>

#include "engine/platform/HexColor.h"

namespace artgen {

Color Color::Mix(const Color& other, float t) const {
  return {r + (other.r - r) * t, g + (other.g - g) * t, b + (other.b - b) * t, a + (other.a - a) * t};
}

// An amount of -0.4 scales red 0.8 by 0.6 to 0.48; 1 gives white, -1 gives black.
Color Color::Shade(float amount) const {
  if (amount >= 0) {
    return {r + (1 - r) * amount, g + (1 - g) * amount, b + (1 - b) * amount, a};
  }
  const float k = 1 + amount;
  return {r * k, g * k, b * k, a};
}

engine::Result<Color> ParseColor(std::string_view text) {
  const std::optional<engine::Color> bytes = engine::ParseHexColor(text);
  if (!bytes) return engine::Error{"colour \"" + std::string(text) + "\" is not #RRGGBB or #RRGGBBAA"};
  return Color{bytes->r / 255.0f, bytes->g / 255.0f, bytes->b / 255.0f, bytes->a / 255.0f};
}

}  // namespace artgen
