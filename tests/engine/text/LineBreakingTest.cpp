// Where wrapped lines break: Thai only where ICU's dictionary allows, Korean only at spaces,
// never at a no-break space, always at a line feed, and inside a word only when nothing else fits.
#include <gtest/gtest.h>
#include <unicode/ubrk.h>
#include <unicode/utext.h>

#include <set>

#include "TextTestSupport.h"
#include "engine/text/TextLayouter.h"

namespace {

using engine::text::TextStyle;

std::string Join(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += "[" + l + "]";
  return out;
}

// Line starts of a layout, as byte offsets.
std::vector<size_t> LineStarts(const engine::text::LaidOutText& layout) {
  std::vector<size_t> starts;
  for (size_t i = 1; i < layout.lines.size(); ++i) starts.push_back(layout.lines[i].begin);
  return starts;
}

// ICU's line boundaries of a text, asked of ICU directly.
std::set<size_t> IcuLineBoundaries(const std::string& text) {
  std::set<size_t> out;
  UErrorCode status = U_ZERO_ERROR;
  UBreakIterator* it = ubrk_open(UBRK_LINE, "th", nullptr, 0, &status);
  UText* ut = utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status);
  ubrk_setUText(it, ut, &status);
  EXPECT_TRUE(U_SUCCESS(status));
  for (int32_t b = ubrk_next(it); b != UBRK_DONE; b = ubrk_next(it)) out.insert(static_cast<size_t>(b));
  ubrk_close(it);
  utext_close(ut);
  return out;
}

TextStyle Style(const char* font, float size = 40) {
  TextStyle style;
  style.fontName = font;
  style.fontSize = size;
  return style;
}

TEST(LineBreaking, ThaiBreaksOnlyAtIcuWordBoundaries) {
  auto& system = velm_test::ShippedTextSystem();
  // No spaces between Thai words: every break must come from the dictionary.
  const std::string text = "ฉันอยากกลับบ้านตอนนี้เลยแต่ฝนตกหนักมากจนออกไปไม่ได้เพราะถนนน้ำท่วม";
  const auto boundaries = IcuLineBoundaries(text);
  const auto style = Style("NotoSansThai-Bold");
  for (float width : {160.f, 230.f, 300.f, 410.f, 520.f}) {
    SCOPED_TRACE(width);
    const auto layout = system.Layout(text, style, width);
    ASSERT_GE(layout->lines.size(), 2u);
    std::string joined;
    for (const auto& line : layout->lines) {
      EXPECT_LE(line.width, width + 1);
      joined += layout->plain.substr(line.begin, line.end - line.begin);
    }
    EXPECT_EQ(joined, text);
    for (size_t start : LineStarts(*layout)) {
      EXPECT_TRUE(boundaries.contains(start))
          << "a line starts inside a word at byte " << start << ": " << Join(velm_test::LineTexts(system, text, style, width));
    }
  }
  // A known word stays whole: "บ้าน" (house) is never split.
  const auto lines = velm_test::LineTexts(system, "กลับบ้าน", style, 120);
  ASSERT_EQ(lines.size(), 2u) << Join(lines);
  EXPECT_EQ(lines[0], "กลับ");
  EXPECT_EQ(lines[1], "บ้าน");
}

// A line of the story in Thai, in the Thai locale: lines start only where ICU's Thai dictionary
// puts a word boundary, never before the repetition mark or the abbreviation after the time.
TEST(LineBreaking, AThaiStoryLineNeverBreaksInsideAWord) {
  auto& system = velm_test::ShippedTextSystem();
  const std::string text = "เข้าเวรกลางคืนอยู่แท้ ๆ ดันมีแจ้งเตือนตอน 18:40 น. วอล เลิกเล่นตลกได้แล้วครับ";
  auto style = Style("NotoSansThai-Bold");
  style.locale = "th";
  std::set<size_t> words;
  {
    UErrorCode status = U_ZERO_ERROR;
    UBreakIterator* it = ubrk_open(UBRK_WORD, "th", nullptr, 0, &status);
    UText* ut = utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status);
    ubrk_setUText(it, ut, &status);
    ASSERT_TRUE(U_SUCCESS(status));
    for (int32_t b = ubrk_first(it); b != UBRK_DONE; b = ubrk_next(it)) words.insert(static_cast<size_t>(b));
    ubrk_close(it);
    utext_close(ut);
  }
  int wrapped = 0;
  for (float width = 140; width <= 900; width += 20) {
    SCOPED_TRACE(width);
    const auto layout = system.Layout(text, style, width);
    if (layout->lines.size() > 1) ++wrapped;
    const std::string lines = Join(velm_test::LineTexts(system, text, style, width));
    for (size_t start : LineStarts(*layout)) {
      EXPECT_TRUE(words.contains(start)) << "a line starts inside a word: " << lines;
      const std::string head = text.substr(start, 6);
      EXPECT_NE(head.substr(0, 3), "ๆ") << lines;
      EXPECT_NE(head, "น.") << lines;
    }
  }
  EXPECT_GT(wrapped, 20);
}

