#pragma once
// Flat one-colour pictograms (star, heart, key, lock, tab icons ...) as shapes, so medals, archive
// items, badges and UI icons share one drawing of each.
#include <optional>
#include <string_view>
#include <vector>

#include "artgen/Shape.h"

namespace artgen {

// The glyph `name` centred on (cx, cy), fitting a square of half size s; nothing for an unknown name.
std::optional<Shape> Glyph(std::string_view name, float cx, float cy, float s);

// Every glyph name, for the docs and the tests.
const std::vector<std::string_view>& GlyphNames();

}  // namespace artgen
