#include "artgen/Color.h"

#include <algorithm>
#include <string>

namespace artgen {

Color Color::Mix(const Color& other, float t) const {
  return {r + (other.r - r) * t, g + (other.g - g) * t, b + (other.b - b) * t, a + (other.a - a) * t};
}

Color Color::Shade(float amount) const {
  if (amount >= 0) {
    return {r + (1 - r) * amount, g + (1 - g) * amount, b + (1 - b) * amount, a};
  }
  const float k = 1 + amount;
  return {r * k, g * k, b * k, a};
}

static int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

engine::Result<Color> ParseColor(std::string_view text) {
  if (text.size() != 7 && text.size() != 9) {
    return engine::Error{"colour \"" + std::string(text) + "\" is not #RRGGBB or #RRGGBBAA"};
  }
  if (text[0] != '#') return engine::Error{"colour \"" + std::string(text) + "\" does not start with #"};
  float parts[4] = {1, 1, 1, 1};
  for (size_t i = 1, k = 0; i < text.size(); i += 2, ++k) {
    const int hi = HexDigit(text[i]);
    const int lo = HexDigit(text[i + 1]);
    if (hi < 0 || lo < 0) return engine::Error{"colour \"" + std::string(text) + "\" has a non-hex digit"};
    parts[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return Color{parts[0], parts[1], parts[2], parts[3]};
}

}  // namespace artgen
