// velm-tables: build and dump round trips, error positions, and the story check's findings.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

#include "tools/tables/TableCommands.h"

namespace {
namespace fs = std::filesystem;

const fs::path kFixtures = fs::path(VELM_TEST_FIXTURES_DIR) / "tables";

// Binary mode keeps every byte, which the byte comparisons need. A file that cannot be opened
// gives an empty string, so two missing files would compare equal; callers check the exit status,
// existence or size as well.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Replaces the whole file. The stream closes on return, so a tool run that follows sees the full
// text.
void WriteAll(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

// A line end at the end of the text adds no empty last line, so Join(Lines(text)) gives back any
// text that ends in a line end. Blank lines inside the text stay, which keeps row numbers
// unchanged.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string Join(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) out += line + "\n";
  return out;
}

// Splits at each tab and keeps empty cells, also at the end: "a\t\t" gives "a" and two empty
// cells. Were they dropped, SetCell would count columns wrongly.
std::vector<std::string> Cells(const std::string& line) {
  std::vector<std::string> cells;
  size_t start = 0;
  while (true) {
    const size_t tab = line.find('\t', start);
    cells.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) return cells;
    start = tab + 1;
  }
}

// The two streams stay apart so that the JSON on the output can be parsed without error text mixed
// in.
struct ToolRun {
  int status;
  std::string out;
  std::string err;
};

// Runs the tool inside the test process, so no built program has to be found and a failure comes
// back as a status.
ToolRun Tables(const std::vector<std::string>& args) {
  std::ostringstream out;
  std::ostringstream err;
  const int status = tables_tool::RunCommandLine(args, out, err);
  return {status, out.str(), err.str()};
}

