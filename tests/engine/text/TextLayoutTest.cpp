// Preferred sizes, fallback runs, the layout cache and where the rasteriser puts the ink.
#include <gtest/gtest.h>

#include <cmath>

#include "TextTestSupport.h"
#include "engine/text/TextLayouter.h"

namespace {

using engine::text::TextAlignment;
using engine::text::TextStyle;

TextStyle Style(const char* font, float size = 40) {
  TextStyle style;
  style.fontName = font;
  style.fontSize = size;
  return style;
}

TEST(TextLayout, PreferredSizesUnwrappedAndWrapped) {
  auto& system = velm_test::ShippedTextSystem();
  const auto style = Style("NotoSansKR-Medium");
  const std::string text = "Short line\nand a much longer second line of the message";

  const auto unwrapped = system.Measure(text, style, 0);
  EXPECT_EQ(unwrapped.lineCount, 2);
  // The second line is measured alone, because the width of a text with line feeds has to equal
  // that of its widest line.
  const float secondLine = system.Measure("and a much longer second line of the message", style, 0).preferredWidth;
  EXPECT_FLOAT_EQ(unwrapped.preferredWidth, secondLine);  // the widest line
  // The height of a single line serves as the unit for the checks below, so they hold for whatever
  // metrics the font has.
  const float lineHeight = system.Measure("x", style, 0).preferredHeight;
  EXPECT_GT(lineHeight, style.fontSize);
  EXPECT_FLOAT_EQ(unwrapped.preferredHeight, 2 * lineHeight);

  // Wrapped: the preferred width stays the unwrapped one; the height grows by whole lines.
  const auto wrapped = system.Measure(text, style, 300);
  EXPECT_FLOAT_EQ(wrapped.preferredWidth, unwrapped.preferredWidth);
  // The line feed already gives two lines, so at least two more must come from wrapping at 300.
  EXPECT_GE(wrapped.lineCount, 4);
  EXPECT_FLOAT_EQ(wrapped.preferredHeight, static_cast<float>(wrapped.lineCount) * lineHeight);

  // Setting the width to the preferred width does not wrap (the layout code relies on it).
  for (const char* sample : {"오늘 밤에 다시 연락할게.", "Meet me at Baker Street", "ให้รอที่ข้างหน้าต่างนะ 10 นาที"}) {
    // Each sample is tried in each font, also where the font lacks the script, so widths put
    // together from fallback runs are covered too. The measured width goes back in unrounded; if
    // the two calls disagreed even slightly, the last word would wrap.
    for (const char* font : {"NotoSansKR-Medium", "OpenSans-Regular", "NotoSansThai-Bold"}) {
      const auto s = Style(font);
      const float w = system.Measure(sample, s, 0).preferredWidth;
      EXPECT_EQ(system.Measure(sample, s, w).lineCount, 1) << sample << " in " << font;
    }
  }

  // Line spacing scales the height; a bigger <size> makes its line taller; empty text is empty.
  auto spaced = style;
  spaced.lineSpacing = 1.5f;
  // The spacing applies to both lines in full, not just to the gap between them: 2 lines at 1.5
  // are 3 line heights.
  EXPECT_FLOAT_EQ(system.Measure(text, spaced, 0).preferredHeight, 2 * 1.5f * lineHeight);
  // Size 80 is twice the style's 40, so the line should be about twice as high; 1.8 leaves some
  // room for rounding.
  EXPECT_GT(system.Measure("<size=80>big</size> small", style, 0).preferredHeight, 1.8f * lineHeight);
  // Empty text has no line at all, unlike a blank line, and giving a wrap width does not change
  // that.
  const auto empty = system.Measure("", style, 300);
  EXPECT_EQ(empty.lineCount, 0);
  EXPECT_EQ(empty.preferredWidth, 0);
  EXPECT_EQ(empty.preferredHeight, 0);
}

// The pieces are listed in text order and include their trailing spaces, since a space stays with
// the run before it.
struct RunCase {
  const char* font;
  const char* text;
  std::vector<std::pair<std::string, std::string>> runs;  // (text, font name)
};

TEST(TextLayout, FallbackRunsForCharactersTheFontLacks) {
  auto& system = velm_test::ShippedTextSystem();
  const std::vector<RunCase> cases = {
      // Noto Sans Thai has no Latin letters or digits: they go to the Latin fallback.
      {"NotoSansThai-Bold", "ราคา 100 บาท OK?",
       {{"ราคา ", "NotoSansThai-Bold"}, {"100 ", "NotoSans-Bold"}, {"บาท ", "NotoSansThai-Bold"},
        {"OK?", "NotoSans-Bold"}}},
      // Hangul and Han inside a Latin font go to the CJK fallbacks.
      {"OpenSans-Regular", "Hi 안녕 and 你好",
       {{"Hi ", "OpenSans-Regular"}, {"안녕 ", "NotoSansKR-Medium"}, {"and ", "OpenSans-Regular"},
        {"你好", "NotoSansKR-Medium"}}},
      {"RobotoCondensed-Regular", "Xin chào ไทย",
       {{"Xin chào ", "RobotoCondensed-Regular"}, {"ไทย", "NotoSansThai-Regular"}}},
      // A font with everything makes one run per script.
      {"NotoSansKR-Medium", "한국어 text", {{"한국어 ", "NotoSansKR-Medium"}, {"text", "NotoSansKR-Medium"}}},
  };
  for (const RunCase& c : cases) {
    const auto layout = system.Layout(c.text, Style(c.font), 0);
    std::vector<std::pair<std::string, std::string>> runs;
    for (const auto& run : layout->runs) {
      // Run offsets are bytes into the layout's plain text. The run holds only a font handle,
      // which the system turns into a name.
      runs.emplace_back(layout->plain.substr(run.begin, run.end - run.begin), system.FontName(run.font));
    }
    EXPECT_EQ(runs, c.runs) << c.text;
    // The run names alone do not show that the chosen font can draw the characters, so missing
    // glyphs are asked for separately.
    EXPECT_TRUE(system.MissingGlyphs(c.text, Style(c.font)).empty()) << c.text;
  }
  // The scripts handed to the shaper follow the text.
  const auto mixed = system.Layout("한국어 text", Style("NotoSansKR-Medium"), 0);
  ASSERT_EQ(mixed->runs.size(), 2u);
  // The script is a C string, so its characters are compared and not its address.
  EXPECT_STREQ(mixed->runs[0].script, "Hang");
  EXPECT_STREQ(mixed->runs[1].script, "Latn");
  const auto thai = system.Layout("ราคา 100", Style("NotoSansThai-Bold"), 0);
  EXPECT_STREQ(thai->runs[0].script, "Thai");
}

TEST(TextLayout, MeasuringTheSameTextAgainUsesTheCache) {
  // A system of its own starts with an empty cache; the shared one would bring the layouts of
  // other tests into the counts below.
  engine::text::TextSystem system;
  ASSERT_TRUE(system.LoadManifest(velm_test::BuildManifestPath()).Ok());
  const auto style = Style("NotoSansKR-Medium");
  const auto first = system.Layout("다시 연락할게", style, 300);
  // This compares the returned handles, so it passes only when the second call gives back the same
  // layout and not an equal copy.
  EXPECT_EQ(system.Layout("다시 연락할게", style, 300), first);
  EXPECT_NE(system.Layout("다시 연락할게", style, 200), first);
  auto red = style;
  red.color = {255, 0, 0, 255};
  // Colour changes no measurement, yet it has to be part of the cache key, or the red text would
  // get the black text's layout.
  EXPECT_NE(system.Layout("다시 연락할게", red, 300), first);
  // The three are width 300, width 200 and the red one at 300; the repeated request added none.
  EXPECT_EQ(system.CachedLayoutCount(), 3u);
  system.ClearCaches();
  EXPECT_EQ(system.CachedLayoutCount(), 0u);
  // The first layout is still read after the caches are cleared, so its handle must keep it alive
  // independently of the cache.
  EXPECT_EQ(system.Measure("다시 연락할게", style, 300).lineCount, first->lines.size());
}

// The bounds start inverted, so the first inked pixel sets all four. If nothing is drawn, right
// stays -1, which callers can test. All four bounds are inclusive.
struct Ink {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};

Ink InkBox(const engine::text::RasterText& r) {
  Ink ink;
  for (int y = 0; y < r.height; ++y) {
    for (int x = 0; x < r.width; ++x) {
      // Rows follow each other without padding, four bytes per pixel with alpha last. In an image
      // 400 wide, pixel x 10, y 2 has its alpha at (2 * 400 + 10) * 4 + 3 = 3243. The threshold
      // leaves out faint antialiased edges, which would widen the box.
      if (r.rgba[(static_cast<size_t>(y) * r.width + x) * 4 + 3] > 64) {
        ink.left = std::min(ink.left, x);
        ink.right = std::max(ink.right, x);
        ink.top = std::min(ink.top, y);
        ink.bottom = std::max(ink.bottom, y);
      }
    }
  }
  return ink;
}

TEST(TextLayout, RasterizeAlignsInTheBoxAtTheScale) {
  auto& system = velm_test::ShippedTextSystem();
  struct Case {
    TextAlignment alignment;
    char horizontal;  // L, C, R
    char vertical;    // T, M, B
  };
  const std::vector<Case> cases = {
      {TextAlignment::UpperLeft, 'L', 'T'},    {TextAlignment::UpperCenter, 'C', 'T'},
      {TextAlignment::UpperRight, 'R', 'T'},   {TextAlignment::MiddleLeft, 'L', 'M'},
      {TextAlignment::MiddleCenter, 'C', 'M'}, {TextAlignment::MiddleRight, 'R', 'M'},
      {TextAlignment::LowerLeft, 'L', 'B'},    {TextAlignment::LowerCenter, 'C', 'B'},
      {TextAlignment::LowerRight, 'R', 'B'},
  };
  for (float scale : {1.0f, 0.5f, 2.0f}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "scale " << scale << " anchor " << c.horizontal << c.vertical);
      auto style = Style("NotoSansKR-Medium");
      style.alignment = c.alignment;
      style.color = {20, 40, 60, 255};
      const auto r = system.Rasterize("HI", style, 400, 300, scale);
      ASSERT_EQ(r.width, static_cast<int>(400 * scale));
      ASSERT_EQ(r.height, static_cast<int>(300 * scale));
      const Ink ink = InkBox(r);
      // Must come before the centres are computed, because an untouched box would give meaningless
      // positions.
      ASSERT_GE(ink.right, 0) << "nothing drawn";
      // Dividing by the scale returns to the units of the 400 by 300 box, so one set of limits
      // serves all scales. At 0.5 the image is 200 wide, and ink centred on pixel 100 gives 200.
      const float cx = (ink.left + ink.right) / 2.0f / scale;
      const float cy = (ink.top + ink.bottom) / 2.0f / scale;
      if (c.horizontal == 'L') { EXPECT_LT(cx, 60); }
      if (c.horizontal == 'C') { EXPECT_NEAR(cx, 200, 10); }
      if (c.horizontal == 'R') { EXPECT_GT(cx, 340); }
      if (c.vertical == 'T') { EXPECT_LT(cy, 60); }
      // The tolerance is wider than the horizontal one, because the line is centred with its room
      // for descenders, which "HI" leaves empty.
      if (c.vertical == 'M') { EXPECT_NEAR(cy, 150, 12); }
      if (c.vertical == 'B') { EXPECT_GT(cy, 240); }
    }
  }
  // The colour is the style's; an unwrapped box is the preferred size.
  auto style = Style("OpenSans-Regular");
  style.color = {200, 10, 10, 255};
  const auto r = system.Rasterize("Hello", style, 0, 0, 1.0f);
  const auto m = system.Measure("Hello", style, 0);
  // Sizes in pixels round up, so a fraction of a pixel at the right or bottom edge still gets its
  // column or row.
  EXPECT_EQ(r.width, static_cast<int>(std::ceil(m.preferredWidth)));
  EXPECT_EQ(r.height, static_cast<int>(std::ceil(m.preferredHeight)));
  bool red = false;
  // Only fully opaque pixels are compared, as those inside a stroke show the style's colour
  // without any edge blending.
  for (size_t i = 0; i < r.rgba.size(); i += 4) red |= r.rgba[i + 3] == 255 && r.rgba[i] == 200 && r.rgba[i + 1] == 10;
  EXPECT_TRUE(red);
}

}  // namespace

