#pragma once
// The font manifest: the game's font names mapped to fontconfig patterns of installed fonts.
//
//   { "version": 1, "default": "NotoSansKR-Medium",
//     "fonts": { "NotoSansKR-Medium": { "pattern": "Noto Sans CJK KR:style=Medium", "face": 1,
//                                       "script": "Hang", "bold": "Noto Sans CJK KR:style=Bold",
//                                       "fallbacks": ["NotoSans-Regular"] }, ... },
//     "fallbacks": { "Latn": ["NotoSans-Regular"], "Thai": [...], ... } }
//
// "face" (the face in a font collection) and "bold" (a real bold face for <b>), "fallbacks" (the
// font's own fallback fonts, tried first) are optional. The top-level "fallbacks" lists fonts per
// ISO 15924 script, tried for characters the font itself lacks.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"

namespace engine::text {

struct FontManifestEntry {
  std::string pattern;              // fontconfig pattern, "Family:style=Style"
  std::optional<int> face;          // face index inside a collection; fontconfig's answer if absent
  std::string script;               // ISO 15924 tag, four letters
  std::string boldPattern;          // empty: <b> is drawn as synthetic bold
  std::vector<std::string> fallbacks;
};

struct FontManifest {
  std::string defaultFont;
  std::map<std::string, FontManifestEntry> fonts;
  // Script tag -> font names, in the order they are tried.
  std::map<std::string, std::vector<std::string>> scriptFallbacks;

  // Parses a manifest; `where` names the source in error messages (a path).
  static Result<FontManifest> Parse(std::string_view json, const std::string& where);
  static Result<FontManifest> Load(const std::string& path);

  // A manifest for when none can be read: every name resolves to fontconfig's sans-serif.
  static FontManifest BuiltIn();
};

}  // namespace engine::text
