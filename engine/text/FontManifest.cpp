/*
 * Turns the JSON text of a font manifest into a FontManifest, or into an error naming the place of
 * the first problem found. Load reads the file and hands its text to Parse, which reads the fonts,
 * then the default name, then the lists per script. Names inside fallback lists are checked last,
 * once the fonts are all in the map. Types are tested before values are taken out, so a value of
 * the wrong type comes back as an error Result and not as an exception from the JSON library.
 */
#include "engine/text/FontManifest.h"
#include "engine/core/FileRead.h"

#include <nlohmann/json.hpp>

namespace engine::text {
namespace {

using nlohmann::json;

// Tests the form only, not whether the script exists: "Hang" and "Abcd" pass, "Han" and "La1n" do
// not.
bool IsScriptTag(const std::string& tag) {
  if (tag.size() != 4) return false;
  for (char c : tag) {
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
  }
  return true;
}

Result<std::vector<std::string>> ReadNameList(const json& value, const std::string& where) {
  if (!value.is_array()) return Error{where + " must be a list of font names"};
  std::vector<std::string> names;
  for (const auto& item : value) {
    if (!item.is_string()) return Error{where + " must hold only font names (texts)"};
    names.push_back(item.get<std::string>());
  }
  return names;
}

Result<FontManifestEntry> ReadEntry(const json& value, const std::string& where) {
  if (!value.is_object()) return Error{where + " must be an object"};
  FontManifestEntry entry;
  const auto pattern = value.find("pattern");
  // The tests run left to right: get<std::string> throws on a value that is not a string, so
  // is_string has to come first.
  if (pattern == value.end() || !pattern->is_string() || pattern->get<std::string>().empty()) {
    return Error{where + ": \"pattern\" (a fontconfig pattern) is missing"};
  }
  entry.pattern = pattern->get<std::string>();
  const auto script = value.find("script");
  if (script == value.end() || !script->is_string() || !IsScriptTag(script->get<std::string>())) {
    return Error{where + ": \"script\" must be a four-letter ISO 15924 tag"};
  }
  entry.script = script->get<std::string>();
  if (const auto face = value.find("face"); face != value.end()) {
    // A number written as 1.0 is a float to the parser and is refused here, as -1 is.
    if (!face->is_number_integer() || face->get<int>() < 0) {
      return Error{where + ": \"face\" must be a face index (0 or more)"};
    }
    entry.face = face->get<int>();
  }
  if (const auto bold = value.find("bold"); bold != value.end()) {
    if (!bold->is_string()) return Error{where + ": \"bold\" must be a fontconfig pattern"};
    // An empty text is accepted and means the same as no "bold" at all.
    entry.boldPattern = bold->get<std::string>();
  }
  if (const auto fallbacks = value.find("fallbacks"); fallbacks != value.end()) {
    auto names = ReadNameList(*fallbacks, where + ".fallbacks");
    if (!names) return Error{names.ErrorMessage()};
    entry.fallbacks = std::move(names).Value();
  }
  return entry;
}

}  // namespace

Result<FontManifest> FontManifest::Parse(std::string_view text, const std::string& where) {
  json root;
  try {
    root = json::parse(text);
  } catch (const json::parse_error& e) {
    return Error{where + ": not valid JSON (" + e.what() + ")"};
  }
  if (!root.is_object()) return Error{where + ": the manifest must be a JSON object"};

  FontManifest manifest;
  const auto fonts = root.find("fonts");
  if (fonts == root.end() || !fonts->is_object() || fonts->empty()) {
    return Error{where + ": \"fonts\" must be an object with at least one font"};
  }
  for (const auto& [name, value] : fonts->items()) {
    auto entry = ReadEntry(value, where + ": fonts." + name);
    if (!entry) return Error{entry.ErrorMessage()};
    manifest.fonts.emplace(name, std::move(entry).Value());
  }

  const auto def = root.find("default");
  if (def == root.end() || !def->is_string()) return Error{where + ": \"default\" (a font name) is missing"};
  manifest.defaultFont = def->get<std::string>();
  // The registry falls back to this name, so a manifest whose default is unknown is refused whole.
  if (!manifest.fonts.contains(manifest.defaultFont)) {
    return Error{where + ": the default font \"" + manifest.defaultFont + "\" is not among \"fonts\""};
  }

  if (const auto fallbacks = root.find("fallbacks"); fallbacks != root.end()) {
    if (!fallbacks->is_object()) return Error{where + ": \"fallbacks\" must map script tags to font names"};
    for (const auto& [script, value] : fallbacks->items()) {
      if (!IsScriptTag(script)) return Error{where + ": fallbacks." + script + " is not an ISO 15924 tag"};
      auto names = ReadNameList(value, where + ": fallbacks." + script);
      if (!names) return Error{names.ErrorMessage()};
      manifest.scriptFallbacks.emplace(script, std::move(names).Value());
    }
  }

  // Every name a fallback list gives must be a font of the manifest.
  auto check = [&](const std::vector<std::string>& names, const std::string& list) -> Status {
    for (const auto& name : names) {
      if (!manifest.fonts.contains(name)) return Error{where + ": " + list + " names the unknown font \"" + name + "\""};
    }
    return {};
  };
  // This waits until the fonts are all read, because an entry may name one that comes later: with
  // "A" listing "B", "B" is not in the map yet when "A" is read. A font that lists itself, or a
  // cycle of fonts, passes; FontRegistry ends those.
  for (const auto& [name, entry] : manifest.fonts) {
    if (auto ok = check(entry.fallbacks, "fonts." + name + ".fallbacks"); !ok) return Error{ok.ErrorMessage()};
  }
  for (const auto& [script, names] : manifest.scriptFallbacks) {
    if (auto ok = check(names, "fallbacks." + script); !ok) return Error{ok.ErrorMessage()};
  }
  return manifest;
}

Result<FontManifest> FontManifest::Load(const std::string& path) {
  auto text = ReadWholeFile(path);
  if (!text) return Error{"cannot open the font manifest " + path};
  return Parse(text.Value(), path);
}

FontManifest FontManifest::BuiltIn() {
  FontManifest manifest;
  manifest.defaultFont = "sans-serif";
  // The values follow the order of FontManifestEntry's fields: pattern, face, script, boldPattern,
  // fallbacks.
  manifest.fonts.emplace("sans-serif", FontManifestEntry{"sans-serif", std::nullopt, "Latn", "sans-serif:bold", {}});
  return manifest;
}

}  // namespace engine::text