namespace {

TEST(TextLayout, BadInputIsLaidOutWithoutFailing) {
  auto& system = velm_test::ShippedTextSystem();
  // Three kinds of bad UTF-8: a lead byte followed by a space, a three-byte sequence cut after
  // two, and 0xFF, which is never valid. The zero byte is added as a std::string, because inside
  // the literal it would end the text there.
  const std::string broken = std::string("ok \xC3 \xE0\xB8 \xFF end ") + std::string(1, '\0') + "after";
  // The other two are tags that are malformed or never closed, and one 5000-letter word that has
  // no space to wrap at.
  for (const std::string& text : {broken, std::string("<size=><color=#>x</size"), std::string(5000, 'w')}) {
    auto style = Style("NotoSansThai-Bold");
    const auto m = system.Measure(text, style, 300);
    EXPECT_GE(m.lineCount, 1);
    const auto r = system.Rasterize(text, style, 300, 200, 0.5f);
    // Whatever the input, the buffer must match the reported size, since readers index it by width
    // and height.
    EXPECT_EQ(r.rgba.size(), static_cast<size_t>(r.width) * r.height * 4);
  }
  // Sizes that make no sense are clamped rather than trusted.
  auto tiny = Style("OpenSans-Regular", 0);
  // A font size of 0 must still give a line with some height.
  EXPECT_GT(system.Measure("tiny", tiny, 0).preferredHeight, 0);
  const auto none = system.Rasterize("x", Style("OpenSans-Regular"), 100, 100, 0);
  // At scale 0 there are no pixels to draw, so the result is an empty image and not an error.
  EXPECT_TRUE(none.rgba.empty());
  const auto huge = system.Rasterize("x", Style("OpenSans-Regular"), 100000, 50, 1);
  // The width is capped at 8192 pixels, although the box asks for 100000.
  EXPECT_EQ(huge.width, 8192);
}

}  // namespace

