// velm-tables fit: a text that overflows its container is found in its language and container,
// a choice that wraps into too many lines and a character no font has too; the pseudo language
// lengthens texts and keeps their structure; the bundled story fits.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>

#include "tools/tables/TextFit.h"

namespace {
namespace fs = std::filesystem;

// Counts the bytes that do not begin with the bits 10, which mark UTF-8 continuation bytes. "Ý"
// takes two bytes and counts once, so the length limits below compare characters, not bytes.
size_t CodePoints(const std::string& text) {
  return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}
using namespace tables_tool;

const fs::path kFonts = fs::path(VELM_SOURCE_DIR) / "content" / "assets" / "Fonts" / "manifest.json";

class TextFitTest : public ::testing::Test {
 public:
  TextFitTest() {
    std::random_device seed;
    root_ = fs::temp_directory_path() / ("velm-fit-" + std::to_string(seed()) + std::to_string(seed()));
    fs::create_directories(root_);
  }
  ~TextFitTest() override {
    // The error_code overload keeps remove_all from throwing out of the destructor when the folder
    // cannot be deleted.
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  // The temporary stream closes at the end of the statement, so the text is written out before Fit
  // loads the folder.
  void Write(const std::string& file, const std::string& text) { std::ofstream(root_ / file, std::ios::binary) << text; }
  // One text row: `ger` in the German column, `eng` in every other.
  static std::string TextRow(int num, const std::string& eng, const std::string& ger) {
    // The cells must stay in the order of the header that the test writes; "label" fills the
    // content column.
    std::string row = std::to_string(num) + "\tlabel";
    for (const char* column : {"kor", "eng", "cnt", "jpn", "tha", "esp", "rus", "ger", "fre", "tur", "prt", "idn", "vnm", "cns"})
      row += "\t" + (std::string(column) == "ger" ? ger : eng);
    return row + "\n";
  }
  FitReport Fit(bool pseudo = false) {
    // Each call reads the folder anew, so the tables have to be written first. A loading error
    // fails the test but does not stop the fit, since EXPECT does not return.
    Findings loading;
    const StoryData story = LoadStory(root_, std::nullopt, loading);
    EXPECT_FALSE(loading.HasErrors()) << loading.ToText();
    FitOptions options;
    options.pseudo = pseudo;
    options.fonts = kFonts;
    return FitStory(story, options);
  }
  fs::path root_;
};

TEST_F(TextFitTest, AnOverflowingTextIsFoundInItsLanguageAndContainer) {
  // The second record is the choice: "Yes/No" gives two choices, and each takes two of the four
  // next ids.
  Write("ChatData1.tsv",
        "num\tposition\ttype\tthumbnail\tnameCode\tselectIndexRandom\tnextIndices\tcommand1\tparam1\tvalue1\tcommand2\t"
        "param2\tvalue2\tcommand3\tparam3\tvalue3\tcommand4\tparam4\tvalue4\tdelay\n"
        "10000100\t1\t1\t0\t0\t0\t10000101\t0\t0\t\t0\t0\t\t0\t0\t\t0\t0\t\t0.5\n"
        "10000101\t1\t4\t0\t0\t0\t10000102,10000102,10000102,10000102\t0\t0\t0,0\t0\t0\t\t0\t0\t\t0\t0\t\t0.5\n"
        "10000102\t1\t1\t0\t0\t0\t\t0\t0\t\t0\t0\t\t0\t0\t\t0\t0\t\t0.5\n");
  // One word without a space leaves no place to wrap, so it has to break inside the word.
  const std::string longWord = "Donaudampfschifffahrtsgesellschaftskapitänswitwenrentenversicherungsanstalt";
  const std::string longChoice = "Ja, ich komme mit dir zum Leuchtturm, auch wenn der Sturm die ganze Nacht über "
                                 "die Klippen tobt und niemand weiß, wann die Fähre wieder fährt";
  // The bytes F4 8F BF BD are the UTF-8 form of U+10FFFD. The German cell of that row leaves the
  // character out, so 13 of the 14 languages carry it.
  Write("Chat1KOR.tsv", "num\tcontent\tkor\teng\tcnt\tjpn\ttha\tesp\trus\tger\tfre\ttur\tprt\tidn\tvnm\tcns\n" +
                            TextRow(10000100, "Hello.", longWord) + TextRow(10000101, "Yes/No", longChoice + "/Nein") +
                            TextRow(10000102, "Bye \xF4\x8F\xBF\xBD.", "Tschüss."));
  const FitReport report = Fit();
  std::vector<const Finding*> overflow, lines, glyphs;
  for (const Finding& f : report.findings.Items()) {
    if (f.kind == "overflow") overflow.push_back(&f);
    if (f.kind == "lines") lines.push_back(&f);
    if (f.kind == "glyph") glyphs.push_back(&f);
  }
  // ASSERT ends the test on a wrong count, so the index 0 below exists.
  ASSERT_EQ(overflow.size(), 1u) << report.findings.ToText();
  EXPECT_EQ(overflow[0]->file, "Chat1KOR.tsv");
  EXPECT_EQ(overflow[0]->row, 2u);
  // rfind with position 0 can match only at the start, which makes this a prefix test.
  EXPECT_EQ(overflow[0]->message.rfind("ger, dialog bubble (720 wide", 0), 0u) << overflow[0]->message;
  EXPECT_NE(overflow[0]->message.find("breaks inside"), std::string::npos) << overflow[0]->message;
  ASSERT_EQ(lines.size(), 1u) << report.findings.ToText();
  EXPECT_EQ(lines[0]->row, 3u);
  EXPECT_NE(lines[0]->message.find("ger, choice button"), std::string::npos) << lines[0]->message;
  EXPECT_NE(lines[0]->message.find("the container shows 2"), std::string::npos) << lines[0]->message;
  // The character is in thirteen languages' cells (all but German).
  ASSERT_EQ(glyphs.size(), 13u) << report.findings.ToText();
  EXPECT_NE(glyphs[0]->message.find("U+10FFFD"), std::string::npos) << glyphs[0]->message;
}

TEST_F(TextFitTest, PseudoTextsAreLongerAccentedAndKeepTheirStructure) {
  const std::string pseudo = PseudoText("Yes, I am/No, go to sleep;now {0}");
  EXPECT_EQ(std::count(pseudo.begin(), pseudo.end(), '/'), 1);
  EXPECT_EQ(std::count(pseudo.begin(), pseudo.end(), ';'), 1);
  EXPECT_NE(pseudo.find("{0}"), std::string::npos);
  EXPECT_NE(pseudo.find("Ýés"), std::string::npos) << pseudo;
  const size_t before = CodePoints("Yes, I am/No, go to sleep;now {0}");
  const size_t after = CodePoints(pseudo);
  // A ratio from 1.3 to 1.6 in whole numbers: the source has 33 code points, so the result must
  // have 43 to 52.
  EXPECT_GE(after * 10, before * 13) << pseudo;
  EXPECT_LE(after * 10, before * 16) << pseudo;
}

TEST(TextFitBundledStory, EveryTextOfTheBundledStoryFitsInEveryLanguage) {
  Findings loading;
  const StoryData story = LoadStory(fs::path(VELM_SOURCE_DIR) / "content" / "tables", std::nullopt, loading);
  FitOptions options;
  options.fonts = kFonts;
  const FitReport report = FitStory(story, options);
  EXPECT_FALSE(report.findings.HasErrors()) << report.findings.ToText();
  // Loading errors are not examined here, so this floor keeps a story that loaded few or no texts
  // from passing as one that fits.
  EXPECT_GT(report.texts, 5000u);
}

}  // namespace