class ToolchainTest : public ::testing::Test {
 public:
  ToolchainTest() {
    std::random_device seed;
    // Random digits in the name give each test its own folder, so tests running side by side do
    // not break each other's copies.
    root_ = fs::temp_directory_path() / ("velm-tables-tool-" + std::to_string(seed()) + std::to_string(seed()));
    fs::create_directories(root_);
    // A copy of the fixture story (and its assets beside it) that a test may break.
    fs::copy(kFixtures / "story", root_ / "story", fs::copy_options::recursive);
    // The check is given only the story folder in most tests, so the assets have to lie next to it
    // under the same parent, as in the fixtures.
    fs::copy(kFixtures / "assets", root_ / "assets", fs::copy_options::recursive);
  }
  ~ToolchainTest() override {
    // Cleanup errors are dropped here, because an exception leaving a destructor would end the
    // whole test program.
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  fs::path Story() const { return root_ / "story"; }

  // Sets the cell of the row whose first cell is `key` in the column named `column`.
  void SetCell(const std::string& file, const std::string& key, const std::string& column, const std::string& value) {
    // Rewrites one cell in the story copy. Only the first row with the key changes, and every
    // other line goes back as it was, so the row numbers expected by the tests still hold.
    std::vector<std::string> lines = Lines(ReadAll(Story() / file));
    std::vector<std::string> header;
    for (auto& line : lines) {
      // Comments and blank lines are passed over but stay in the list, since the tool counts them
      // as rows.
      if (line.empty() || line[0] == '#') continue;
      std::vector<std::string> cells = Cells(line);
      // The first line that is neither blank nor a comment is the header; it turns a column name
      // into a cell index.
      if (header.empty()) {
        header = cells;
        continue;
      }
      if (cells[0] != key) continue;
      const auto at = std::find(header.begin(), header.end(), column);
      // A failed ASSERT or FAIL leaves only this helper. The test is marked as failed, but its
      // body runs on with the file unchanged.
      ASSERT_NE(at, header.end()) << column;
      cells[static_cast<size_t>(at - header.begin())] = value;
      // `line` refers into `lines`, so rebuilding it here changes what Join writes below.
      line.clear();
      for (size_t i = 0; i < cells.size(); ++i) line += (i ? "\t" : "") + cells[i];
      WriteAll(Story() / file, Join(lines));
      return;
    }
    FAIL() << "no row " << key << " in " << file;
  }
  // Appends a copy of the row `key` with its first cell changed to `newKey`.
  void CopyRow(const std::string& file, const std::string& key, const std::string& newKey) {
    std::vector<std::string> lines = Lines(ReadAll(Story() / file));
    for (const auto& line : lines) {
      // The tab after the key makes it match a whole cell; without it the key "1" would also match
      // a row that starts with "10000".
      if (line.rfind(key + "\t", 0) == 0) {
        // The rest of the row is kept from its first tab on, and the copy lands on the last row.
        // Passing the same number twice creates a duplicate. The return has to follow soon,
        // because push_back may invalidate `line` and the loop's iterators.
        lines.push_back(newKey + line.substr(key.size()));
        WriteAll(Story() / file, Join(lines));
        return;
      }
    }
    FAIL() << "no row " << key << " in " << file;
  }
  void RemoveRow(const std::string& file, const std::string& key) {
    std::vector<std::string> lines = Lines(ReadAll(Story() / file));
    // Drops every row with this key. Unlike the other two helpers, it reports nothing when no row
    // matches.
    std::erase_if(lines, [&](const std::string& line) { return line.rfind(key + "\t", 0) == 0; });
    WriteAll(Story() / file, Join(lines));
  }

  fs::path root_;
};

// The first build serves as the reference: dumping it to text and building that text again must
// give the same bytes, so neither direction may lose or reorder anything.
TEST_F(ToolchainTest, BuildThenDumpThenBuildIsByteExact) {
  const ToolRun built = Tables({"build", Story().string(), (root_ / "bytes").string()});
  ASSERT_EQ(built.status, 0) << built.err;
  const ToolRun dumped = Tables({"dump", (root_ / "bytes").string(), (root_ / "dumped").string()});
  ASSERT_EQ(dumped.status, 0) << dumped.err;
  const ToolRun rebuilt = Tables({"build", (root_ / "dumped").string(), (root_ / "again").string()});
  ASSERT_EQ(rebuilt.status, 0) << rebuilt.err;
  // The expected 20 is 16 common tables plus two files for each of the two chapters, such as
  // ChatData1 and Chat1KOR. The count also keeps an empty output folder from passing the loop
  // unnoticed.
  size_t files = 0;
  for (const auto& entry : fs::directory_iterator(root_ / "bytes")) {
    ++files;
    const fs::path again = root_ / "again" / entry.path().filename();
    // Checked before the contents, because ReadAll turns a missing file into an empty string.
    ASSERT_TRUE(fs::exists(again)) << entry.path().filename();
    EXPECT_EQ(ReadAll(entry.path()), ReadAll(again)) << entry.path().filename();
    // Content is readable by all: a game built by one user (or with sudo) is played by another.
    EXPECT_EQ(fs::status(entry.path()).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read)
        << entry.path().filename();
  }
  // Every record type of the game is in the fixture story: 16 common tables and two chapters.
  EXPECT_EQ(files, 20u);
  // A single file dumps too; escapes come back as they were written.
  const ToolRun one = Tables({"dump", (root_ / "bytes" / "Chat1KOR.bytes").string(), (root_ / "one").string()});
  ASSERT_EQ(one.status, 0) << one.err;
  const std::string text = ReadAll(root_ / "one" / "Chat1KOR.tsv");
  // In the file this is a backslash and the letter t, not a tab; a real tab would split the cell
  // in two. The next check likewise looks for two backslashes, the escaped form of one. The
  // semicolon needs no escape.
  EXPECT_NE(text.find("Event\\tseen kor"), std::string::npos);
  EXPECT_NE(text.find("Back\\\\slash eng"), std::string::npos);
  EXPECT_NE(text.find("Hello;there kor"), std::string::npos);
}

TEST_F(ToolchainTest, BuildErrorsNameFileRowAndColumn) {
  struct Case {
    const char* file;
    const char* text;
    const char* expected;
  };
  // Positions read file:row:column and count from 1, with comments and blank lines counted as
  // rows. With "# routes" first, the header is row 2, and its missing fourth field is reported at
  // 2:4. A wrong number of cells, as in the row after the blank line, names only the row, and a
  // fault of the whole file names neither.
  const Case cases[] = {
      {"Route.tsv", "num\tchapter\timageID\ttitleID\n4000\tx\t2\t3\n", "Route.tsv:2:2: field chapter: expected an int, found \"x\""},
      {"Route.tsv", "# routes\nnum\tchapter\timageID\n", "Route.tsv:2:4: header: expected the field titleID"},
      {"Route.tsv", "num\tchapter\tImageID\ttitleID\n", "Route.tsv:1:3: header: expected the field imageID, found \"ImageID\""},
      {"Route.tsv", "num\tchapter\timageID\ttitleID\n\n4000\t1\t2\n", "Route.tsv:3: expected 4 cells"},
      {"Route.tsv", "num\tchapter\timageID\ttitleID\n4000\t1\t2\t3\n4000\t2\t2\t3\n", "Route.tsv:3:1: duplicate number 4000"},
      {"Route.tsv", "num\tchapter\timageID\ttitleID\n99999999999\t1\t2\t3\n", "Route.tsv:2:1: field num: expected an int, found \"99999999999\" (out of range)"},
      {"SourceList.tsv", "Num\tImage\n1\tImages\\q\n", "SourceList.tsv:2:2: field Image: unknown escape \"\\q\""},
      {"SourceList.tsv", "Num\tImage\n1\tbad \xFF text\n", "SourceList.tsv:2:2: field Image: the text is not valid UTF-8"},
      {"Checkpoint.tsv", "num\trouteID\n", "Checkpoint.tsv:1:3: header: expected the field resetID, found the end of the row"},
      {"Notification.tsv", "num\ticonCode\tcontentCodes\n1\t2\t3,x\n", "Notification.tsv:2:3: field contentCodes: item 2 of the list"},
      {"SettingValue.tsv", "num\tkey\tintValue\tfloatValue\tstringValue\n1\tk\t1\t0,5\ts\n", "SettingValue.tsv:2:4: field floatValue: expected a float with \".\""},
      {"ChatData17.tsv", "num\n", "ChatData17.tsv: not a table the game loads"},
      {"Route.tsv", "# nothing but a comment\n", "Route.tsv: no header row"},
  };
  for (const Case& c : cases) {
    const fs::path folder = root_ / "bad";
    // Each case starts from an empty folder, since a file left by the case before would add its
    // own error to the run.
    fs::remove_all(folder);
    fs::create_directories(folder);
    WriteAll(folder / c.file, c.text);
    const ToolRun run = Tables({"build", folder.string(), (root_ / "out").string()});
    EXPECT_EQ(run.status, 1) << c.expected;
    EXPECT_NE(run.err.find(c.expected), std::string::npos) << "expected: " << c.expected << "\ngot: " << run.err;
    // The stem swaps the extension, so Route.tsv is looked for as Route.bytes. A source with an
    // error must leave no compiled file that could be taken for a good one.
    EXPECT_FALSE(fs::exists(root_ / "out" / (fs::path(c.file).stem().string() + ".bytes"))) << c.file;
  }
  // Status 2 stands for a command that could not start on its work, here a missing folder or an
  // unknown command; status 1 means that the work found errors.
  EXPECT_EQ(Tables({"build", (root_ / "missing").string(), (root_ / "out").string()}).status, 2);
  EXPECT_EQ(Tables({"frobnicate"}).status, 2);
}

TEST_F(ToolchainTest, SourceSavedBySpreadsheetBuildsTheSameBytes) {
  // A byte order mark and Windows line ends change nothing in the compiled table.
  const std::string rows = "num\tchapter\timageID\ttitleID\n4000\t1\t2\t3\n";
  std::string saved = "\xEF\xBB\xBF" + rows;
  // The insert moves the line end to at + 1, so the search goes on at at + 2. Starting one earlier
  // would find the same line end again and never finish.
  for (size_t at = saved.find('\n'); at != std::string::npos; at = saved.find('\n', at + 2)) saved.insert(at, "\r");
  const std::pair<const char*, std::string> sources[] = {{"plain", rows}, {"saved", saved}};
  for (const auto& [folder, text] : sources) {
    fs::create_directories(root_ / folder);
    WriteAll(root_ / folder / "Route.tsv", text);
    const ToolRun run = Tables({"build", (root_ / folder).string(), (root_ / folder / "out").string()});
    ASSERT_EQ(run.status, 0) << folder << ": " << run.err;
  }
  EXPECT_EQ(ReadAll(root_ / "saved" / "out" / "Route.bytes"), ReadAll(root_ / "plain" / "out" / "Route.bytes"));
  // Four int fields of 4 bytes make 16. The size also rules out that the comparison above passed
  // on two empty results.
  EXPECT_EQ(ReadAll(root_ / "plain" / "out" / "Route.bytes").size(), 16u);
}

TEST_F(ToolchainTest, DumpRefusesFilesThatCannotBeReadWhole) {
  ASSERT_EQ(Tables({"build", Story().string(), (root_ / "bytes").string()}).status, 0);
  const fs::path damaged = root_ / "damaged";
  fs::create_directories(damaged);
  // Two Route records (16 bytes each) cut inside the second.
  std::string route = ReadAll(root_ / "bytes" / "Route.bytes");
  // The fixture holds one Route record, so doubling its bytes gives the two that the cut needs.
  route += route;
  // Of the 32 bytes 30 remain: the first record is whole and the second has 14 of its 16. Records
  // count from 0, hence "record 1 at byte 16" in the message.
  WriteAll(damaged / "Route.bytes", route.substr(0, 30));
  // An Achievement file holding its first record twice.
  const std::string achievement = ReadAll(root_ / "bytes" / "Achievement.bytes");
  // The fixture has two achievements of 24 bytes each, so the repeated one is record 2 and starts
  // at byte 48.
  WriteAll(damaged / "Achievement.bytes", achievement + achievement.substr(0, 24));
  const ToolRun run = Tables({"dump", damaged.string(), (root_ / "dumped").string()});
  EXPECT_EQ(run.status, 1);
  // Both messages come from one run, so a damaged file must not stop the dump from reading the
  // next.
  EXPECT_NE(run.err.find("Route.bytes: record 1 at byte 16: truncated Route record"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("Achievement.bytes: record 2 at byte 48: duplicate number 10000"), std::string::npos) << run.err;
  // The chat tables keep the first of a repeated number, so their dump keeps every record.
  const std::string chat = ReadAll(root_ / "bytes" / "Chat2KOR.bytes");
  WriteAll(damaged / "Chat2KOR.bytes", chat + chat);
  // The two damaged tables have to go first; with them in the folder the status would be 1 again,
  // whatever happens to the chat table.
  fs::remove(damaged / "Route.bytes");
  fs::remove(damaged / "Achievement.bytes");
  const ToolRun chatRun = Tables({"dump", damaged.string(), (root_ / "dumped").string()});
  EXPECT_EQ(chatRun.status, 0) << chatRun.err;
  ASSERT_EQ(Tables({"build", (root_ / "dumped").string(), (root_ / "rebuilt").string()}).status, 0);
  // Comparing with the doubled bytes shows that the repeated records pass through both the dump
  // and the build instead of being merged.
  EXPECT_EQ(ReadAll(root_ / "rebuilt" / "Chat2KOR.bytes"), chat + chat);
}

TEST_F(ToolchainTest, CheckPassesTheFixtureAndAnEmptyFolder) {
  const ToolRun run = Tables({"check", Story().string()});
  EXPECT_EQ(run.status, 0) << run.out;
  // The status alone would not show warnings, since they leave it at 0; the summary line must
  // count none of either.
  EXPECT_NE(run.out.find("0 error(s), 0 warning(s)"), std::string::npos) << run.out;
  // The folder above the sources (the content folder, with tables/ and assets/) works as well.
  fs::create_directories(root_ / "content");
  fs::copy(Story(), root_ / "content" / "tables", fs::copy_options::recursive);
  fs::copy(root_ / "assets", root_ / "content" / "assets", fs::copy_options::recursive);
  // SetCell edits only the story folder, so the broken table is made there and then copied over
  // the one in the content folder. The error it causes shows that the check really read the tables
  // and pictures through the parent folder.
  SetCell("SourceList.tsv", "2", "Image", "Images/bg_99");
  fs::copy(Story() / "SourceList.tsv", root_ / "content" / "tables" / "SourceList.tsv", fs::copy_options::overwrite_existing);
  const ToolRun content = Tables({"check", (root_ / "content").string()});
  EXPECT_EQ(content.status, 1) << content.out;
  EXPECT_NE(content.out.find("SourceList.tsv:3: error: the image \"Images/bg_99\""), std::string::npos) << content.out;
  fs::create_directories(root_ / "empty");
  // A folder without tables counts as having no faults, and the JSON form still has to be
  // complete, with an error count and an empty list.
  const ToolRun empty = Tables({"check", (root_ / "empty").string(), "--json"});
  EXPECT_EQ(empty.status, 0);
  const auto json = nlohmann::json::parse(empty.out);
  EXPECT_EQ(json["errors"], 0);
  EXPECT_TRUE(json["findings"].empty());
}

TEST_F(ToolchainTest, CheckFindsEachKindOfFault) {
  struct Case {
    const char* name;
    // The cases capture nothing and get the fixture as an argument, so each one can call its
    // public helpers when the loop runs it.
    std::function<void(ToolchainTest&)> breakStory;
    const char* severity;
    const char* kind;
    const char* file;
    // Counts from 1 with the header and comments included. 0 is used where no row can be named, as
    // for a setting that is missing from the table.
    int row;
    const char* messagePart;
  };
  using T = ToolchainTest;
  // Each case breaks one thing in a story that otherwise passes. Rows follow from the helpers: a
  // copy goes to the end, so the third achievement is at row 4. Order faults go by number and not
  // by position: when character 0 becomes 2, the lowest number left is 1, and its row 3 is
  // reported. Two choices read four next ids, so a list of two is an error.
  const Case cases[] = {
      {"duplicate", [](T& t) { t.CopyRow("Achievement.tsv", "10000", "10000"); }, "error", "duplicate", "Achievement.tsv", 4, "duplicate number 10000"},
      {"chat duplicate", [](T& t) { t.CopyRow("Chat2KOR.tsv", "20000100", "20000100"); }, "warning", "duplicate", "Chat2KOR.tsv", 3, "keeps the first"},
      {"setting key", [](T& t) { t.SetCell("SettingValue.tsv", "4", "key", "DEFAULT_GAME_SPEED "); }, "error", "duplicate", "SettingValue.tsv", 5, "duplicate setting key \"DEFAULT_GAME_SPEED\""},
      {"missing setting", [](T& t) { t.RemoveRow("SettingValue.tsv", "1"); }, "error", "setting", "SettingValue.tsv", 0, "USER_TICKET_DEFAULT_AMOUNT"},
      {"next id", [](T& t) { t.SetCell("ChatData2.tsv", "20000100", "nextIndices", "20000999"); }, "error", "next-id", "ChatData2.tsv", 2, "next id 20000999 names no record"},
      {"restart id", [](T& t) { t.SetCell("End.tsv", "2", "resetID", "30000100"); }, "error", "next-id", "End.tsv", 3, "restart id 30000100"},
      {"unreachable", [](T& t) {
         // The copy gets a number that no next id names. Its type then changes because record
         // 20000100 shows a text and 20000200 has no row in Chat2KOR.tsv; the missing text would
         // be an error, and this case expects status 0.
         t.CopyRow("ChatData2.tsv", "20000100", "20000200");
         t.SetCell("ChatData2.tsv", "20000200", "type", "0");
       }, "warning", "unreachable", "ChatData2.tsv", 3, "record 20000200 is reached from no"},
      {"wrong chapter", [](T& t) { t.CopyRow("ChatData2.tsv", "20000100", "30000100"); }, "error", "chapter", "ChatData2.tsv", 3, "belongs to chapter 3"},
      {"condition int", [](T& t) { t.SetCell("ChatData1.tsv", "10000102", "value1", "x"); }, "error", "condition", "ChatData1.tsv", 5, "Cannot parse the value to int"},
      {"condition pair", [](T& t) { t.SetCell("ChatData1.tsv", "10000102", "command1", "9"); }, "error", "condition", "ChatData1.tsv", 5, "The value is incomplete"},
      {"unlock value", [](T& t) { t.SetCell("ChatData1.tsv", "10000103", "value1", "ten"); }, "error", "command", "ChatData1.tsv", 6, "Cannot parse the value to integer type."},
      {"transite value", [](T& t) { t.SetCell("ChatData1.tsv", "10000103", "command2", "14"); }, "error", "command", "ChatData1.tsv", 6, "Cannot parse the value to integer value"},
      {"missing ending", [](T& t) { t.SetCell("ChatData2.tsv", "20000100", "value2", "9"); }, "error", "command", "ChatData2.tsv", 2, "ending 9, which names no End record"},
      {"bad character pair", [](T& t) { t.SetCell("ChatData1.tsv", "10000103", "value2", "1"); }, "warning", "command", "ChatData1.tsv", 6, "does nothing"},
      {"conditions need two next ids", [](T& t) { t.SetCell("ChatData1.tsv", "10000102", "nextIndices", "10000104"); }, "error", "next-id", "ChatData1.tsv", 5, "has conditions but 1 next id"},
      {"next ids after an ending", [](T& t) { t.SetCell("ChatData2.tsv", "20000100", "nextIndices", "20000100"); }, "warning", "ending-next", "ChatData2.tsv", 2, "shows an ending and has 1 next id(s)"},
      {"random without next ids", [](T& t) { t.SetCell("ChatData2.tsv", "20000100", "selectIndexRandom", "1"); }, "error", "next-id", "ChatData2.tsv", 2, "random next id"},
      {"choice next ids", [](T& t) { t.SetCell("ChatData1.tsv", "10000101", "nextIndices", "10000102,10000103"); }, "error", "choice", "ChatData1.tsv", 4, "reads 4 next ids, it has 2"},
      {"choice texts", [](T& t) { t.SetCell("Chat1KOR.tsv", "10000101", "tha", "A/B/C"); }, "error", "choice", "ChatData1.tsv", 4, "in tha are 3"},
      {"choice without a price", [](T& t) { t.SetCell("ChatData1.tsv", "10000101", "value1", "0"); }, "warning", "choice", "ChatData1.tsv", 4, "choice 2 of 2 has no cost level: pressing it costs 5 tickets"},
      {"missing chat text", [](T& t) { t.RemoveRow("Chat2KOR.tsv", "20000100"); }, "error", "missing-text", "ChatData2.tsv", 2, "shows a text"},
      {"empty language cell", [](T& t) { t.SetCell("Chat2KOR.tsv", "20000100", "vnm", ""); }, "warning", "missing-text", "Chat2KOR.tsv", 2, "empty in: vnm"},
      {"empty ui text", [](T& t) { t.SetCell("LanguageKOR.tsv", "101", "cns", ""); }, "warning", "missing-text", "LanguageKOR.tsv", 3, "empty in: cns"},
      {"language reference", [](T& t) { t.SetCell("Route.tsv", "4000", "titleID", "999"); }, "warning", "text", "Route.tsv", 2, "999 names no language string"},
      {"source reference", [](T& t) { t.SetCell("History.tsv", "23001", "imageCode", "77"); }, "warning", "picture", "History.tsv", 3, "77 names no SourceList record"},
      {"achievement gap", [](T& t) { t.SetCell("Achievement.tsv", "10001", "num", "10003"); }, "error", "contiguous", "Achievement.tsv", 3, "10003 follows 10000"},
      {"character gap", [](T& t) { t.SetCell("Character.tsv", "1", "num", "3"); }, "error", "character-number", "Character.tsv", 3, "3 follows 0"},
      {"character start", [](T& t) { t.SetCell("Character.tsv", "0", "num", "2"); }, "error", "character-number", "Character.tsv", 3, "first character number is 1"},
      {"archive start", [](T& t) { t.SetCell("History.tsv", "23000", "num", "23002"); }, "error", "contiguous", "History.tsv", 3, "first archive (history) number is 23001"},
      {"picture", [](T& t) { t.SetCell("SourceList.tsv", "2", "Image", "Images/bg_99"); }, "error", "picture", "SourceList.tsv", 3, "no sprite \"bg_99\""},
      {"background", [](T& t) { t.SetCell("ChatData1.tsv", "10000100", "value1", "bg_missing"); }, "error", "picture", "ChatData1.tsv", 3, "the background \"bg_missing\""},
      {"audio", [](T& t) { t.SetCell("End.tsv", "1", "bgm", "bgm_nope"); }, "error", "audio", "End.tsv", 2, "\"bgm_nope\" is not in AudioController.json"},
      {"sound command", [](T& t) { t.SetCell("ChatData1.tsv", "10000102", "value2", "efm_nope"); }, "error", "audio", "ChatData1.tsv", 5, "efm_nope"},
      {"source cell", [](T& t) { t.SetCell("Route.tsv", "4000", "chapter", "one"); }, "error", "source", "Route.tsv", 2, "column 2: field chapter"},
      // A quoted cell that is not UTF-8, or is cut inside a character, still gives valid JSON.
      {"broken cell", [](T& t) { t.SetCell("Route.tsv", "4000", "chapter", "\xFF"); }, "error", "source", "Route.tsv", 2, "found \"\xEF\xBF\xBD\""},
      {"long cell", [](T& t) { t.SetCell("Route.tsv", "4000", "chapter", std::string(39, 'x') + "\xED\x95\x9C"); }, "error", "source", "Route.tsv", 2, "found \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...\""},
  };
  // The helpers write into the files themselves, so the story is restored before each case;
  // otherwise faults would pile up and a later case could pass on an earlier one's finding.
  for (const Case& c : cases) {
    fs::remove_all(Story());
    fs::copy(kFixtures / "story", Story(), fs::copy_options::recursive);
    c.breakStory(*this);
    const ToolRun run = Tables({"check", Story().string(), "--json"});
    // The parser throws on text that is not valid UTF-8, so the last two cases also test the
    // quoting. The byte FF must come back as the replacement character U+FFFD. The long cell is 39
    // letters and a character of three bytes, and a cut inside that character has to drop it
    // whole.
    const auto json = nlohmann::json::parse(run.out);
    bool found = false;
    for (const auto& f : json["findings"]) {
      // A finding without a row reads as -1, which equals no expected row. One match is enough,
      // because a single fault may well cause further findings.
      if (f["severity"] == c.severity && f["kind"] == c.kind && f["file"] == c.file && f.value("row", -1) == c.row &&
          f["message"].get<std::string>().find(c.messagePart) != std::string::npos) {
        found = true;
      }
    }
    EXPECT_TRUE(found) << c.name << ": expected " << c.severity << " " << c.kind << " at " << c.file << ":" << c.row
                       << " containing \"" << c.messagePart << "\"\n" << json.dump(2);
    // For a warning this also proves that the change caused no error anywhere, since one error
    // would turn the status to 1.
    EXPECT_EQ(run.status, std::string(c.severity) == "error" ? 1 : 0) << c.name;
  }
}

TEST_F(ToolchainTest, CheckReadsCompiledTablesWithRecordIndexes) {
  // Builds into a StreamingAssets folder, and the assets then go beside it, so that the check can
  // be given the parent folder just as with tables/ and assets/.
  ASSERT_EQ(Tables({"build", Story().string(), (root_ / "data" / "StreamingAssets").string()}).status, 0);
  fs::copy(root_ / "assets", root_ / "data", fs::copy_options::recursive);
  const ToolRun clean = Tables({"check", (root_ / "data").string()});
  // The undamaged tables have to pass first, so that the failure below can come only from the cut
  // file.
  EXPECT_EQ(clean.status, 0) << clean.out;
  EXPECT_NE(clean.out.find("0 error(s), 0 warning(s)"), std::string::npos) << clean.out;
  const fs::path route = root_ / "data" / "StreamingAssets" / "Route.bytes";
  // Ten bytes are less than one Route record of 16, so already the first one, record 0 at byte 0,
  // is incomplete. Compiled tables have no text rows, and the finding names the record index
  // instead.
  WriteAll(route, ReadAll(route).substr(0, 10));
  const ToolRun run = Tables({"check", (root_ / "data" / "StreamingAssets").string()});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("Route.bytes record 0: error: at byte 0: truncated Route record"), std::string::npos) << run.out;
}

}  // namespace
