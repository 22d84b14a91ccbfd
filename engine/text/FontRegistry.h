#pragma once
// The game's font names, resolved through the manifest to installed faces. A name the manifest
// lacks, or whose pattern finds no installed font, falls back to the default font with one
// logged warning per name. Resolution is lazy: a name is looked up in fontconfig when first used.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/text/FontCache.h"
#include "engine/text/FontManifest.h"

namespace engine::text {

using FontId = int;

struct ResolvedFont {
  std::string name;    // the manifest name it resolved to (the default's, after a fallback)
  FaceId regular = -1;
  FaceId bold = -1;    // -1: synthetic bold
  std::string script;  // ISO 15924 tag
  std::vector<FontId> fallbacks;  // the font's own fallbacks, in order
};

class FontRegistry {
 public:
  FontRegistry(FontManifest manifest, FontCache& cache);

  // The font for a game name; never fails (the default, or fontconfig's sans-serif at worst).
  FontId Resolve(const std::string& name);
  const ResolvedFont& Font(FontId id) const { return fonts_[static_cast<size_t>(id)]; }

  // The fallback fonts for a character of a script (ISO 15924 tag): the script's list, then
  // every other list, then the default font.
  const std::vector<FontId>& ScriptFallbacks(const std::string& script);

  const FontManifest& Manifest() const { return manifest_; }

 private:
  FontId ResolveEntry(const std::string& name, int depth);
  FontId LastResort();

  FontManifest manifest_;
  FontCache& cache_;
  std::vector<ResolvedFont> fonts_;
  std::unordered_map<std::string, FontId> byName_;  // asked-for name -> font
  std::unordered_map<std::string, std::vector<FontId>> scriptFallbacks_;
  FontId lastResort_ = -1;
};

}  // namespace engine::text
