#pragma once
// Where a line may break, from ICU's line break rules (UAX #14 with dictionaries for Thai and
// the CJK rules for Japanese and Chinese). Korean text keeps only the breaks after spaces, as
// Korean wraps by words. A no-break space (U+00A0) is glue in ICU's rules, so it never breaks.
// Offsets are bytes of the UTF-8 text.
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
  std::vector<size_t> BreakOpportunities(std::string_view text, size_t begin, size_t end);

  // Grapheme cluster boundaries inside (begin, end), ascending, for breaking a word that is
  // wider than the line.
  std::vector<size_t> GraphemeBoundaries(std::string_view text, size_t begin, size_t end);

 private:
  UBreakIterator* lines_ = nullptr;      // owned, ICU's C interface
  UBreakIterator* graphemes_ = nullptr;
};

}  // namespace engine::text
