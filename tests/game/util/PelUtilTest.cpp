// Splitting script values into numbers and pieces.
#include <gtest/gtest.h>

#include "game/util/PelUtil.h"

namespace {

using pelkit::util::PelUtil;

TEST(PelUtil, StringSplit2IntKeepsTheNumbers) {
  struct Case {
    const char* text;
    std::vector<int> numbers;
  };
  // Spaces around a piece and one leading sign are accepted, and the rest must read as an int to
  // its end: "1.5,2" gives only 2. 2147483648 is one past the int maximum, so it is dropped,
  // neither wrapped nor clamped.
  const Case cases[] = {{"0,5,x", {0, 5}},          {"", {}},           {"1,,2", {1, 2}},
                        {" 7 , -3,+4", {7, -3, 4}}, {"2147483647,2147483648", {2147483647}},
                        {"1.5,2", {2}},             {"+-1,--2,3a", {}}};
  for (const Case& c : cases) {
    const auto numbers = PelUtil::StringSplit2Int(std::string(c.text), ',');
    ASSERT_TRUE(numbers.has_value()) << c.text;
    EXPECT_EQ(*numbers, c.numbers) << c.text;
  }
  // No text gives no list, unlike empty text above, which gives an empty one.
  EXPECT_FALSE(PelUtil::StringSplit2Int(std::nullopt, ',').has_value());
}

TEST(PelUtil, StringSplitKeepsEmptyPiecesAndIgnoresTheCount) {
  EXPECT_EQ(*PelUtil::StringSplit(std::string("a,b,c"), ',', 2), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(*PelUtil::StringSplit(std::string(",x,"), ',', 2), (std::vector<std::string>{"", "x", ""}));
  // Here empty text is one empty piece.
  EXPECT_EQ(*PelUtil::StringSplit(std::string(""), ',', 2), (std::vector<std::string>{""}));
  EXPECT_FALSE(PelUtil::StringSplit(std::nullopt, ',', 2).has_value());
}

}  // namespace
