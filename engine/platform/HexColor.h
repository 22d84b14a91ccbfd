#pragma once
// Colours written as text: "#RRGGBB" or "#RRGGBBAA" (hex digits in either case; alpha 255 when
// left out). Rich text, fade presets and the art generator all read them this way.
#include <optional>
#include <string_view>

#include "engine/platform/RenderDevice.h"

namespace engine {

// The colour, or none when the text has another shape.
std::optional<Color> ParseHexColor(std::string_view text);

}  // namespace engine
