/*
 * Builds the one text system the text tests share and splits a layout into the strings of its
 * lines.
 */
#include "TextTestSupport.h"

#include <gtest/gtest.h>

#include "engine/text/TextLayouter.h"

namespace velm_test {

engine::text::TextSystem& ShippedTextSystem() {
  static engine::text::TextSystem system;
  // Runs on the first call only, so a failed load is reported in the test that made it; later
  // callers get the system as it stands.
  static const bool loaded = [] {
    const auto status = system.LoadManifest(BuildManifestPath());
    EXPECT_TRUE(status.Ok()) << (status.Ok() ? "" : status.ErrorMessage());
    return status.Ok();
  }();
  (void)loaded;
  return system;
}

std::vector<std::string> LineTexts(engine::text::TextSystem& system, const std::string& text,
                                   const engine::text::TextStyle& style, float width) {
  const auto layout = system.Layout(text, style, width);
  std::vector<std::string> lines;
  for (const auto& line : layout->lines) lines.push_back(layout->plain.substr(line.begin, line.end - line.begin));
  return lines;
}

}  // namespace velm_test
