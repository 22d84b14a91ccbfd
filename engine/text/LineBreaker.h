#pragma once
// Where a line may break, from ICU's line break rules for the text's locale (UAX #14 with
// dictionaries for Thai and the CJK rules for Japanese and Chinese, tailored by the locale).
// Korean text keeps only the breaks after spaces, as Korean wraps by words. Thai keeps its
// repetition and abbreviation marks (ๆ, ฯ) and an abbreviation after a number ("18:40 น.") with
// the word before them. A no-break space (U+00A0) is glue in ICU's rules, so it never breaks.
// Offsets are bytes of the UTF-8 text.
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct UBreakIterator;

namespace engine::text {

class LineBreaker {
 public:
  LineBreaker();
  ~LineBreaker();
  LineBreaker(const LineBreaker&) = delete;
  LineBreaker& operator=(const LineBreaker&) = delete;

  // Offsets at which a new line may start, inside (begin, end) of text, ascending; `end` is
  // not included. The text between begin and end must hold no line feed.
  // locale: a BCP 47 tag ("th", "ja"); "" uses ICU's root rules.
  std::vector<size_t> BreakOpportunities(std::string_view text, size_t begin, size_t end,
                                         const std::string& locale = {});

  // Grapheme cluster boundaries inside (begin, end), ascending, for breaking a word that is
  // wider than the line.
  std::vector<size_t> GraphemeBoundaries(std::string_view text, size_t begin, size_t end);

 private:
  // The line iterator of a locale, opened on first use (null when ICU has none).
  UBreakIterator* LinesFor(const std::string& locale);

  std::map<std::string, UBreakIterator*> lines_;  // owned, ICU's C interface, by locale
  UBreakIterator* graphemes_ = nullptr;
};

}  // namespace engine::text