namespace {

// A box exactly as wide as the text's preferred width: at any drawn size the whole text shows
// (hinting at small sizes makes lines a little wider than the canvas-size layout says).
TEST(TextLayout, ATextInABoxOfItsPreferredWidthIsNeverCut) {
  auto& system = velm_test::ShippedTextSystem();
  // Adds up the alpha of the whole image. The sum does not depend on where the text sits, so
  // images of different widths and alignments can be compared, and a glyph cut at the edge would
  // lower it.
  auto inkOf = [](const engine::text::RasterText& r) {
    uint64_t sum = 0;
    for (size_t i = 3; i < r.rgba.size(); i += 4) sum += r.rgba[i];
    return sum;
  };
  const char* texts[] = {"The light must not go out.", "— 9:10 PM —", "tampers with", "Her phone. She told me"};
  for (float scale : {0.5f, 0.6667f, 0.75f, 1.0f}) {
    for (const char* text : texts) {
      for (TextAlignment alignment : {TextAlignment::UpperLeft, TextAlignment::MiddleCenter}) {
        SCOPED_TRACE(testing::Message() << text << " at scale " << scale);
        auto style = Style("NotoSansKR-Medium");
        style.alignment = alignment;
        const float width = system.Measure(text, style, 0).preferredWidth;
        auto wideStyle = style;
        wideStyle.alignment = TextAlignment::UpperLeft;
        // The reference box has 200 units to spare, so the text cannot reach its right edge.
        // Height and scale equal those of the fitted box, which leaves the width as the reason for
        // any lost ink.
        const uint64_t whole = inkOf(system.Rasterize(text, wideStyle, width + 200, 100, scale));
        const auto fitted = system.Rasterize(text, style, width, 100, scale);
        EXPECT_EQ(inkOf(fitted), whole);
        // The image may exceed the scaled width by about 5 percent and two pixels. A width of 300
        // at scale 0.5 gives 157.5, rounded up to 158, so at most 160 pixels.
        EXPECT_LE(fitted.width, static_cast<int>(std::ceil(width * scale * 1.05f)) + 2) << "grows by pixels, not more";
      }
    }
  }
}

}  // namespace
