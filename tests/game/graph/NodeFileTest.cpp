// The node file reader and the column search: the field forms, the columns of shared children,
// and every file that is refused, with the line and field it names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/graph/NodeColumns.h"
#include "game/graph/NodeFile.h"

namespace {

using Timeline3::Align;
using Timeline3::Configuration;
using Timeline3::NodeFile;

constexpr const char* kHeader = "number|children|size|offset|align\n";

// Reads and searches a file, as the view does.
NodeFile Read(const std::string& text, Timeline3::NodeColumns* columns = nullptr) {
  NodeFile file = Timeline3::ParseNodeFile(text, Configuration{});
  if (file.Ok()) {
    Timeline3::NodeColumns found = Timeline3::SearchColumns(file.records, file.errors);
    if (columns) *columns = found;
  }
  return file;
}

std::string Errors(const NodeFile& file) {
  std::string text;
  for (const auto& e : file.errors) text += e.Describe() + "\n";
  return text;
}

TEST(NodeFileTest, SizeFieldForms) {
  struct Case {
    const char* size;
    float width, height;
  };
  // The unit cell is 300 x 300 by default.
  const Case cases[] = {{"0,0", 300, 300}, {"120", 300, 300}, {"120,0", 120, 300}, {"0,80", 300, 80},
                        {"", 300, 300},    {"120,80", 120, 80}, {" 120 , 80 ", 120, 80}};
  for (const Case& c : cases) {
    NodeFile file = Read(std::string(kHeader) + "1||" + c.size + "||\n");
    ASSERT_TRUE(file.Ok()) << "size '" << c.size << "': " << Errors(file);
    EXPECT_EQ(file.records[0].size().x, c.width) << "size '" << c.size << "'";
    EXPECT_EQ(file.records[0].size().y, c.height) << "size '" << c.size << "'";
  }
}

TEST(NodeFileTest, ReadsEveryFieldAndToleratesLineEndings) {
  // Carriage returns and a final newline are fine; the offset needs two items.
  NodeFile file = Read("header\r\n 1 | 2, ,3 | 0,0 | -10,20.5 | C \r\n2||0,0|5|R\r\n3||0,0||\r\n");
  ASSERT_TRUE(file.Ok()) << Errors(file);
  ASSERT_EQ(file.records.size(), 3u);
  EXPECT_EQ(file.records[0].childIndexList(), (std::vector<int>{2, 3}));
  EXPECT_EQ(file.records[0].offsetPosition(), (engine::Vec2{-10, 20.5f}));
  EXPECT_EQ(file.records[0].align(), Align::Center);
  EXPECT_EQ(file.records[1].offsetPosition(), (engine::Vec2{0, 0}));
  EXPECT_EQ(file.records[1].align(), Align::Right);
  EXPECT_EQ(file.records[2].align(), Align::Left);
  EXPECT_TRUE(file.records[0].CheckChild(file.records[2]));
}

TEST(NodeFileTest, SharedChildTakesTheFirstPathAndCountsBothParents) {
  // 1 -> 2 -> 4 and 1 -> 3 -> 5 -> 4... listed so that depth first meets 4 at depth 3 through 2.
  Timeline3::NodeColumns columns;
  NodeFile file = Read(std::string(kHeader) + "1|2,3|||\n2|4|||\n3|5|||\n5|4|||\n4||||\n", &columns);
  ASSERT_TRUE(file.Ok()) << Errors(file);
  const auto& four = file.records[4];
  EXPECT_EQ(four.index(), 4);
  EXPECT_EQ(four.groupIndex(), 3);
  EXPECT_EQ(four.parentCount(), 2);
  // The other way round: the depth-3 parent is met first, so 4 sits at depth 4.
  NodeFile other = Read(std::string(kHeader) + "1|3,2|||\n2|4|||\n3|5|||\n5|4|||\n4||||\n", &columns);
  ASSERT_TRUE(other.Ok()) << Errors(other);
  EXPECT_EQ(other.records[4].groupIndex(), 4);
  EXPECT_EQ(other.records[4].parentCount(), 2);
}

TEST(NodeFileTest, ColumnsAreOrderedByDepthNotByFileOrder) {
  Timeline3::NodeColumns columns;
  // The depth-3 node comes before the depth-2 ones in the file.
  NodeFile file = Read(std::string(kHeader) + "1|2|||\n4||||\n2|4,5|||\n5||||\n", &columns);
  ASSERT_TRUE(file.Ok()) << Errors(file);
  std::vector<int> order;
  for (const auto& [column, members] : columns) order.push_back(column);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(columns[3].size(), 2u);
  EXPECT_EQ(file.records[columns[3][0]].index(), 4);  // file order inside a column
}

TEST(NodeFileTest, LatticeIsSearchedOnceperLink) {
  // 30 levels of two nodes each, every node linked to both of the next level: a search per
  // node from the root would walk 2^30 paths.
  std::string text = kHeader;
  text += "0|1,2|||\n";
  for (int level = 0; level < 30; ++level) {
    const int a = 2 * level + 1, b = 2 * level + 2;
    const std::string next = level < 29 ? std::to_string(a + 2) + "," + std::to_string(b + 2) : "";
    text += std::to_string(a) + "|" + next + "|||\n" + std::to_string(b) + "|" + next + "|||\n";
  }
  Timeline3::NodeColumns columns;
  NodeFile file = Read(text, &columns);
  ASSERT_TRUE(file.Ok()) << Errors(file);
  EXPECT_EQ(columns.size(), 31u);
  EXPECT_EQ(file.records.back().groupIndex(), 31);
  EXPECT_EQ(file.records.back().parentCount(), 2);
}

TEST(NodeFileTest, RefusedFilesNameLineAndField) {
  struct Case {
    const char* what;
    std::string text;
    int line;
    const char* field;
    const char* message;
  };
  const std::string h = kHeader;
  const Case cases[] = {
      {"empty", "", 0, "", "the file is empty"},
      {"header only", h, 1, "", "only a header line"},
      {"blank line inside", h + "1|2|||\n\n2||||\n", 3, "", "a blank line"},
      {"second trailing newline", h + "1||||\n\n", 3, "", "a blank line"},
      {"missing field", h + "1|2|0,0\n", 2, "offset", "missing field 4"},
      {"extra field", h + "1||||L|x\n", 2, "", "6 fields"},
      {"number not a number", h + "one||||\n", 2, "number", "'one' is not a whole number"},
      {"child not a number", h + "1|2,x|||\n2||||\n", 2, "children", "'x' is not a whole number"},
      {"size not a number", h + "1||3,y||\n", 2, "size", "'y' is not a decimal number"},
      {"negative size", h + "1||-3,40||\n", 2, "size", "'-3' is a negative size"},
      {"offset not a number", h + "1|||1,b|\n", 2, "offset", "'b' is not a decimal number"},
      {"bad alignment", h + "1||||Q\n", 2, "align", "'Q' is not L, C or R"},
      {"duplicate number", h + "1|2|||\n2||||\n2||||\n", 4, "number", "node 2 is already on line 3"},
      {"child names no node", h + "1|2,9|||\n2||||\n", 2, "children", "node 1 names child 9, which is not in the file"},
      {"unreachable", h + "1|2|||\n2||||\n3||||\n", 4, "number", "node 3 cannot be reached from the root node 1"},
      {"cycle", h + "1|2|||\n2|3|||\n3|1|||\n", 4, "children", "node 3: cycle through 1"},
      {"self link", h + "1|1|||\n", 2, "children", "node 1: cycle through 1"},
      {"not UTF-8", h + "1||||\xff\n", 2, "", "not valid UTF-8"},
  };
  for (const Case& c : cases) {
    NodeFile file = Read(c.text);
    ASSERT_FALSE(file.errors.empty()) << c.what << ": accepted";
    const auto& e = file.errors.front();
    EXPECT_EQ(e.line, c.line) << c.what << ": " << e.Describe();
    EXPECT_EQ(e.field, c.field) << c.what << ": " << e.Describe();
    EXPECT_NE(e.message.find(c.message), std::string::npos) << c.what << ": " << e.Describe();
  }
}

}  // namespace
