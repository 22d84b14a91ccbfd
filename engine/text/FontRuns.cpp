/*
 * Walks each styled span character by character, picks a font for the character, and closes the
 * current run when the font or the script changes. The primary font is preferred, then its own
 * fallbacks, then the registry's lists for the script; characters without a script of their own
 * stay with the run before them if its font has them. Runs come out in the order of the spans and
 * do not cross from one span into the next.
 */
#include "engine/text/FontRuns.h"

#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/utf8.h>

#include <cstring>

namespace engine::text {
namespace {

// Tags the shaper knows for a font's script tag: collections of scripts become one real script.
std::string ShaperScriptOfFont(const std::string& tag) {
  if (tag == "Jpan" || tag == "Hans" || tag == "Hant" || tag == "Hrkt") return "Hani";
  if (tag == "Kore") return "Hang";
  return tag;
}

// The fallback list a character is looked up in: the manifest keys Japanese kana as "Jpan".
std::string FallbackKey(char32_t cp, const std::string& script) {
  UErrorCode status = U_ZERO_ERROR;
  const UScriptCode s = uscript_getScript(static_cast<UChar32>(cp), &status);
  // ScriptOf has already folded kana into "Hani", so the character itself is asked again: か goes
  // to the "Jpan" list, 東 stays with "Hani".
  if (s == USCRIPT_HIRAGANA || s == USCRIPT_KATAKANA || s == USCRIPT_KATAKANA_OR_HIRAGANA) return "Jpan";
  return script;
}

}  // namespace

std::string ScriptOf(char32_t cp) {
  UErrorCode status = U_ZERO_ERROR;
  const UScriptCode script = uscript_getScript(static_cast<UChar32>(cp), &status);
  if (U_FAILURE(status) || script == USCRIPT_COMMON || script == USCRIPT_INHERITED || script == USCRIPT_UNKNOWN) {
    return {};
  }
  // One tag for all of these keeps a mix such as 東京へ in one run, as long as the font stays the
  // same.
  if (script == USCRIPT_HAN || script == USCRIPT_HIRAGANA || script == USCRIPT_KATAKANA ||
      script == USCRIPT_KATAKANA_OR_HIRAGANA || script == USCRIPT_BOPOMOFO) {
    return "Hani";
  }
  const char* name = uscript_getShortName(script);
  return name ? std::string(name) : std::string();
}

std::vector<TextRun> SplitIntoRuns(const RichText& text, FontId primary, FontRegistry& fonts, FontCache& cache) {
  std::vector<TextRun> runs;
  const auto& plain = text.plain;
  const auto* bytes = reinterpret_cast<const uint8_t*>(plain.data());
  const int32_t length = static_cast<int32_t>(plain.size());

  for (const StyledSpan& span : text.spans) {
    bool haveRun = false;
    TextRun run;
    std::string runScript;  // empty until a character of a script is met
    auto finish = [&](size_t end) {
      if (!haveRun) return;
      run.end = end;
      const std::string tag = runScript.empty() ? ShaperScriptOfFont(fonts.Font(run.font).script) : runScript;
      // Copying four bytes relies on tags of four letters, which IsScriptTag ensures for parsed
      // manifests and ICU's short names have.
      std::memcpy(run.script, tag.c_str(), 4);
      run.script[4] = '\0';
      runs.push_back(run);
      haveRun = false;
    };

    int32_t i = static_cast<int32_t>(span.begin);
    while (i < static_cast<int32_t>(span.end)) {
      const int32_t start = i;
      UChar32 cp = 0;
      U8_NEXT(bytes, i, length, cp);
      // U8_NEXT gives a negative value for ill-formed bytes but still moves i past them, so the
      // loop goes on and the bytes stay in a run.
      if (cp < 0) cp = 0xFFFD;
      const std::string script = ScriptOf(static_cast<char32_t>(cp));
      const bool neutral = script.empty() || cp < 0x20;

      FontId font = -1;
      // The run's own font comes before the primary one, so a space after Thai from a fallback
      // font stays there if that font has a space, and does not split the text.
      if (neutral && haveRun && (cp < 0x20 || cache.Provides(fonts.Font(run.font).regular, static_cast<char32_t>(cp)))) {
        font = run.font;
      } else if (cp < 0x20 || cache.Provides(fonts.Font(primary).regular, static_cast<char32_t>(cp))) {
        font = primary;
      } else {
        for (FontId candidate : fonts.Font(primary).fallbacks) {
          if (cache.Provides(fonts.Font(candidate).regular, static_cast<char32_t>(cp))) {
            font = candidate;
            break;
          }
        }
        if (font < 0) {
          const std::string key = FallbackKey(static_cast<char32_t>(cp),
                                              script.empty() ? fonts.Font(primary).script : script);
          for (FontId candidate : fonts.ScriptFallbacks(key)) {
            if (cache.Provides(fonts.Font(candidate).regular, static_cast<char32_t>(cp))) {
              font = candidate;
              break;
            }
          }
        }
        if (font < 0) font = primary;  // nothing has it: the primary font's missing-glyph box
      }

      const bool scriptChange = !neutral && !runScript.empty() && script != runScript;
      if (haveRun && (font != run.font || scriptChange)) finish(static_cast<size_t>(start));
      if (!haveRun) {
        run = TextRun{};
        run.begin = static_cast<size_t>(start);
        run.font = font;
        const ResolvedFont& resolved = fonts.Font(font);
        run.syntheticBold = span.bold && resolved.bold < 0;
        run.face = span.bold && resolved.bold >= 0 ? resolved.bold : resolved.regular;
        run.size = span.size;
        run.color = span.color;
        runScript.clear();
        haveRun = true;
      }
      // In "12 ab" the digits leave runScript empty and "a" then sets it to "Latn", so the whole
      // text is one Latn run if one font has it.
      if (!neutral && runScript.empty()) runScript = script;
    }
    finish(span.end);
  }
  return runs;
}

}  // namespace engine::text
