// The user-interface string table: every number the game asks for is present, every language
// column is filled, and every translation keeps the placeholders of the Korean text.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kTable = std::filesystem::path(VELM_SOURCE_DIR) / "content" / "tables" / "LanguageKOR.tsv";
// Sixteen columns: the number, a content column, then fourteen languages from index 2 on, Korean
// first. The test compares the whole line, so moving or adding a column means changing this text
// and the column bounds below.
const char* kHeader = "num\tcontent\tkor\teng\tcnt\tjpn\ttha\tesp\trus\tger\tfre\ttur\tprt\tidn\tvnm\tcns";

struct Row {
  int line;
  std::vector<std::string> cells;
};

// Keeps empty cells, including the last: "a\t\tb" gives three cells and "a\t" gives two. An
// untranslated cell thus shows up as empty instead of shifting the columns after it.
std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> cells;
  size_t start = 0;
  for (;;) {
    const size_t tab = line.find('\t', start);
    cells.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) return cells;
    start = tab + 1;
  }
}

// Finds "{0}" as well as forms with a suffix such as "{0:N0}", and returns them with their
// repeats. Order is lost on purpose: "{0} of {1}" equals "{1}: {0}", as word order differs between
// languages, but dropping one of two "{0}" is a difference.
std::multiset<std::string> Placeholders(const std::string& text) {
  static const std::regex placeholder(R"(\{[0-9]+[^}]*\})");
  std::multiset<std::string> out;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator(); ++it) {
    out.insert(it->str());
  }
  return out;
}

std::vector<Row> ReadTable(std::string& header) {
  std::ifstream in(kTable);
  std::vector<Row> rows;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Counts skipped lines too, so the number reported with a row is its line in the file.
    ++number;
    if (number == 1) {
      header = line;
      continue;
    }
    if (line.empty() || line[0] == '#') continue;
    rows.push_back({number, Split(line)});
  }
  return rows;
}

}  // namespace

TEST(LanguageTable, RowsAreCompleteAndKeepPlaceholders) {
  std::string header;
  const auto rows = ReadTable(header);
  ASSERT_EQ(header, kHeader);
  ASSERT_FALSE(rows.empty());
  std::set<int> numbers;
  for (const auto& row : rows) {
    // Has to stop the test, as the code below indexes cells up to 15.
    ASSERT_EQ(row.cells.size(), 16u) << "line " << row.line;
    const int num = std::stoi(row.cells[0]);
    EXPECT_TRUE(numbers.insert(num).second) << "line " << row.line << ": number " << num << " twice";
    const auto expected = Placeholders(row.cells[2]);
    // Korean is compared with itself here, which matches trivially, but its cell still gets the
    // checks for emptiness and escapes.
    for (size_t col = 2; col < 16; ++col) {
      const std::string& text = row.cells[col];
      EXPECT_FALSE(text.empty()) << "line " << row.line << " column " << col + 1 << " is empty";
      EXPECT_EQ(Placeholders(text), expected) << "line " << row.line << " column " << col + 1 << ": " << text;
      // Only the escapes the table compiler knows: \n, \t and \\.
      for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') continue;
        ASSERT_LT(i + 1, text.size()) << "line " << row.line << ": dangling backslash";
        EXPECT_TRUE(text[i + 1] == 'n' || text[i + 1] == 't' || text[i + 1] == '\\') << "line " << row.line;
        // Steps over the escaped character, so that the second backslash of a pair is not taken
        // for the start of another escape.
        ++i;
      }
    }
  }
  // Every number the interface asks for.
  std::vector<int> wanted;
  // 0 to 73 without gaps, plus six single numbers: 80 in all.
  for (int i = 0; i <= 73; ++i) wanted.push_back(i);
  for (int n : {8500, 8510, 8520, 10735, 10736, 10737}) wanted.push_back(n);
  for (int n : wanted) EXPECT_TRUE(numbers.count(n)) << "language string " << n << " is missing";
}
