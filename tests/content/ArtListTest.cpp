// The art list reader: a bad line is reported with its file and line, and nothing is drawn.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "artgen/ArtList.h"

namespace fs = std::filesystem;

namespace {

class ArtListTest : public ::testing::Test {
 protected:
  // Gives each test a folder named after it with a valid palette table, whose only palette is
  // "night", so a test need write just art.tsv.
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("velm-artlist-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                        "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
    Write("palettes.tsv", "name\tdeep\tmid\tglow\taccent\tlight\nnight\t#000000\t#111111\t#222222\t#333333\t#ffffff\n");
  }
  void TearDown() override { fs::remove_all(dir_); }
  // Replaces a file that is already there. The temporary stream closes at the end of the
  // statement, so the text is on disk before the loader opens it.
  void Write(const std::string& name, const std::string& text) { std::ofstream(dir_ / name) << text; }
  fs::path dir_;
};

const char* kHeader = "name\tfolder\twidth\theight\tpalette\tmotif\tlabel\tborder\n";

}  // namespace

TEST_F(ArtListTest, ReadsRowsSkippingCommentsAndBlankLines) {
  Write("art.tsv", std::string("# comment\n") + kHeader + "\nbubble_left\tUI\t128\t96\tnight\tbubble_left\t-\t52,40,40,40\n" +
                       "th_01\tThumbnail\t160\t160\tnight\tavatar\tA\t-\n");
  auto list = artgen::LoadArtList(dir_);
  ASSERT_TRUE(list.Ok()) << list.ErrorMessage();
  ASSERT_EQ(list.Value().items.size(), 2u);
  // A "-" cell stands for no value: the label becomes empty. UI pictures lie directly in UI/,
  // while Thumbnail pictures go below Atlas/.
  const auto& bubble = list.Value().items[0];
  EXPECT_EQ(bubble.RelativePath(), fs::path("UI/bubble_left.png"));
  ASSERT_TRUE(bubble.border.has_value());
  EXPECT_EQ((*bubble.border)[0], 52);
  EXPECT_TRUE(bubble.label.empty());
  EXPECT_EQ(list.Value().items[1].RelativePath(), fs::path("Atlas/Thumbnail/th_01.png"));
  EXPECT_EQ(list.Value().items[1].label, "A");
}

TEST_F(ArtListTest, BadRowsNameFileLineAndProblem) {
  struct Case {
    std::string row;
    std::string expected;
  };
  // Each case has one fault, so the message can come from that check only. The first row has 7
  // cells instead of 8; borders of 6 and 6 need 12 of a 10 pixel side; the last case repeats a
  // name in another folder, so names must be unique across the whole list.
  const Case cases[] = {
      {"a\tUI\t10\t10\tnight\tpanel\t-", "art.tsv:2: expected 8"},
      {"a\tNowhere\t10\t10\tnight\tpanel\t-\t-", "folder \"Nowhere\""},
      {"a\tUI\t0\t10\tnight\tpanel\t-\t-", "size 0x10"},
      {"a\tUI\t10\t10\tnoon\tpanel\t-\t-", "palette \"noon\""},
      {"a\tUI\t10\t10\tnight\tspiral\t-\t-", "motif \"spiral\""},
      {"a\tUI\t10\t10\tnight\tpanel\t-\t6,6,6,6", "border is larger"},
      {"a\tUI\t10\t10\tnight\tpanel\t-\t1,2,3", "not four numbers"},
      {"../a\tUI\t10\t10\tnight\tpanel\t-\t-", "plain file stem"},
      {"a\tUI\t10\t10\tnight\tpanel\t-\t-\na\tImages\t10\t10\tnight\tpanel\t-\t-", "art.tsv:3: name \"a\" is used twice"},
  };
  for (const auto& c : cases) {
    Write("art.tsv", kHeader + c.row + "\n");
    auto list = artgen::LoadArtList(dir_);
    ASSERT_FALSE(list.Ok()) << c.row;
    EXPECT_NE(list.ErrorMessage().find(c.expected), std::string::npos) << c.row << " -> " << list.ErrorMessage();
  }
}

TEST_F(ArtListTest, BadPaletteColourIsReported) {
  Write("palettes.tsv", "name\tdeep\tmid\tglow\taccent\tlight\nnight\t#000000\t#11111g\t#222222\t#333333\t#ffffff\n");
  Write("art.tsv", kHeader);
  auto list = artgen::LoadArtList(dir_);
  ASSERT_FALSE(list.Ok());
  EXPECT_NE(list.ErrorMessage().find("palettes.tsv:2"), std::string::npos) << list.ErrorMessage();
}
