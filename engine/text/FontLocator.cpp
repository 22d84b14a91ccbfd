/*
 * Turns a fontconfig pattern into a font file, a face index and the names of the font found.
 * LocateFont notes the family and style asked for, lets fontconfig choose, then compares the two,
 * because fontconfig answers with its nearest font even when the wanted one is absent. Another
 * family is an error; another style only clears a flag. StartFontLookupInBackground can run the
 * slow initialisation earlier, and LocateFont waits for it through a shared future.
 */
#include "engine/text/FontLocator.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <future>
#include <memory>
#include <vector>

namespace engine::text {
namespace {

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// Copies the values, as the pattern owns the originals; an absent object gives an empty list.
std::vector<std::string> Strings(FcPattern* pattern, const char* object) {
  std::vector<std::string> values;
  FcChar8* value = nullptr;
  for (int i = 0; FcPatternGetString(pattern, object, i, &value) == FcResultMatch; ++i) {
    values.emplace_back(reinterpret_cast<const char*>(value));
  }
  return values;
}

// Generic names that fontconfig resolves by configuration, not by a family of that name.
bool IsGenericFamily(const std::string& family) {
  const std::string f = Lower(family);
  return f == "sans-serif" || f == "sans" || f == "serif" || f == "monospace" || f == "system-ui";
}

bool Contains(const std::vector<std::string>& values, const std::string& wanted) {
  const std::string w = Lower(wanted);
  return std::any_of(values.begin(), values.end(), [&](const std::string& v) { return Lower(v) == w; });
}

struct PatternDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

// The background start of fontconfig, until LocateFont has waited for it (main thread only).
std::future<bool>& BackgroundStart() {
  static std::future<bool> start;
  return start;
}

}  // namespace

void StartFontLookupInBackground() {
  // Does nothing while an earlier start is still to be collected.
  if (!BackgroundStart().valid()) BackgroundStart() = std::async(std::launch::async, [] { return FcInit() != 0; });
}

Result<LocatedFont> LocateFont(const std::string& pattern, std::optional<int> face) {
  // get() leaves the future invalid, so later calls skip the wait. Its result can be dropped
  // because the next line asks FcInit again.
  if (BackgroundStart().valid()) BackgroundStart().get();
  if (!FcInit()) return Error{"fontconfig cannot start"};
  PatternPtr query(FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str())));
  if (!query) return Error{"\"" + pattern + "\" is not a fontconfig pattern"};
  // Read before the substitutions below, which add fallback families and defaults to this same
  // query.
  const std::vector<std::string> wantedFamilies = Strings(query.get(), FC_FAMILY);
  const std::vector<std::string> wantedStyles = Strings(query.get(), FC_STYLE);

  FcConfigSubstitute(nullptr, query.get(), FcMatchPattern);
  FcDefaultSubstitute(query.get());
  FcResult result = FcResultNoMatch;
  PatternPtr match(FcFontMatch(nullptr, query.get(), &result));
  if (!match) return Error{"no installed font matches \"" + pattern + "\""};

  FcChar8* file = nullptr;
  if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) {
    return Error{"fontconfig answered no file for \"" + pattern + "\""};
  }
  LocatedFont located;
  located.face.file = reinterpret_cast<const char*>(file);
  int index = 0;
  FcPatternGetInteger(match.get(), FC_INDEX, 0, &index);
  // A face given by the caller replaces only the index; the family and style below still describe
  // the matched face.
  located.face.index = face.value_or(index);

  const std::vector<std::string> families = Strings(match.get(), FC_FAMILY);
  const std::vector<std::string> styles = Strings(match.get(), FC_STYLE);
  located.family = families.empty() ? std::string() : families.front();
  located.style = styles.empty() ? std::string() : styles.front();

  // Only the first family counts: for "A,B" answered by B alone, this fails. "sans" is exempt,
  // since its answer bears another name.
  if (!wantedFamilies.empty() && !IsGenericFamily(wantedFamilies.front()) &&
      !Contains(families, wantedFamilies.front())) {
    return Error{"no font of the family \"" + wantedFamilies.front() + "\" is installed (fontconfig answered \"" +
                 located.family + "\")"};
  }
  if (!wantedStyles.empty() && !Contains(styles, wantedStyles.front())) located.styleMatches = false;
  return located;
}

}  // namespace engine::text
