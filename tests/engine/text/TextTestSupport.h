#pragma once
// Shared set-up for the text tests: a text system reading the build's font manifest.
#include <string>
#include <vector>

#include "engine/text/TextLayout.h"

namespace velm_test {

inline std::string BuildManifestPath() { return std::string(VELM_TEST_DATA_DIR) + "/Fonts/manifest.json"; }

// A fresh text system (its own caches) with the shipped manifest loaded.
engine::text::TextSystem& ShippedTextSystem();

// The text of [begin, end) of each line of a layout.
std::vector<std::string> LineTexts(engine::text::TextSystem& system, const std::string& text,
                                   const engine::text::TextStyle& style, float width);

}  // namespace velm_test
