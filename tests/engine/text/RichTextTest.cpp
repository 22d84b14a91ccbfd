// Rich-text markup as a table: the text without its tags and the style of each span.
#include <gtest/gtest.h>

#include "engine/text/RichText.h"

namespace {

using engine::Color;
using engine::text::BaseStyle;
using engine::text::ParseRichText;
using engine::text::StyledSpan;

constexpr Color kBlack{0, 0, 0, 255};
constexpr Color kRed{255, 0, 0, 255};
// 128 is 0x80, so the hex form #808080ff and the names gray and grey can all be checked against
// this one value.
constexpr Color kGrey{128, 128, 128, 255};

// Span offsets are bytes into plain, with the end exclusive, so they count the text after its tags
// are removed.
struct Case {
  const char* markup;
  const char* plain;
  std::vector<StyledSpan> spans;
};

// Writes one line per span for the failure message, where the differing offset or colour can be
// read directly.
std::string Describe(const std::vector<StyledSpan>& spans) {
  std::string out;
  for (const auto& s : spans) {
    out += "[" + std::to_string(s.begin) + "," + std::to_string(s.end) + ") size " + std::to_string(s.size) +
           " rgba " + std::to_string(s.color.r) + "," + std::to_string(s.color.g) + "," + std::to_string(s.color.b) +
           "," + std::to_string(s.color.a) + (s.bold ? " bold" : "") + "\n";
  }
  return out;
}

TEST(RichText, ParsesTagsAndShowsWhatIsNotATag) {
  const BaseStyle base{36, kBlack, false};
  // The spans cover plain without gaps, and neighbours of equal style are one span: the gray x and
  // the grey y give a single span from 0 to 2. An empty size means the base size and not the
  // enclosing one, so inside size 60 "in" is 36, and "out" returns to 60 once the inner tag
  // closes. In the last case each Korean letter takes three bytes, hence the border at 3.
  const std::vector<Case> cases = {
      {"plain", "plain", {{0, 5, 36, kBlack, false}}},
      {"", "", {}},
      {"<size=50>big</size> small", "big small", {{0, 3, 50, kBlack, false}, {3, 9, 36, kBlack, false}}},
      {"<size=>own</size>", "own", {{0, 3, 36, kBlack, false}}},
      {"<size=60><size=>in</size>out</size>", "inout", {{0, 2, 36, kBlack, false}, {2, 5, 60, kBlack, false}}},
      {"<color=#808080ff>grey</color>", "grey", {{0, 4, 36, kGrey, false}}},
      {"<color=#FF000080>half</color>", "half", {{0, 4, 36, {255, 0, 0, 128}, false}}},
      {"<color=#ff0000>red</color>", "red", {{0, 3, 36, kRed, false}}},
      {"a <color=red>b</color> <color=GREEN>c</color>", "a b c",
       {{0, 2, 36, kBlack, false}, {2, 3, 36, kRed, false}, {3, 4, 36, kBlack, false},
        {4, 5, 36, {0, 128, 0, 255}, false}}},
      {"<color=gray>x</color><color=grey>y</color>", "xy", {{0, 2, 36, kGrey, false}}},
      {"<b>bold</b> not", "bold not", {{0, 4, 36, kBlack, true}, {4, 8, 36, kBlack, false}}},
      {"<size=60><b><color=#ffffffff>T</color></b></size>\n", "T\n",
       {{0, 1, 60, {255, 255, 255, 255}, true}, {1, 2, 36, kBlack, false}}},
      // An opening tag without its closing tag lasts to the end.
      {"<b>open", "open", {{0, 4, 36, kBlack, true}}},
      // Not tags: shown as they stand.
      {"<i>it</i>", "<i>it</i>", {{0, 9, 36, kBlack, false}}},
      {"</b>stray", "</b>stray", {{0, 9, 36, kBlack, false}}},
      {"<size=big>x", "<size=big>x", {{0, 11, 36, kBlack, false}}},
      {"<size=-4>x", "<size=-4>x", {{0, 10, 36, kBlack, false}}},
      {"<color=#12345>x", "<color=#12345>x", {{0, 15, 36, kBlack, false}}},
      {"<color=nocolor>x", "<color=nocolor>x", {{0, 16, 36, kBlack, false}}},
      {"1 < 2 > 0", "1 < 2 > 0", {{0, 9, 36, kBlack, false}}},
      {"a <", "a <", {{0, 3, 36, kBlack, false}}},
      {"한<b>글</b>", "한글", {{0, 3, 36, kBlack, false}, {3, 6, 36, kBlack, true}}},
  };
  for (const Case& c : cases) {
    const auto parsed = ParseRichText(c.markup, base);
    EXPECT_EQ(parsed.plain, c.plain) << "markup: " << c.markup;
    EXPECT_EQ(parsed.spans, c.spans) << "markup: " << c.markup << "\ngot:\n"
                                     << Describe(parsed.spans) << "wanted:\n" << Describe(c.spans);
  }
}

// With the last argument false the tags count as text, so all 8 bytes of the markup form one span.
// The base style is red, bold and size 20 here, unlike in the table, which shows that the span
// takes its style from the argument.
TEST(RichText, MarkupOffKeepsTagsAsText) {
  const auto parsed = ParseRichText("<b>x</b>", BaseStyle{20, kRed, true}, false);
  EXPECT_EQ(parsed.plain, "<b>x</b>");
  // Fatal, since spans[0] is read next and must exist.
  ASSERT_EQ(parsed.spans.size(), 1u);
  EXPECT_EQ(parsed.spans[0], (StyledSpan{0, 8, 20, kRed, true}));
}

}  // namespace
