/*
 * Turns font names into ids, which are indexes into fonts_; entries are only appended, so an id
 * stays valid for the registry's life. ResolveEntry looks a name up in byName_, then in the
 * manifest, and asks LocateFont for the faces; a failure leads to the default font and from there
 * to LastResort. The outcome is kept in byName_ either way. ScriptFallbacks builds its lists from
 * the same ids and keeps them per script.
 */
#include "engine/text/FontRegistry.h"

#include "engine/core/Log.h"

namespace engine::text {

FontRegistry::FontRegistry(FontManifest manifest, FontCache& cache) : manifest_(std::move(manifest)), cache_(cache) {}

FontId FontRegistry::LastResort() {
  if (lastResort_ >= 0) return lastResort_;
  ResolvedFont font;
  font.name = "sans-serif";
  font.script = "Latn";
  auto located = LocateFont("sans-serif");
  // fontconfig answers its default for a generic name; only a system without fonts fails here.
  font.regular = cache_.Intern(located ? located.Value().face : FontFace{});
  if (!located) Log::Error("text: no font at all is installed: ", located.ErrorMessage());
  fonts_.push_back(font);
  lastResort_ = static_cast<FontId>(fonts_.size() - 1);
  return lastResort_;
}

FontId FontRegistry::ResolveEntry(const std::string& name, int depth) {
  if (auto it = byName_.find(name); it != byName_.end()) return it->second;
  const auto entry = manifest_.fonts.find(name);
  std::string problem;
  if (entry == manifest_.fonts.end()) {
    problem = "the font manifest has no font \"" + name + "\"";
  } else {
    auto located = LocateFont(entry->second.pattern, entry->second.face);
    if (located) {
      const LocatedFont& found = located.Value();
      if (!found.styleMatches) {
        Log::Warning("text: font \"", name, "\" (", entry->second.pattern, ") answers the style \"", found.style,
                     "\" of ", found.family);
      }
      ResolvedFont font;
      font.name = name;
      font.script = entry->second.script;
      font.regular = cache_.Intern(found.face);
      if (!entry->second.boldPattern.empty()) {
        auto bold = LocateFont(entry->second.boldPattern, entry->second.face);
        // A bold pattern answered in another style is dropped, leaving bold at -1, so the text
        // gets synthetic bold instead.
        if (bold && bold.Value().styleMatches) font.bold = cache_.Intern(bold.Value().face);
      }
      fonts_.push_back(font);
      const FontId id = static_cast<FontId>(fonts_.size() - 1);
      byName_[name] = id;  // before the fallbacks, so fallback cycles end here
      // With A listing B, B listing C and so on, A to D (depths 0 to 3) get their lists and E at
      // depth 4 gets none.
      if (depth < 4) {
        std::vector<FontId> fallbacks;
        for (const auto& fallback : entry->second.fallbacks) fallbacks.push_back(ResolveEntry(fallback, depth + 1));
        // The entry is indexed again here because the calls above may have grown fonts_ and moved
        // its elements.
        fonts_[static_cast<size_t>(id)].fallbacks = std::move(fallbacks);
      }
      return id;
    }
    problem = "font \"" + name + "\" (" + entry->second.pattern + ") cannot be found: " + located.ErrorMessage();
  }

  FontId fallback;
  // Comparing with the default name stops the recursion when the default font itself cannot be
  // found.
  if (name != manifest_.defaultFont && manifest_.fonts.contains(manifest_.defaultFont)) {
    Log::Warning("text: ", problem, "; using the default font \"", manifest_.defaultFont, "\"");
    fallback = ResolveEntry(manifest_.defaultFont, depth + 1);
  } else {
    Log::Warning("text: ", problem, "; using fontconfig's sans-serif");
    fallback = LastResort();
  }
  byName_[name] = fallback;
  return fallback;
}

FontId FontRegistry::Resolve(const std::string& name) { return ResolveEntry(name.empty() ? manifest_.defaultFont : name, 0); }

const std::vector<FontId>& FontRegistry::ScriptFallbacks(const std::string& script) {
  if (auto it = scriptFallbacks_.find(script); it != scriptFallbacks_.end()) return it->second;
  std::vector<FontId> list;
  auto add = [&](FontId id) {
    for (FontId present : list) {
      // Faces are compared, not ids, since two names can lead to the same face and trying it twice
      // gains nothing.
      if (fonts_[static_cast<size_t>(present)].regular == fonts_[static_cast<size_t>(id)].regular) return;
    }
    list.push_back(id);
  };
  if (auto own = manifest_.scriptFallbacks.find(script); own != manifest_.scriptFallbacks.end()) {
    for (const auto& name : own->second) add(ResolveEntry(name, 0));
  }
  // For "Thai", with lists for Hang, Latn and Thai, the order is Thai, Hang, Latn, since the map
  // is sorted by tag.
  for (const auto& [other, names] : manifest_.scriptFallbacks) {
    if (other == script) continue;
    for (const auto& name : names) add(ResolveEntry(name, 0));
  }
  add(Resolve(manifest_.defaultFont));
  add(LastResort());
  // Later insertions do not move the elements of an unordered_map, so the returned reference stays
  // valid.
  return scriptFallbacks_[script] = std::move(list);
}

}  // namespace engine::text
