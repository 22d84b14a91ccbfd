#include "engine/text/LineBreaker.h"

#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/utext.h>
#include <unicode/utf8.h>

#include "engine/core/Log.h"

namespace engine::text {
namespace {

bool IsHangul(UChar32 cp) {
  return (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0x1100 && cp <= 0x11FF) || (cp >= 0x3130 && cp <= 0x318F) ||
         (cp >= 0xA960 && cp <= 0xA97F) || (cp >= 0xD7B0 && cp <= 0xD7FF);
}

UChar32 CodePointBefore(std::string_view text, size_t offset) {
  const auto* s = reinterpret_cast<const uint8_t*>(text.data());
  int32_t i = static_cast<int32_t>(offset);
  UChar32 cp = 0;
  U8_PREV(s, 0, i, cp);
  return cp;
}

UChar32 CodePointAt(std::string_view text, size_t offset) {
  const auto* s = reinterpret_cast<const uint8_t*>(text.data());
  int32_t i = static_cast<int32_t>(offset);
  UChar32 cp = 0;
  U8_NEXT(s, i, static_cast<int32_t>(text.size()), cp);
  return cp;
}

// Runs an iterator over text[begin, end) and returns the inner boundaries as offsets into text.
std::vector<size_t> Boundaries(UBreakIterator* iterator, std::string_view text, size_t begin, size_t end) {
  std::vector<size_t> out;
  if (!iterator || end <= begin) return out;
  UErrorCode status = U_ZERO_ERROR;
  UText* ut = utext_openUTF8(nullptr, text.data() + begin, static_cast<int64_t>(end - begin), &status);
  if (U_FAILURE(status)) return out;
  ubrk_setUText(iterator, ut, &status);
  if (U_SUCCESS(status)) {
    for (int32_t b = ubrk_next(iterator); b != UBRK_DONE; b = ubrk_next(iterator)) {
      const size_t offset = begin + static_cast<size_t>(b);
      if (offset > begin && offset < end) out.push_back(offset);
    }
  }
  // The iterator keeps a pointer to the text; give it an empty one before the UText goes.
  static const UChar kEmpty[1] = {0};
  status = U_ZERO_ERROR;
  ubrk_setText(iterator, kEmpty, 0, &status);
  utext_close(ut);
  return out;
}

bool IsThai(UChar32 cp) { return cp >= 0x0E01 && cp <= 0x0E5B; }

// Whether a line starting at offset would begin with a Thai mark that belongs to the word before
// it: the repetition mark ๆ and the abbreviation mark ฯ (after a space, as they are written), or
// a short abbreviation of Thai letters and a full stop after a number ("18:40 น.").
bool StartsWithThaiMark(std::string_view text, size_t offset, size_t end) {
  const UChar32 first = CodePointAt(text, offset);
  if (first == 0x0E46 || first == 0x0E2F) return true;
  if (!IsThai(first)) return false;
  // Up to three Thai letters and a full stop, after a digit and a space.
  const auto* s = reinterpret_cast<const uint8_t*>(text.data());
  int32_t i = static_cast<int32_t>(offset);
  int letters = 0;
  UChar32 cp = 0;
  while (i < static_cast<int32_t>(end) && letters <= 3) {
    U8_NEXT(s, i, static_cast<int32_t>(end), cp);
    if (!IsThai(cp)) break;
    ++letters;
  }
  if (cp != '.' || letters == 0 || letters > 3) return false;
  int32_t j = static_cast<int32_t>(offset);
  UChar32 space = 0, digit = 0;
  if (j == 0) return false;
  U8_PREV(s, 0, j, space);
  if (!u_isUWhiteSpace(space) || j == 0) return false;
  U8_PREV(s, 0, j, digit);
  return u_isdigit(digit) != 0;
}

}  // namespace

LineBreaker::LineBreaker() {
  UErrorCode status = U_ZERO_ERROR;
  graphemes_ = ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &status);
  if (U_FAILURE(status)) {
    Log::Error("text: ICU's grapheme rules are not available: ", u_errorName(status));
    graphemes_ = nullptr;
  }
}

LineBreaker::~LineBreaker() {
  for (auto& [locale, iterator] : lines_)
    if (iterator) ubrk_close(iterator);
  if (graphemes_) ubrk_close(graphemes_);
}

UBreakIterator* LineBreaker::LinesFor(const std::string& locale) {
  auto it = lines_.find(locale);
  if (it != lines_.end()) return it->second;
  UErrorCode status = U_ZERO_ERROR;
  UBreakIterator* iterator = ubrk_open(UBRK_LINE, locale.c_str(), nullptr, 0, &status);
  if (U_FAILURE(status)) {
    Log::Error("text: ICU's line break rules for \"", locale, "\" are not available: ", u_errorName(status));
    iterator = nullptr;
  }
  lines_.emplace(locale, iterator);
  return iterator;
}

std::vector<size_t> LineBreaker::BreakOpportunities(std::string_view text, size_t begin, size_t end,
                                                    const std::string& locale) {
  std::vector<size_t> breaks = Boundaries(LinesFor(locale), text, begin, end);
  std::vector<size_t> kept;
  kept.reserve(breaks.size());
  for (size_t offset : breaks) {
    const UChar32 before = CodePointBefore(text, offset);
    const UChar32 after = CodePointAt(text, offset);
    // Korean wraps between words only: a break next to a Hangul letter must follow white space.
    if ((IsHangul(before) || IsHangul(after)) && !u_isUWhiteSpace(before)) continue;
    if (StartsWithThaiMark(text, offset, end)) continue;
    kept.push_back(offset);
  }
  return kept;
}

std::vector<size_t> LineBreaker::GraphemeBoundaries(std::string_view text, size_t begin, size_t end) {
  return Boundaries(graphemes_, text, begin, end);
}

}  // namespace engine::text