TEST(LineBreaking, KoreanBreaksOnlyAfterSpaces) {
  auto& system = velm_test::ShippedTextSystem();
  const std::string text = "오늘은 정말로 이상한 하루였어. 아무도 내 메시지에 답장하지 않았고 전화도 안 받았어.";
  const auto style = Style("NotoSansKR-Medium");
  for (float width : {300.f, 380.f, 450.f, 600.f}) {
    SCOPED_TRACE(width);
    const auto layout = system.Layout(text, style, width);
    ASSERT_GE(layout->lines.size(), 2u);
    for (size_t start : LineStarts(*layout)) {
      EXPECT_EQ(text[start - 1], ' ') << "a Korean word is split: " << Join(velm_test::LineTexts(system, text, style, width));
    }
  }
}

TEST(LineBreaking, JapaneseBreaksBetweenCharactersButNotBeforeClosingPunctuation) {
  auto& system = velm_test::ShippedTextSystem();
  const std::string text = "今夜またメッセージを送るね。ドアが閉まっていたら、窓のそばで待っていて。";
  const auto style = Style("Boku2-Bold");
  for (float width : {200.f, 260.f, 330.f}) {
    const auto lines = velm_test::LineTexts(system, text, style, width);
    ASSERT_GE(lines.size(), 2u);
    for (const auto& line : lines) {
      EXPECT_NE(line.rfind("。", 0), 0u) << Join(lines);
      EXPECT_NE(line.rfind("、", 0), 0u) << Join(lines);
    }
  }
}

TEST(LineBreaking, NoBreakSpaceKeepsWordsTogether) {
  auto& system = velm_test::ShippedTextSystem();
  const auto style = Style("OpenSans-Regular");
  // A width at which a plain space breaks between "Baker" and "Street".
  const float head = system.Measure("Meet me at Baker", style, 0).preferredWidth;
  const float withStreet = system.Measure("Meet me at Baker Street", style, 0).preferredWidth;
  const float width = (head + withStreet) / 2;
  EXPECT_EQ(velm_test::LineTexts(system, "Meet me at Baker Street tonight", style, width),
            (std::vector<std::string>{"Meet me at Baker ", "Street tonight"}));
  EXPECT_EQ(velm_test::LineTexts(system, "Meet me at Baker\u00A0Street tonight", style, width),
            (std::vector<std::string>{"Meet me at ", "Baker\u00A0Street tonight"}));
}

TEST(LineBreaking, LineFeedsAndOverlongWords) {
  auto& system = velm_test::ShippedTextSystem();
  const auto style = Style("OpenSans-Regular");
  struct Case {
    const char* text;
    float width;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"one\ntwo", 0, {"one", "two"}},
      {"one\n\nthree", 0, {"one", "", "three"}},
      {"end\n", 0, {"end", ""}},
      {"a\r\nb", 0, {"a", "b"}},
      {"short words here", 1000, {"short words here"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(velm_test::LineTexts(system, c.text, style, c.width), c.lines) << c.text;
  }
  // A word wider than the line breaks between graphemes, each piece fitting.
  const std::string word = "Supercalifragilisticexpialidocious";
  const auto layout = system.Layout(word, style, 200);
  ASSERT_GE(layout->lines.size(), 3u);
  std::string joined;
  for (const auto& line : layout->lines) {
    EXPECT_LE(line.width, 201.f);
    EXPECT_GT(line.end, line.begin);
    joined += layout->plain.substr(line.begin, line.end - line.begin);
  }
  EXPECT_EQ(joined, word);
  // A long run of one Korean letter (longer than the windows graphemes are looked at in)
  // fills whole lines and never cuts a character.
  std::string laugh;
  for (int i = 0; i < 1500; ++i) laugh += "ㅋ";
  const auto laughing = system.Layout(laugh + " 진짜", Style("NotoSansKR-Medium"), 300);
  ASSERT_GE(laughing->lines.size(), 10u);
  std::string rejoined;
  for (const auto& line : laughing->lines) {
    EXPECT_EQ(line.begin % 3, 0u);
    EXPECT_LE(line.width, 301.f);
    rejoined += laughing->plain.substr(line.begin, line.end - line.begin);
  }
  EXPECT_EQ(rejoined, laugh + " 진짜");

  // Thai graphemes (a consonant with its marks) are not split: no line starts with a mark.
  const std::string thai = "ที่นี่ที่นี่ที่นี่ที่นี่";
  const auto thaiLines = velm_test::LineTexts(system, thai, Style("NotoSansThai-Bold"), 50);
  EXPECT_GE(thaiLines.size(), 2u);
  for (const auto& line : thaiLines) {
    ASSERT_GE(line.size(), 3u);
    const char32_t first = (char32_t(line[0] & 0x0F) << 12) | (char32_t(line[1] & 0x3F) << 6) | char32_t(line[2] & 0x3F);
    EXPECT_TRUE(first >= 0x0E01 && first <= 0x0E2E) << Join(thaiLines);
  }
}

}  // namespace
