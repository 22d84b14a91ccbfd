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

}  // namespace

LineBreaker::LineBreaker() {
  UErrorCode status = U_ZERO_ERROR;
  lines_ = ubrk_open(UBRK_LINE, "", nullptr, 0, &status);
  if (U_FAILURE(status)) {
    Log::Error("text: ICU's line break rules are not available: ", u_errorName(status));
    lines_ = nullptr;
  }
  status = U_ZERO_ERROR;
  graphemes_ = ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &status);
  if (U_FAILURE(status)) {
    Log::Error("text: ICU's grapheme rules are not available: ", u_errorName(status));
    graphemes_ = nullptr;
  }
}

LineBreaker::~LineBreaker() {
  if (lines_) ubrk_close(lines_);
  if (graphemes_) ubrk_close(graphemes_);
}

std::vector<size_t> LineBreaker::BreakOpportunities(std::string_view text, size_t begin, size_t end) {
  std::vector<size_t> breaks = Boundaries(lines_, text, begin, end);
  // Korean wraps between words only: a break next to a Hangul letter must follow white space.
  std::vector<size_t> kept;
  kept.reserve(breaks.size());
  for (size_t offset : breaks) {
    const UChar32 before = CodePointBefore(text, offset);
    const UChar32 after = CodePointAt(text, offset);
    if ((IsHangul(before) || IsHangul(after)) && !u_isUWhiteSpace(before)) continue;
    kept.push_back(offset);
  }
  return kept;
}

std::vector<size_t> LineBreaker::GraphemeBoundaries(std::string_view text, size_t begin, size_t end) {
  return Boundaries(graphemes_, text, begin, end);
}

}  // namespace engine::text
