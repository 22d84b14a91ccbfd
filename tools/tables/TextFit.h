#pragma once
// `velm-tables fit`: lays out every chat text, choice text and interface string of a story in
// every language, with the language's font, in the container the game shows it in, and reports
// the texts that overflow it (a line wider than the container), wrap into more lines than it
// allows, or hold a character no font can draw. The pseudo-language mode lengthens every text by
// about 40% with accented letters, to find fixed-size containers before a translator does.
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

#include "tools/tables/Findings.h"
#include "tools/tables/StoryData.h"

namespace tables_tool {

struct FitOptions {
  bool pseudo = false;                       // --pseudo: the pseudo language instead of the fourteen
  std::optional<std::filesystem::path> fonts;  // the font manifest (default: Fonts/manifest.json of the assets)
};

struct FitReport {
  Findings findings;
  size_t texts = 0;   // texts laid out (each text in each language counts once per container)
};

// The pseudo-language form of a text: every Latin letter accented, about 40% longer, with its
// line breaks (";", "\n"), choice separators ("/") and "{0}" kept.
std::string PseudoText(const std::string& text);

FitReport FitStory(const StoryData& story, const FitOptions& options);

// fit SRC_DIR|DATA_DIR [--json] [--pseudo] [--fonts MANIFEST]
int RunFit(const std::filesystem::path& folder, bool json, const FitOptions& options, std::ostream& out,
           std::ostream& err);

}  // namespace tables_tool
