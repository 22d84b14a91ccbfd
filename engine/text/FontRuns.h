#pragma once
// Splits styled text into runs that one font shapes in one script. A character the span's font
// lacks goes to a fallback font that has it (the font's own fallbacks, then the fallbacks of the
// character's script): Latin letters and digits inside Thai, CJK inside Latin, and so on.
// Spaces, punctuation and marks stay in the run they follow when its font has them.
#include <string>
#include <vector>

#include "engine/text/FontRegistry.h"
#include "engine/text/RichText.h"

namespace engine::text {

struct TextRun {
  size_t begin = 0;  // byte offsets into the plain text
  size_t end = 0;
  FontId font = -1;
  FaceId face = -1;
  bool syntheticBold = false;
  float size = 0;  // canvas units
  Color color;
  char script[5] = "Latn";  // ISO 15924 tag handed to the shaper
};

std::vector<TextRun> SplitIntoRuns(const RichText& text, FontId primary, FontRegistry& fonts, FontCache& cache);

// The ISO 15924 tag of a character's script ("Latn", "Thai", "Hang", "Hani" for all of Han,
// Hiragana and Katakana); empty for characters common to all scripts (digits, spaces, marks).
std::string ScriptOf(char32_t codePoint);

}  // namespace engine::text
