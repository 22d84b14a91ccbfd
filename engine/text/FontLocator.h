#pragma once
// Finds the file of an installed font for a fontconfig pattern. fontconfig always answers
// something (an unknown family answers its default sans), so the family it answered is
// compared with the one asked for, and a stand-in counts as not found.
#include <optional>
#include <string>

#include "engine/core/Result.h"

namespace engine::text {

struct FontFace {
  std::string file;
  int index = 0;  // face inside a collection (.ttc)
  bool operator==(const FontFace&) const = default;
};

struct LocatedFont {
  FontFace face;
  std::string family;  // the family fontconfig answered
  std::string style;   // the style fontconfig answered
  bool styleMatches = true;  // false when a style was asked for and another one answered
};

// `face` overrides the face index fontconfig answers (collections whose faces it names alike).
Result<LocatedFont> LocateFont(const std::string& pattern, std::optional<int> face = std::nullopt);

// Starts fontconfig (reading its configuration and font cache, about 5 ms) on a thread of its
// own, so that the first LocateFont, which waits for it, finds it ready. Main thread only, as
// LocateFont is; calling it is never needed.
void StartFontLookupInBackground();

}  // namespace engine::text
