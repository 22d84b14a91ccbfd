// velm-tables prove: one small story per finding, each checked for the exact finding and its
// witness; the bundled story proved without errors.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <fstream>
#include <random>
#include <sstream>

#include "tools/tables/StoryCheck.h"
#include "tools/tables/StoryProver.h"

namespace {
namespace fs = std::filesystem;
using namespace tables_tool;

// Writes tiny story tables as text into a temporary folder, loads them, and compares what the
// prover or the checker reports with findings worked out by hand. A test first writes its
// chapters, endings and achievements, then calls Prove or Check, which read the folder at that
// moment; a table written later is not seen. Expected row numbers count the header as row 1, so
// the first record of a table is row 2. The last test runs the prover on the bundled tables
// instead.
constexpr const char* kChatHeader =
    "num\tposition\ttype\tthumbnail\tnameCode\tselectIndexRandom\tnextIndices\tcommand1\tparam1\tvalue1\tcommand2\tparam2\t"
    "value2\tcommand3\tparam3\tvalue3\tcommand4\tparam4\tvalue4\tdelay\n";

// One chat record: its slots as "command param value" triples (value may be empty).
struct Row {
  int num;
  int type = 1;
  // Comma-separated record numbers. After a condition the first is taken when it holds and the
  // second when it does not; a tSelect record lists four for its two buttons, a tSelect3 record
  // one for each of three.
  std::string next;
  std::vector<std::tuple<int, int, std::string>> slots;
  bool random = false;
  // Above zero, so a record waits unless a test says otherwise; the loop test has to set 0
  // explicitly.
  float delay = 0.5f;
};

std::string ChatRow(const Row& r) {
  std::ostringstream line;
  line << r.num << "\t1\t" << r.type << "\t0\t0\t" << (r.random ? 1 : 0) << "\t" << r.next;
  // All four slots are written even when unused, as 0, 0 and an empty value. That keeps the delay
  // in the twentieth column, where the header names it.
  for (size_t k = 0; k < 4; ++k) {
    if (k < r.slots.size()) {
      line << "\t" << std::get<0>(r.slots[k]) << "\t" << std::get<1>(r.slots[k]) << "\t" << std::get<2>(r.slots[k]);
    } else {
      line << "\t0\t0\t";
    }
  }
  line << "\t" << r.delay << "\n";
  return line.str();
}

// Command and parameter numbers of the script.
enum { kContains = 1, kUnlock = 2, kShow = 3, kSet = 4, kAdd = 7, kBigger = 10 };
// These go in the column after the command: {kSet, pEvent, "5"} is written as 4, 1 and 5.
enum { pEvent = 1, pAchievement = 2, pEnd = 4, pDeath = 6, pCharacter = 10 };
enum { tDialog = 1, tSelect = 4, tSelect3 = 13 };

// Gives each test its own folder, already holding the settings and characters that the small
// stories share. The tests add only the tables they are about.
class ProverTest : public ::testing::Test {
 public:
  ProverTest() {
    std::random_device seed;
    root_ = fs::temp_directory_path() / ("velm-prove-" + std::to_string(seed()) + std::to_string(seed()));
    fs::create_directories(root_);
    // The 30 tickets here are the opening balance that the paid-choice test calculates with;
    // changing them changes its expected message and video count.
    Write("SettingValue.tsv", "num\tkey\tintValue\tfloatValue\tstringValue\n1\tUSER_TICKET_DEFAULT_AMOUNT\t30\t0\t\n");
    Write("Character.tsv",
          "num\ttype\tnameCode\tnotiTextID\tprofileImageCode\twallpaperImageCode\tinfoTextID\n0\t0\t1\t1\t1\t1\t1\n1\t1\t1\t1\t1\t1\t1\n");
  }
  ~ProverTest() override {
    // With an error code the removal reports failure instead of throwing, which in a destructor
    // would end the whole test program.
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  // The temporary stream is closed at the end of the statement, so the file is complete before
  // anything loads it. Writing the same name again replaces the table.
  void Write(const std::string& file, const std::string& text) { std::ofstream(root_ / file, std::ios::binary) << text; }
  // The list order fixes the row numbers that the tests expect: rows[k] lands on row k + 2, so the
  // fourth record is row 5.
  void Chapter(int n, const std::vector<Row>& rows) {
    std::string text = kChatHeader;
    for (const Row& r : rows) text += ChatRow(r);
    Write("ChatData" + std::to_string(n) + ".tsv", text);
  }
  void Achievements() {
    Write("Achievement.tsv", "num\texclusiveThumbnail\timageCode\tinformationCode\tdiscriptionCode\tHintCode\n"
                             "10000\t1\t1\t1\t1\t1\n10001\t1\t1\t1\t1\t1\n");
  }
  // Each pair is an ending's number and the record at which the story starts again after it.
  void Ends(const std::vector<std::pair<int, int>>& ends) {
    std::string text = "num\tsubtitleCode\timageCode\tresetID\tbgm\n";
    for (auto [num, reset] : ends) text += std::to_string(num) + "\t1\t1\t" + std::to_string(reset) + "\t\n";
    Write("End.tsv", text);
  }
  // Loading errors are checked apart from the proof, so a mistake in a test's own tables shows up
  // as such and not as a puzzling finding.
  ProofReport Prove() {
    Findings loading;
    const StoryData story = LoadStory(root_, std::nullopt, loading);
    EXPECT_FALSE(loading.HasErrors()) << loading.ToText();
    return ProveStory(story);
  }

  fs::path root_;
};

// Gives the first finding of that kind, or null when there is none, so callers assert before using
// it. The pointer leads into the report and is valid only while that report lives.
const Finding* FindingOf(const ProofReport& report, const std::string& kind) {
  for (const Finding& f : report.findings.Items()) {
    if (f.kind == kind) return &f;
  }
  return nullptr;
}

const TargetProof* TargetOf(const ProofReport& report, TargetKind kind, int number) {
  for (const TargetProof& t : report.targets) {
    if (t.kind == kind && t.number == number) return &t;
  }
  return nullptr;
}

TEST_F(ProverTest, AnEndingBehindAConditionThatNeverHoldsIsUnreachableWithItsReason) {
  Chapter(1, {{10000100, tDialog, "10000101,10000102", {{kContains, pEvent, "7"}}},
              {10000101, tDialog, "", {{kShow, pEnd, "1"}}},
              {10000102, tDialog, "", {{kShow, pEnd, "2"}}}});
  // Nothing sets event 7, so record 10000100 always goes on to 10000102. Ending 1 is lost and
  // ending 2 is reached without a choice.
  Ends({{1, 10000100}, {2, 10000100}});
  const ProofReport report = Prove();
  const TargetProof* lost = TargetOf(report, TargetKind::Ending, 1);
  ASSERT_NE(lost, nullptr);
  EXPECT_FALSE(lost->witness);
  // The reason must name both the record that is not reached and the condition in front of it, so
  // that a writer can find the cause.
  EXPECT_NE(lost->reason.find("record 10000101 is never reached"), std::string::npos) << lost->reason;
  EXPECT_NE(lost->reason.find("at record 10000100 the condition \"Contains Event 7\" (slot 1) never holds"), std::string::npos)
      << lost->reason;
  const Finding* error = FindingOf(report, "unreachable-ending");
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->severity, Severity::Error);
  EXPECT_EQ(error->file, "End.tsv");
  EXPECT_EQ(error->row, 2u);
  // The flag the condition reads is never set, and the condition is false on every way.
  const Finding* neverSet = FindingOf(report, "event-never-set");
  ASSERT_NE(neverSet, nullptr);
  EXPECT_EQ(neverSet->file, "ChatData1.tsv");
  EXPECT_EQ(neverSet->row, 2u);
  ASSERT_NE(FindingOf(report, "always-false"), nullptr);
  const TargetProof* other = TargetOf(report, TargetKind::Ending, 2);
  ASSERT_TRUE(other && other->witness);
  EXPECT_EQ(other->witness->start, "new game");
  EXPECT_TRUE(other->witness->choices.empty());
  EXPECT_TRUE(report.HasErrors());
}

TEST_F(ProverTest, AnAlwaysTrueConditionLeavesItsOtherSideUnreached) {
  Chapter(1, {{10000100, tDialog, "10000101", {{kSet, pEvent, "5"}}},
              {10000101, tDialog, "10000102,10000103", {{kContains, pEvent, "5"}}},
              {10000102, tDialog, "", {{kUnlock, pAchievement, "10000"}}},
              {10000103, tDialog, "", {{kUnlock, pAchievement, "10001"}}}});
  Achievements();
  const ProofReport report = Prove();
  const Finding* always = FindingOf(report, "always-true");
  ASSERT_NE(always, nullptr);
  // Record 10000101, the second one, sits on row 3. The record before it has set event 5, so only
  // its first way is taken and achievement 10001 is lost.
  EXPECT_EQ(always->row, 3u);
  EXPECT_NE(always->message.find("\"Contains Event 5\" is true"), std::string::npos) << always->message;
  const TargetProof* lost = TargetOf(report, TargetKind::Achievement, 10001);
  ASSERT_TRUE(lost && !lost->witness);
  EXPECT_NE(lost->reason.find("always hold"), std::string::npos) << lost->reason;
  const TargetProof* found = TargetOf(report, TargetKind::Achievement, 10000);
  ASSERT_TRUE(found && found->witness);
  EXPECT_EQ(found->record, 10000102);
}

TEST_F(ProverTest, ARandomBranchIsFollowedBothWaysAndTheWitnessNamesThePick) {
  Chapter(1, {{10000100, tDialog, "10000101,10000102", {}, true},
              {10000101, tDialog, "", {{kUnlock, pAchievement, "10000"}}},
              {10000102, tDialog, "", {{kUnlock, pAchievement, "10001"}}}});
  Achievements();
  const ProofReport report = Prove();
  for (auto [achievement, next] : {std::pair{10000, 10000101}, std::pair{10001, 10000102}}) {
    const TargetProof* t = TargetOf(report, TargetKind::Achievement, achievement);
    ASSERT_TRUE(t && t->witness) << achievement;
    // One record on the way is random, so one pick is expected, given as that record and the one
    // it led to.
    ASSERT_EQ(t->witness->randomPicks.size(), 1u);
    EXPECT_EQ(t->witness->randomPicks[0], (std::pair{10000100, next}));
  }
}

TEST_F(ProverTest, APaidChoiceAPlayerCannotAffordIsAStuckPoint) {
  // Chapter 2 is not free. The opening 30 tickets pay the 5-ticket button of the first choice
  // (level 1) but the second choice costs 50 on each button (level 2).
  Chapter(1, {{10000100, tDialog, "20000100"}});
  // "1,0" prices button 0 at level 1, which is 5 tickets, and makes button 1 free. Both ways meet
  // at 20000103, where neither 25 nor 30 tickets pay the 50 asked.
  Chapter(2, {{20000100, tSelect, "20000101,20000101,20000102,20000102", {{0, 0, "1,0"}}},
              {20000101, tDialog, "20000103"},
              {20000102, tDialog, "20000103"},
              {20000103, tSelect, "20000104,20000104,20000104,20000104", {{0, 0, "2,2"}}},
              {20000104, tDialog, ""}});
  const ProofReport report = Prove();
  const Finding* stuck = FindingOf(report, "stuck");
  ASSERT_NE(stuck, nullptr);
  EXPECT_EQ(stuck->severity, Severity::Error);
  EXPECT_EQ(stuck->file, "ChatData2.tsv");
  EXPECT_EQ(stuck->row, 5u);
  EXPECT_NE(stuck->message.find("spends 5 of the opening 30 tickets, leaving 25"), std::string::npos) << stuck->message;
  EXPECT_NE(stuck->message.find("--choices 0"), std::string::npos) << stuck->message;
  ASSERT_EQ(report.economy.size(), 2u);
  const ChapterEconomy& two = report.economy[1];
  // The cheapest way is 0 + 50 and the dearest 5 + 50. Both buttons of the second choice cost the
  // same, and the expected list names button 0 for the tie.
  EXPECT_EQ(two.cheapest, 50);
  EXPECT_EQ(two.dearest, 55);
  EXPECT_EQ(two.dearestChoices, (std::vector<int>{0, 0}));
  EXPECT_EQ(two.videosNeeded, 1);  // 55 - 30 = 25 more: one video of 60
}

TEST_F(ProverTest, ChapterOneIsFreeUntilARouteEnding) {
  // Both buttons carry a price level, yet the expected cost is 0 because the choice lies in
  // chapter 1.
  Chapter(1, {{10000100, tSelect, "10000101,10000101,10000101,10000101", {{0, 0, "4,4"}}},
              {10000101, tDialog, ""}});
  const ProofReport report = Prove();
  EXPECT_EQ(FindingOf(report, "stuck"), nullptr);
  ASSERT_EQ(report.economy.size(), 1u);
  EXPECT_EQ(report.economy[0].dearest, 0);
}

TEST_F(ProverTest, ACycleThroughAChapterChangeMergesAndTheDeathRestartsIt) {
  // Chapter 1 leads into chapter 2, whose choice either dies (restarting in chapter 1) or ends.
  Chapter(1, {{10000100, tDialog, "10000101", {{kAdd, pCharacter, "1,10"}}},
              {10000101, tDialog, "20000100"}});
  Chapter(2, {{20000100, tSelect, "20000101,20000101,20000102,20000102", {{0, 0, "0,0"}}},
              {20000101, tDialog, "", {{kShow, pDeath, "3"}}},
              {20000102, tDialog, "20000103,20000104", {{kBigger, pCharacter, "1,15"}}},
              {20000103, tDialog, "", {{kShow, pEnd, "1"}}},
              {20000104, tDialog, "", {{kShow, pEnd, "2"}}}});
  Ends({{1, 10000100}, {2, 10000100}, {3, 10000100}});
  const ProofReport report = Prove();
  // Not bounded means that the search ran out of new states by itself, although the death leads
  // back to the start.
  EXPECT_FALSE(report.bounded);
  // Seha's stat grows by 10 a round until it passes 15: the second round reaches ending 1.
  const TargetProof* one = TargetOf(report, TargetKind::Ending, 1);
  ASSERT_TRUE(one && one->witness);
  // Button 0 dies with the stat at 10, and the restart keeps it. The second round makes it 20,
  // above 15, so button 1 then leads to ending 1.
  EXPECT_EQ(one->witness->choices, (std::vector<int>{0, 1}));
  const TargetProof* two = TargetOf(report, TargetKind::Ending, 2);
  ASSERT_TRUE(two && two->witness);
  // On the first round the stat is 10, not above 15, so button 1 alone leads to ending 2.
  EXPECT_EQ(two->witness->choices, (std::vector<int>{1}));
  // The stat stops at 100, so the loop is finite: a handful of states per record.
  EXPECT_LT(report.statesExplored, 200u);
  EXPECT_FALSE(report.HasErrors()) << report.ToText();
}

TEST_F(ProverTest, AStatSetOutsideItsRangeIsReportedWhereItIsSet) {
  // Add clamps to 0..100; Set does not, nor does a checkpoint's snapshot.
  Chapter(1, {{10000100, tDialog, "10000101", {{kAdd, pCharacter, "1,500"}}},
              {10000101, tDialog, "", {{kSet, pCharacter, "1,150"}}}});
  Write("Checkpoint.tsv",
        "num\trouteID\tresetID\ttitleID\tchar1\tstat1\tchar2\tstat2\tchar3\tstat3\tchar4\tstat4\tchar5\tstat5\tchar6\t"
        "stat6\tchar7\tstat7\tchar8\tstat8\tevents\tcharaterDisable\thistoryDisable\n"
        "31\t4000\t10000100\t1\t1\t-20\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t\t\t\n");
  const ProofReport report = Prove();
  std::vector<const Finding*> ranges;
  for (const Finding& f : report.findings.Items()) {
    if (f.kind == "stat-range") ranges.push_back(&f);
  }
  // Exactly two: adding 500 gives no finding of its own, while the set to 150 and the checkpoint's
  // -20 give one each. The checks below also rely on the chat finding coming first.
  ASSERT_EQ(ranges.size(), 2u) << report.ToText();
  EXPECT_EQ(ranges[0]->file, "ChatData1.tsv");
  EXPECT_EQ(ranges[0]->row, 3u);
  EXPECT_NE(ranges[0]->message.find("to 150"), std::string::npos) << ranges[0]->message;
  EXPECT_EQ(ranges[1]->file, "Checkpoint.tsv");
  EXPECT_EQ(ranges[1]->row, 2u);
  EXPECT_NE(ranges[1]->message.find("to -20"), std::string::npos) << ranges[1]->message;
}

TEST_F(ProverTest, AStallIsAnErrorWithTheWayThere) {
  Chapter(1, {{10000100, tSelect3, "10000101,20000100,10000101", {{0, 0, "0,0,0"}}},
              {10000101, tDialog, "10000199"}});
  Chapter(2, {{20000100, tDialog, ""}});
  const ProofReport report = Prove();
  std::vector<std::string> stalls;
  for (const Finding& f : report.findings.Items()) {
    if (f.kind == "stall") stalls.push_back(f.message);
  }
  // Buttons 0 and 2 both lead to 10000101, but its missing next record counts once. The other
  // stall is button 1, whose target exists but belongs to chapter 2.
  ASSERT_EQ(stalls.size(), 2u) << report.ToText();
  EXPECT_NE(stalls[0].find("button 1 leads to 20000100, which is not a record of the loaded chapter 1"), std::string::npos)
      << stalls[0];
  EXPECT_NE(stalls[1].find("there is no record 10000199"), std::string::npos) << stalls[1];
  EXPECT_NE(stalls[1].find("--choices 0"), std::string::npos) << stalls[1];
}

TEST_F(ProverTest, TheSearchStopsAtItsBoundAndSaysSo) {
  std::vector<Row> rows;
  // Each record leads to the next, which makes a chain of 51 with the closing record, well past
  // the bound of 10 given below.
  for (int i = 0; i < 50; ++i) rows.push_back({10000100 + i, tDialog, std::to_string(10000101 + i)});
  rows.push_back({10000150, tDialog, ""});
  Chapter(1, rows);
  Findings loading;
  const StoryData story = LoadStory(root_, std::nullopt, loading);
  const ProofReport report = ProveStory(story, ProveOptions{10});
  EXPECT_TRUE(report.bounded);
  EXPECT_EQ(report.statesExplored, 10u);
  ASSERT_NE(FindingOf(report, "bounded"), nullptr);
}

// The check's chain findings share the fixture's way of writing small stories.
class ChainCheckTest : public ProverTest {
 public:
  // Loading and checking write into the same findings, so the result can hold both; the tests pick
  // theirs out by kind.
  Findings Check() {
    Findings findings;
    CheckStory(LoadStory(root_, std::nullopt, findings), findings);
    return findings;
  }
};

// The pointers lead into the findings passed in, so callers keep those in a named variable for as
// long as they use the result.
std::vector<const Finding*> OfKind(const Findings& findings, const std::string& kind) {
  std::vector<const Finding*> found;
  for (const Finding& f : findings.Items()) {
    if (f.kind == kind) found.push_back(&f);
  }
  return found;
}

TEST_F(ChainCheckTest, ALoopThatNeverWaitsIsAnErrorAndOneAConditionLeavesIsAWarning) {
  Chapter(1, {{10000100, tDialog, "10000101"},
              {10000101, tDialog, "10000102", {}, false, 0.0f},
              {10000102, tDialog, "10000101", {}, false, 0.0f},
              // A loop with a way out: the condition may send it on to 10000105.
              {10000103, tDialog, "10000104", {}, false, 0.0f},
              {10000104, tDialog, "10000103,10000105", {{kContains, pEvent, "3"}}, false, 0.0f},
              {10000105, tSelect, "10000103,10000103,10000100,10000100", {{0, 0, "0,0"}}, false, 0.0f}});
  const Findings findings = Check();
  const auto loops = OfKind(findings, "loop");
  ASSERT_EQ(loops.size(), 2u) << findings.ToText();
  // The order of the two loops is left open. If neither is an error, the second is taken as the
  // hard one and the severity check below fails.
  const Finding* hard = loops[0]->severity == Severity::Error ? loops[0] : loops[1];
  const Finding* soft = hard == loops[0] ? loops[1] : loops[0];
  EXPECT_EQ(hard->severity, Severity::Error);
  EXPECT_EQ(hard->row, 3u);
  EXPECT_NE(hard->message.find("the records 10000101, 10000102 loop without ever waiting"), std::string::npos)
      << hard->message;
  EXPECT_EQ(soft->severity, Severity::Warning);
  EXPECT_NE(soft->message.find("10000103, 10000104"), std::string::npos) << soft->message;
}

TEST_F(ChainCheckTest, DelaysAndNodeTypesTheInterpreterCannotPlayAreErrorsWithTheirRows) {
  Chapter(1, {{10000100, tDialog, "10000101", {}, false, -1.0f},
              {10000101, tDialog, "10000102", {}, false, 86400.0f},
              {10000102, 42, "10000103"},
              {10000103, tDialog, ""}});
  Findings findings;
  StoryData story = LoadStory(root_, std::nullopt, findings);
  // Changed between loading and checking, which is why this test does not use Check. Index 3 is
  // record 10000103, on row 5.
  story.chatData[1].records[3].delay = std::numeric_limits<float>::quiet_NaN();  // only a compiled file can hold it
  CheckStory(story, findings);
  const auto delays = OfKind(findings, "delay");
  // The unplayable type on row 4 keeps the normal delay, so it must not appear here; it has a
  // finding of its own kind.
  ASSERT_EQ(delays.size(), 3u) << findings.ToText();
  EXPECT_EQ(delays[0]->row, 2u);
  EXPECT_NE(delays[0]->message.find("negative"), std::string::npos);
  EXPECT_EQ(delays[1]->row, 3u);
  EXPECT_NE(delays[1]->message.find("more than the longest"), std::string::npos);
  EXPECT_EQ(delays[2]->row, 5u);
  EXPECT_NE(delays[2]->message.find("not a finite number"), std::string::npos);
  const auto types = OfKind(findings, "node-type");
  ASSERT_EQ(types.size(), 1u);
  EXPECT_EQ(types[0]->severity, Severity::Error);
  EXPECT_EQ(types[0]->row, 4u);
}

TEST(ProveBundledStory, ProvesWithoutErrorsAndReachesEveryEnding) {
  Findings loading;
  const StoryData story = LoadStory(fs::path(VELM_SOURCE_DIR) / "content" / "tables", std::nullopt, loading);
  ASSERT_FALSE(loading.HasErrors()) << loading.ToText();
  const ProofReport report = ProveStory(story);
  EXPECT_FALSE(report.HasErrors()) << report.ToText();
  EXPECT_FALSE(report.bounded);
  // Stricter than reaching the endings: a single record that no way leads to fails the test.
  EXPECT_EQ(report.recordsReached, report.recordsTotal);
  size_t endings = 0;
  for (const TargetProof& t : report.targets) {
    if (t.kind != TargetKind::Ending) continue;
    ++endings;
    EXPECT_TRUE(t.witness) << "ending " << t.number << ": " << t.reason;
  }
  // Without this count the loop would also pass on a story with no endings at all. Adding or
  // removing an ending in the bundled tables means changing the number.
  EXPECT_EQ(endings, 9u);
}

}  // namespace
