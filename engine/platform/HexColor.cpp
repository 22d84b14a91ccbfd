/*
 * Reads a hash sign and six or eight hex digits into a colour, refusing the whole text when one
 * character does not fit.
 */
#include "engine/platform/HexColor.h"

#include <cstdint>

namespace engine {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<Color> ParseHexColor(std::string_view text) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
  uint8_t bytes[4] = {0, 0, 0, 255};
  for (size_t i = 1; i < text.size(); i += 2) {
    const int hi = HexDigit(text[i]);
    const int lo = HexDigit(text[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    // i runs 1, 3, 5, 7, so i / 2 picks bytes 0 to 3.
    bytes[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
  }
  return Color{bytes[0], bytes[1], bytes[2], bytes[3]};
}

}  // namespace engine
