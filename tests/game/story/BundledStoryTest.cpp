// Autoplay of the bundled story along chosen paths through its six chapters. Each path's
// expectations are worked out from the story tables (content/tables): the records it passes,
// the stat changes, events, collectables, routes, tickets and the saved position. After a run
// the progress state is checked through DataManager and in the save files on the player's
// simulated disk, and a later run with --continue must go on from the save.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "game/startup/Autoplay.h"
#include "game/story/BundledStorySupport.h"

namespace {

using bundledstory::BundledStoryFixture;
using bundledstory::DataManager;
using vantor::ui::AutoplayOptions;
using Json = nlohmann::json;

constexpr int kChapterDigits = 10000000;

// The numbers the story's tables hold (Character, Events, Achievement, History, Route).
constexpr int kCharacters = 9;
constexpr int kFirstEvent = 1001, kLastEvent = 1016;
constexpr int kFirstAchievement = 10000, kLastAchievement = 10015;
constexpr int kFirstHistory = 23000, kLastHistory = 23013;
constexpr int kFirstRoute = 4000, kLastRoute = 4008;
constexpr int kDefaultTickets = 300;  // SettingValue USER_TICKET_DEFAULT_AMOUNT

// Records from..to of one chapter (to = 0: the record from alone).
struct Span {
  int from;
  int to = 0;
};

// The records of the spans that leave a cell in the chat, in order: dialogs, system lines,
// pictures, clips, stat records and focused dialogs. Blanks, sounds and monologues leave none,
// and a choice's cell is taken away when it is answered.
std::vector<int> Cells(std::initializer_list<Span> spans) {
  static std::map<int, std::map<int, int>> chapters;
  static const std::set<int> kCellTypes = {1, 3, 5, 6, 7, 8, 9, 11, 12};
  std::vector<int> cells;
  for (const Span& span : spans) {
    const int chapter = span.from / kChapterDigits;
    if (!chapters.count(chapter)) chapters[chapter] = bundledstory::ChapterRecordTypes(chapter);
    const int to = span.to ? span.to : span.from;
    const auto& types = chapters[chapter];
    EXPECT_TRUE(types.count(span.from) && types.count(to)) << "no record " << span.from << " or " << to;
    for (auto it = types.lower_bound(span.from); it != types.end() && it->first <= to; ++it)
      if (kCellTypes.count(it->second)) cells.push_back(it->first);
  }
  return cells;
}

// What the progress state must be after a run.
struct Progress {
  int id = 0;
  int timeLine = 0;
  int route = 0;
  int clears = 0;
  int tickets = kDefaultTickets;
  std::map<int, int> stats;  // by character; the others are 0
  std::set<int> met;         // characters met
  std::set<int> events;
  std::set<int> achievements;
  std::set<int> achievementHints;
  std::set<int> history;
  std::set<int> historyHints;
  std::set<int> historyDisabled;
  std::set<int> routes;       // cleared
  std::vector<int> info;      // revealed character information, in order
  std::string music;          // the music history
  std::string background;     // the chapter background of the saved position
  // The saved chat list's cells (without the name cells); not checked when unset.
  std::optional<std::vector<int>> chatList;
};

// A stat change the transcript reports: character, before, after.
struct StatStep {
  int character;
  int from;
  int to;
};

// A branch: the record a path must show and the one it must not (0: none).
struct Branch {
  int taken;
  int skipped;
};

struct Path {
  const char* name;
  std::vector<int> choices;
  int lastSaveBeforeTheEnding;  // the position saved before the route ending's (a dream's or a death's restart)
  std::vector<std::string> milestones;  // chapter starts, endings, dreams and deaths, in order
  std::vector<StatStep> statSteps;
  std::vector<Branch> branches;
  Progress after;
};

const std::set<int> kEveryoneButTheNotices = {1, 2, 3, 4, 5, 6, 7, 8};
const std::set<int> kTheFirstSix = {1, 2, 3, 4, 5, 6};

std::vector<Path> Paths() {
  std::vector<Path> paths;
  // Thank Mirae, ask Seha to come, keep the log, the salt bread, refuse Cheon, tape Mirae's
  // windows the day before the typhoon, light the lamp first: Seha reaches 35 (10 + 5 night climb + 5 keeping the log + 5 + 10 lamp lit) with the
  // log found, on into chapter 4. There Jiho offers to help, Dain will be the keeper, reads
  // Grandma's letter to Seha (+10) and goes over at 3:33 (+5); in chapter 5 Jiho's phone dries
  // in the rice jar (the random branch's first side: the footage), Dain phones the skippers,
  // the lamp is kept (+10) and
  // the recommendation signed together (+10): the footage and Seha 70, the true ending without
  // paying.
  paths.push_back(Path{
      "true ending for free",
      {0, 0, 1, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 2, 1, 0, 0, 0},
      50000100,
      {"-- chapter 1 from 10000100 --", "= ENDING dream 105003", "-- chapter 2 from 20000100 --",
       "= DREAM INTERLUDE 105005", "= ENDING dream 105006", "-- chapter 3 from 30000100 --",
       "-- chapter 4 from 40000100 --", "= ENDING dream 105007", "-- chapter 5 from 50000100 --",
       "-- chapter 6 from 60000100 --", "= ENDING route 105001"},
      {{3, 0, 5}, {2, 0, 10}, {2, 10, 15}, {2, 15, 20}, {3, 5, 15}, {2, 20, 25}, {4, 0, 5}, {2, 25, 35},
       {2, 35, 45}, {2, 45, 50}, {2, 50, 60}, {2, 60, 70}},
      {{10000114, 10000116}, {10001017, 10001016}, {10001036, 10001030}, {10002001, 10002023},
       {10002018, 10002015}, {20000111, 20000110}, {20000113, 20000116}, {20000129, 20000133},
       {20001001, 20000137}, {20002004, 20002003}, {20002013, 20002012}, {20002020, 20002021},
       {20002025, 20002023}, {30000120, 30000121}, {30001008, 30001009}, {30001022, 30001020},
       {30002000, 30003000}, {30002004, 30002003}, {40000120, 40000118}, {40000132, 40000134},
       {40003003, 40003005}, {40001010, 40001015}, {40002008, 40002014}, {50000109, 50000110},
       {50000115, 50000117}, {50000123, 50000124}, {50001024, 50001007}, {50002012, 50002015},
       {60000107, 0}, {60000116, 60000121}, {60001004, 0}, {60002001, 60003001}},
      Progress{
          .id = 10000100,
          .timeLine = 60004022,  // the highest position: the pier scene
          .route = 4003,
          .clears = 1,
          .tickets = kDefaultTickets - 5,  // the refusal's choice has no cost levels: 5 tickets
          .stats = {},
          .met = kEveryoneButTheNotices,
          .events = {},
          .achievements = {10000, 10001, 10003, 10004, 10005, 10006, 10007, 10009, 10011, 10012, 10014},
          .achievementHints = {10007, 10009},
          .history = {23000, 23001, 23002, 23003, 23004, 23005, 23006, 23007, 23008, 23009, 23010, 23011,
                      23012, 23013},
          .historyHints = {23004, 23007},
          .historyDisabled = {23004},
          .routes = {4000, 4001, 4002, 4003, 4005, 4006, 4007},
          .info = {1, 3, 9, 6, 8, 2, 5, 4, 10, 12, 14, 13},
          .music = "",
          .background = "bg_01",
          .chatList = Cells({{60000101}, {60000137, 60000141}, {60000103, 60000109}, {60000113, 60000114},
                             {60000142, 60000144}, {60000116, 60000120}, {60000127, 60000136},
                             {60004001, 60004009}, {60004017, 60004019}, {60004011, 60004012},
                             {60004021, 60004022}, {60001001, 60001006}, {60001010, 60001011},
                             {60001007, 60001008}, {60002001, 60002004}, {60002015, 60002016},
                             {60002005, 60002011}}),
      }});
  // Ask about the phone, wait for the morning, show the log to Gang, talk, hear Cheon out, tape
  // Mirae's windows, light the lamp first: Seha ends at 15, below the 30 that goes on into chapter 4.
  paths.push_back(Path{
      "bitter ending",
      {1, 0, 2, 0, 1, 1, 0, 0},
      30000100,
      {"-- chapter 1 from 10000100 --", "= ENDING dream 105003", "-- chapter 2 from 20000100 --",
       "= DREAM INTERLUDE 105005", "= ENDING dream 105006",
       "-- chapter 3 from 30000100 --", "= ENDING route 105002"},
      {{4, 0, 5}, {4, 5, 15}, {3, 0, 5}, {3, 5, 0}, {2, 0, 5}, {4, 15, 20}, {2, 5, 15}},
      {{10000116, 10000114}, {10001016, 0}, {10001040, 10001036}, {10002023, 10002001}, {10002004, 0},
       {10002015, 10002018}, {20000116, 20000113}, {20000133, 20000129}, {20000137, 0},
       {20002003, 20002004}, {20002012, 20002013}, {20002020, 20002021}, {20002023, 0},
       {30000121, 30000120}, {30001023, 30001022}, {30003000, 30002000}},
      Progress{
          .id = 10000100,
          .timeLine = 30003017,
          .route = 4004,
          .clears = 1,
          .tickets = kDefaultTickets - 5,
          .stats = {},
          .met = kTheFirstSix,
          .events = {},
          .achievements = {10000, 10001, 10003, 10006, 10010, 10011},
          .achievementHints = {10009},
          .history = {23000, 23001, 23002, 23003, 23004, 23005, 23006, 23007},
          .historyHints = {23004, 23007},
          .historyDisabled = {},
          .routes = {4000, 4001, 4002, 4004},
          .info = {1, 3, 9, 8, 2, 7, 5},
          .music = "",
          .background = "bg_01",
          .chatList = Cells({{30000101, 30000111}, {30000130, 30000140}, {30000112, 30000118},
                             {30000121, 30000128}, {30001002, 30001008}, {30001015, 30001018}, {30001023},
                             {30001030, 30001037}, {30001024, 30001026}, {30003000, 30003002},
                             {30003011, 30003012}, {30003003}, {30003013}, {30003004}, {30003014},
                             {30003005}, {30003015}, {30003006}, {30003017}}),
      }});
  // The reef path first (death, back to the line before 3:33), then as the free true ending,
  // but the dearest answer in the lamp room (+20, 200 tickets): Seha reaches 55, above the 40
  // of his confession (set to 100). In chapter 4 Dain thanks Jiho, asks for time, leaves the
  // drafts for later and stays home at 3:33; in chapter 5 she answers Cheon, goes through the
  // log instead of asking Jiho (no footage), phones the skippers, goes out onto the breakwater (death, back to the
  // window), then calls Gang (Choi caught), and sends Seha away (-10); in chapter 6 she speaks
  // for Grandma (5 tickets) and answers Cheon. Without the footage: One Light.
  paths.push_back(Path{
      "death, the confession, a death, One Light",
      {0, 0, 0, 0, 1, 1, 0, 0, 0, 3, 0, 1, 0, 1, 1, 1, 0, 1, 0, 0, 1, 1, 1},
      50001005,
      {"-- chapter 1 from 10000100 --", "= DEATH 105004", "-- chapter 1 from 10001017 --",
       "= ENDING dream 105003", "-- chapter 2 from 20000100 --", "= DREAM INTERLUDE 105005",
       "= ENDING dream 105006", "-- chapter 3 from 30000100 --", "-- chapter 4 from 40000100 --",
       "= ENDING dream 105007", "-- chapter 5 from 50000100 --", "= DEATH 105008",
       "-- chapter 5 from 50001005 --", "-- chapter 6 from 60000100 --", "= ENDING route 105009"},
      {{3, 0, 5}, {2, 0, 10}, {2, 10, 15}, {2, 15, 20}, {3, 5, 15}, {2, 20, 25}, {4, 0, 5}, {3, 15, 20}, {2, 25, 45},
       {2, 45, 55}, {2, 55, 100}, {3, 20, 25}, {3, 25, 30}, {4, 5, 15}, {3, 30, 35}, {2, 100, 90},
       {4, 15, 20}, {4, 20, 25}},
      {{10001030, 0}, {10001036, 0}, {30001013, 30001009}, {30001022, 30001020}, {30002003, 30003000},
       {40000118, 40000120}, {40000134, 40000132}, {40003005, 40003003}, {40001015, 40001010},
       {40002014, 40002008}, {50000117, 50000115}, {50000134, 50000121}, {50001007, 0}, {50001013, 0},
       {50002015, 50002012}, {60000121, 60000116}, {60000123, 0}, {60003001, 60002001}},
      Progress{
          .id = 10000100,
          .timeLine = 60004022,  // the highest position: the pier scene
          .route = 4008,
          .clears = 1,
          .tickets = kDefaultTickets - 5 - 200 - 5,
          .stats = {},
          .met = kEveryoneButTheNotices,
          .events = {},
          .achievements = {10000, 10001, 10002, 10003, 10004, 10005, 10006, 10007, 10008, 10011, 10012, 10013,
                           10014, 10015},
          .achievementHints = {10007, 10009},
          .history = {23000, 23001, 23002, 23003, 23004, 23005, 23006, 23007, 23008, 23009, 23010, 23011,
                      23013},
          .historyHints = {23004, 23007},
          .historyDisabled = {23004},
          .routes = {4000, 4001, 4002, 4005, 4006, 4007, 4008},
          .info = {1, 3, 9, 6, 8, 2, 5, 4, 10, 12, 14, 13},
          .music = "",
          .background = "bg_01",
          .chatList = Cells({{60000101}, {60000137, 60000141}, {60000103, 60000105}, {60000110},
                             {60000113, 60000114}, {60000142, 60000144}, {60000121, 60000136},
                             {60004001, 60004009}, {60004017, 60004019}, {60004011, 60004016},
                             {60004021, 60004022}, {60001001, 60001006}, {60001010, 60001011},
                             {60001007, 60001008}, {60003001, 60003003}, {60003015, 60003016},
                             {60003006, 60003012}}),
      }});
  return paths;
}

AutoplayOptions Options(std::vector<int> choices) {
  AutoplayOptions options;
  options.choices = std::move(choices);
  options.lang = "ENG";
  options.speed = 20;
  options.maxFrames = 4'000'000;
  // Random branches take their first side (the café's first line, the rice jar that works), so
  // each path is one way through the tables.
  options.randomIndex = [](int) { return 0; };
  return options;
}

// ---- reading a transcript ---------------------------------------------------------------

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Chapter starts, endings, dreams and deaths.
std::vector<std::string> Milestones(const std::string& transcript) {
  std::vector<std::string> found;
  for (const std::string& line : Lines(transcript))
    if (line.rfind("-- chapter ", 0) == 0 || line.rfind("= ", 0) == 0) found.push_back(line);
  return found;
}

void ExpectMilestones(const std::string& transcript, const std::vector<std::string>& expected,
                      const std::string& label) {
  const std::vector<std::string> found = Milestones(transcript);
  std::string all;
  for (const std::string& line : found) all += "  " + line + "\n";
  ASSERT_EQ(found.size(), expected.size()) << label << ": milestones\n" << all;
  for (size_t i = 0; i < found.size(); ++i)
    EXPECT_EQ(found[i].rfind(expected[i], 0), 0u) << label << ": milestone " << i << " is \"" << found[i]
                                                  << "\", expected \"" << expected[i] << "\"";
}

// The records the transcript shows ("[id] ...").
std::set<int> ShownRecords(const std::string& transcript) {
  static const std::regex kRecord(R"(^\[(\d+)\])");
  std::set<int> shown;
  for (const std::string& line : Lines(transcript)) {
    std::smatch m;
    if (std::regex_search(line, m, kRecord)) shown.insert(std::stoi(m[1].str()));
  }
  return shown;
}

void ExpectPathWalked(const Path& path, const std::string& transcript) {
  size_t at = 0;
  for (const StatStep& step : path.statSteps) {
    const std::string text = "(stat of character " + std::to_string(step.character) + ": " +
                             std::to_string(step.from) + " -> " + std::to_string(step.to) + ")";
    const size_t found = transcript.find(text, at);
    EXPECT_NE(found, std::string::npos) << path.name << ": no " << text << " after the changes before it";
    if (found != std::string::npos) at = found + text.size();
  }
  const std::set<int> shown = ShownRecords(transcript);
  for (const Branch& branch : path.branches) {
    EXPECT_TRUE(shown.count(branch.taken)) << path.name << ": record " << branch.taken << " is not shown";
    if (branch.skipped) {
      EXPECT_FALSE(shown.count(branch.skipped)) << path.name << ": record " << branch.skipped << " is shown";
    }
  }
}

// How many choices a run took ("    > k) ...").
size_t ChoicesTaken(const std::string& transcript) {
  size_t n = 0;
  for (const std::string& line : Lines(transcript))
    if (line.rfind("    > ", 0) == 0) ++n;
  return n;
}

// ---- the save files ---------------------------------------------------------------------

class BundledStoryTest : public BundledStoryFixture {
 protected:
  // A save-store file as the format describes it: the object of its values.
  Json ReadStoreFile(const std::string& name) {
    const std::string path = std::string(bundledstory::kPlayerFolder) + "/" + name;
    EXPECT_TRUE(disk_->Exists(path)) << path << " is missing";
    auto bytes = disk_->ReadFile(path);
    if (!bytes) return Json::object();
    Json file = Json::parse(bytes.Value(), nullptr, /*allow_exceptions=*/false);
    EXPECT_FALSE(file.is_discarded()) << path << " is not JSON";
    if (file.is_discarded()) return Json::object();
    EXPECT_EQ(file.value("format", ""), "velm-store") << path;
    EXPECT_EQ(file.value("version", 0), 1) << path;
    EXPECT_TRUE(file.contains("values") && file["values"].is_object()) << path;
    return file.contains("values") ? file["values"] : Json::object();
  }

  // The typed value of a key; null when the key is missing or has another type.
  static Json Typed(const Json& values, const std::string& key, const std::string& type) {
    if (!values.contains(key)) return nullptr;
    const Json& v = values[key];
    EXPECT_EQ(v.value("type", ""), type) << key;
    return v.value("type", "") == type ? v["value"] : Json(nullptr);
  }

  static bool FlagOf(const Json& values, const std::string& key) {
    const Json v = Typed(values, key, "bool");
    return v.is_boolean() && v.get<bool>();
  }

  // Checks the progress state through DataManager and in the save files.
  void ExpectProgress(const Progress& want, const std::string& label) {
    SCOPED_TRACE(label);
    // -- DataManager
    EXPECT_EQ(DataManager::Id(), want.id);
    EXPECT_EQ(DataManager::TimeLineChatID(), want.timeLine);
    EXPECT_EQ(DataManager::Route(), want.route);
    EXPECT_EQ(DataManager::ClearCount(), want.clears);
    EXPECT_EQ(DataManager::GetTicketAmount(), want.tickets);
    for (int c = 0; c < kCharacters; ++c) {
      const int stat = want.stats.count(c) ? want.stats.at(c) : 0;
      EXPECT_EQ(DataManager::GetCharacterStat(c), stat) << "stat of character " << c;
      EXPECT_EQ(DataManager::GetCharacterState(c), want.met.count(c) == 1) << "character " << c << " met";
    }
    for (int e = kFirstEvent; e <= kLastEvent; ++e)
      EXPECT_EQ(DataManager::GetEventContains(e), want.events.count(e) == 1) << "event " << e;
    for (int a = kFirstAchievement; a <= kLastAchievement; ++a) {
      EXPECT_EQ(DataManager::GetAchievementState(a), want.achievements.count(a) == 1) << "achievement " << a;
      EXPECT_EQ(DataManager::GetAchievementHintState(a), want.achievementHints.count(a) == 1) << "hint " << a;
    }
    for (int h = kFirstHistory; h <= kLastHistory; ++h) {
      EXPECT_EQ(DataManager::GetHistoryState(h), want.history.count(h) == 1) << "archive " << h;
      EXPECT_EQ(DataManager::GetHistoryHintState(h), want.historyHints.count(h) == 1) << "archive hint " << h;
      EXPECT_EQ(DataManager::GetHistoryDisableState(h), want.historyDisabled.count(h) == 1) << "archive off " << h;
    }
    for (int r = kFirstRoute; r <= kLastRoute; ++r)
      EXPECT_EQ(DataManager::GetRouteState(r), want.routes.count(r) == 1) << "route " << r;
    EXPECT_EQ(DataManager::GetCharacterInfoAddList(), want.info);
    EXPECT_EQ(DataManager::GetBackgroundMusicHistory(), want.music);
    // The chat list read back for the saved position: the saved one without the record at
    // the position (shown again), or nothing when it belongs to another chapter.
    std::vector<int> loaded;
    for (const auto& item : DataManager::LoadChatData())
      if (!item.isNameCell) loaded.push_back(item.id);
    if (want.chatList) {
      std::vector<int> expected = *want.chatList;
      while (!expected.empty() && expected.back() == want.id) expected.pop_back();
      for (int id : expected)
        if (id / kChapterDigits != want.id / kChapterDigits) expected.clear();
      EXPECT_EQ(loaded, expected) << "chat list read back";
    }

    // -- the files
    std::vector<std::string> files;
    if (auto listed = disk_->ListFolder(bundledstory::kPlayerFolder)) files = listed.Value();
    for (const char* name : {"AutoSavedGameData.bytes", "CollectableItemData.bytes", "AutoSavedGameData.bak1",
                             "CollectableItemData.bak1", "Preferences.json"})
      EXPECT_NE(std::find(files.begin(), files.end(), name), files.end()) << name << " is missing";
    for (const std::string& name : files) EXPECT_NE(name.rfind(".~", 0), 0u) << "a temporary file is left: " << name;

    const Json autoSaved = ReadStoreFile("AutoSavedGameData.bytes");
    EXPECT_EQ(Typed(autoSaved, "ChatID", "int"), want.id);
    EXPECT_EQ(Typed(autoSaved, "TimeLineChatID", "int"), want.timeLine);
    EXPECT_EQ(Typed(autoSaved, "RouteId", "int"), want.route);
    EXPECT_EQ(Typed(autoSaved, "BackGroundImg", "string"), DataManager::CurrentBackImgFileName());
    EXPECT_EQ(Typed(autoSaved, "BackgroundMusicHistory", "string"), want.music);
    EXPECT_EQ(Typed(autoSaved, "CharacterInfoAddList", "int-list"), Json(want.info));
    const Json characters = Typed(autoSaved, "CharactersData", "record-list");
    ASSERT_TRUE(characters.is_array() && characters.size() == kCharacters) << characters.dump();
    for (int c = 0; c < kCharacters; ++c) {
      const int stat = want.stats.count(c) ? want.stats.at(c) : 0;
      EXPECT_EQ(characters[c].value("stat", -1), stat) << "saved stat of character " << c;
      EXPECT_EQ(characters[c].value("isUnlocked", false), want.met.count(c) == 1) << "saved met " << c;
    }
    std::set<int> savedEvents;
    for (const auto& [key, value] : autoSaved.items()) {
      if (key.rfind("EventsData_", 0) != 0) continue;
      const int id = std::stoi(key.substr(11));
      savedEvents.insert(id);
      EXPECT_EQ(value.value("value", 0), id) << key;
    }
    EXPECT_EQ(savedEvents, want.events) << "saved events";
    const Json chat = Typed(autoSaved, "ChatDataList", "record-list");
    ASSERT_TRUE(chat.is_array()) << "saved chat list";
    std::vector<int> cells;
    for (size_t i = 0; i < chat.size(); ++i) {
      const int id = chat[i].value("id", 0);
      EXPECT_GT(chat[i].value("height", 0.0), 0.0) << "saved chat item " << i << " (" << id << ") was never laid out";
      if (!chat[i].value("isNameCell", false)) {
        cells.push_back(id);
      } else {
        EXPECT_TRUE(i + 1 < chat.size() && chat[i + 1].value("id", 0) == id && !chat[i + 1].value("isNameCell", true))
            << "name cell " << i << " (" << id << ") is not followed by its record's cell";
      }
    }
    if (want.chatList) {
      EXPECT_EQ(cells, *want.chatList) << "saved chat list";
    }

    // The newest backups are the state of the last save of the position.
    const Json backup = ReadStoreFile("AutoSavedGameData.bak1");
    EXPECT_EQ(Typed(backup, "ChatID", "int"), want.id);
    EXPECT_EQ(Typed(backup, "CharactersData", "record-list"), characters);
    EXPECT_FALSE(ReadStoreFile("CollectableItemData.bak1").empty());

    const Json collectables = ReadStoreFile("CollectableItemData.bytes");
    auto key = [](const char* format, int id) {
      std::string k = format;
      k.replace(k.find("{}"), 2, std::to_string(id));
      return k;
    };
    for (int a = kFirstAchievement; a <= kLastAchievement; ++a) {
      EXPECT_EQ(FlagOf(collectables, key("Achievement_{}_State", a)), want.achievements.count(a) == 1) << a;
      EXPECT_EQ(FlagOf(collectables, key("AchievementHint_{}_State", a)), want.achievementHints.count(a) == 1) << a;
    }
    for (int h = kFirstHistory; h <= kLastHistory; ++h) {
      EXPECT_EQ(FlagOf(collectables, key("History_{}_State", h)), want.history.count(h) == 1) << h;
      EXPECT_EQ(FlagOf(collectables, key("HistoryHint_{}_State", h)), want.historyHints.count(h) == 1) << h;
      EXPECT_EQ(FlagOf(collectables, key("HistoryDisable_{}_State", h)), want.historyDisabled.count(h) == 1) << h;
    }
    for (int r = kFirstRoute; r <= kLastRoute; ++r)
      EXPECT_EQ(FlagOf(collectables, key("Route_{}_State", r)), want.routes.count(r) == 1) << r;

    const Json prefs = ReadStoreFile("Preferences.json");
    const Json tickets = Typed(prefs, "UserTicketAmount", "int");
    EXPECT_EQ(tickets.is_null() ? kDefaultTickets : tickets.get<int>(), want.tickets) << "saved tickets";
    const Json clears = Typed(prefs, "ClearCount", "int");
    EXPECT_EQ(clears.is_null() ? 0 : clears.get<int>(), want.clears) << "saved clear count";
  }
};

TEST_F(BundledStoryTest, ChoicePathsReachTheirEndings) {
  struct Run {
    const char* name;
    AutoplayOptions options;
  };
  std::vector<Run> runs;
  runs.push_back({"first affordable", {}});
  for (uint32_t seed : {1u, 2u, 3u}) {
    AutoplayOptions random;
    random.randomSeed = seed;
    runs.push_back({"random", random});
  }
  for (Run& run : runs) {
    NewPlayer();
    run.options.lang = "ENG";
    run.options.speed = 4;
    run.options.maxRecords = 20000;
    run.options.maxFrames = 5000000;
    std::string transcript;
    const int status = Play(run.options, transcript);
    EXPECT_EQ(status, vantor::ui::kAutoplayEnded) << run.name << "\n" << transcript;
    EXPECT_NE(transcript.find("= "), std::string::npos) << run.name << ": no ending, dream or death\n" << transcript;
    EXPECT_EQ(problems_, "") << run.name;
  }
}

// Every path from a new player to its ending, then a new play-through from its save: the
// game starts chapter 1 again with the clear counted (choices in chapter 1 now cost tickets;
// after the true ending the first scene has a line more), and keeps the collectables.
TEST_F(BundledStoryTest, ChoicePathsLeaveTheProgressTheTablesDescribe) {
  std::set<int> endings;
  std::set<int> chapters;
  for (const Path& path : Paths()) {
    NewPlayer();
    std::string transcript;
    const int status = Play(Options(path.choices), transcript);
    ASSERT_EQ(status, vantor::ui::kAutoplayEnded) << path.name << "\n" << transcript;
    EXPECT_EQ(problems_, "") << path.name;
    ExpectMilestones(transcript, path.milestones, path.name);
    ExpectPathWalked(path, transcript);
    ExpectProgress(path.after, path.name);
    EXPECT_EQ(background_, path.after.background) << path.name;
    // Every save of the position rotates the backups: the last three are the save when the run
    // ended, the route ending's and the one before it (a dream's or a death's restart).
    const std::vector<int> backupPositions = {10000100, 10000100, path.lastSaveBeforeTheEnding};
    for (int generation = 1; generation <= 3; ++generation) {
      const std::string suffix = ".bak" + std::to_string(generation);
      EXPECT_EQ(Typed(ReadStoreFile("AutoSavedGameData" + suffix), "ChatID", "int"), backupPositions[generation - 1])
          << path.name << suffix;
      // The collectables rotate only when they changed: the save when the run ended adds none.
      if (generation < 3) {
        EXPECT_FALSE(ReadStoreFile("CollectableItemData" + suffix).empty()) << path.name << suffix;
      }
    }
    for (const std::string& m : path.milestones) {
      if (m.rfind("= ", 0) == 0) endings.insert(std::stoi(m.substr(m.rfind(' ') + 1)));
      if (m.rfind("-- chapter ", 0) == 0) chapters.insert(std::stoi(m.substr(11)));
    }

    // Continue after the ending: ask about the phone (5 tickets now), the reef path, death.
    AutoplayOptions again = Options({1, 0, 0});
    again.continueFromSave = true;
    again.untilEnd = true;
    std::string second;
    ASSERT_EQ(Play(again, second), vantor::ui::kAutoplayEnded) << path.name << "\n" << second;
    const std::string label = std::string(path.name) + ", played again";
    EXPECT_EQ(problems_, "") << label;
    ExpectMilestones(second, {"-- chapter 1 from 10000100 --", "= DEATH 105004"}, label);
    EXPECT_EQ(ShownRecords(second).count(10000103), path.after.routes.count(4003))
        << label << ": the line for a reader of the true ending";
    const std::string spent = "(spent 5, " + std::to_string(path.after.tickets - 5) + " left)";
    EXPECT_NE(second.find(spent), std::string::npos) << label << ": no " << spent << "\n" << second;
    Progress replay = path.after;
    replay.id = 10001017;
    replay.tickets -= 5;
    replay.events = {1011, 1001};
    replay.achievements.insert(10002);
    replay.route = 4000;
    replay.routes.insert(4000);
    replay.background = "bg_02";
    replay.chatList = std::vector<int>{};
    ExpectProgress(replay, label);
    EXPECT_EQ(background_, replay.background) << label;
  }
  EXPECT_EQ(chapters, (std::set<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(endings, (std::set<int>{105001, 105002, 105003, 105004, 105005, 105006, 105007, 105008, 105009}))
      << "every End record of the story";
}

// A run stopped part-way (at a death, at the dream that ends chapter 1, at a choice, in the
// middle of a scene) saves where it is; a run with --continue goes on from there and, with the rest of
// the path's choices, ends as the path played in one go does.
TEST_F(BundledStoryTest, AStoppedRunResumesFromItsSave) {
  const std::vector<Path> paths = Paths();
  struct Stop {
    const char* name;
    size_t path;
    int maxRecords;  // 0: stop at the first ending, dream or death
    Progress saved;  // the state at the stop
  };
  const std::vector<Stop> stops = {
      {"at the death on the reef path", 2, 0,
       Progress{.id = 10001017, .timeLine = 10001049, .route = 4000, .clears = 0, .tickets = kDefaultTickets,
                .stats = {{3, 5}}, .met = {1, 2, 3, 4, 6}, .events = {1001},
                .achievements = {10000, 10001, 10002}, .achievementHints = {},
                .history = {23000, 23001, 23006}, .historyHints = {}, .historyDisabled = {},
                .routes = {4000}, .info = {1, 3, 9}, .music = "", .background = "bg_02",
                .chatList = std::vector<int>{}}},
      {"at the dream that ends chapter 1", 1, 0,
       Progress{.id = 20000100, .timeLine = 20000100, .route = 4000, .clears = 0, .tickets = kDefaultTickets,
                .stats = {{4, 15}}, .met = {1, 2, 3, 4, 6}, .events = {1001, 1002, 1004, 1011},
                .achievements = {10000, 10001, 10003}, .achievementHints = {},
                .history = {23000, 23001, 23002, 23006}, .historyHints = {23004}, .historyDisabled = {},
                .routes = {4000}, .info = {1, 3, 9}, .music = "", .background = "bg_04",
                .chatList = std::vector<int>{}}},
      // Autoplay counts the records it shows and those that only run commands; these numbers stop the path at the choice about
      // Cheon (its cell is saved, and shown again on continuing) and after Wol's 8:33 message.
      // The chat list of chapter 2 is not fixed: the café scene picks one of three lines at
      // random.
      {"at a choice in chapter 2", 1, 123,
       Progress{.id = 20000128, .timeLine = 20000143, .route = 4001, .clears = 0, .tickets = kDefaultTickets,
                .stats = {{3, 5}, {4, 15}}, .met = kTheFirstSix, .events = {1001, 1002, 1004, 1007, 1011},
                .achievements = {10000, 10001, 10003}, .achievementHints = {},
                .history = {23000, 23001, 23002, 23004, 23006}, .historyHints = {23004}, .historyDisabled = {},
                .routes = {4000, 4001}, .info = {1, 3, 9, 8}, .music = "bgm_daily", .background = "bg_04",
                .chatList = std::nullopt}},
      {"in the middle of chapter 3", 0, 228,  // counts the dream ending's record at the end of chapter 2
       Progress{.id = 30000115, .timeLine = 30000140, .route = 4002, .clears = 0, .tickets = kDefaultTickets - 5,
                .stats = {{2, 25}, {3, 20}, {4, 5}}, .met = kTheFirstSix,
                .events = {1001, 1002, 1003, 1004, 1005, 1008, 1009},
                .achievements = {10000, 10001, 10003, 10004, 10005, 10006, 10007, 10011},
                .achievementHints = {10007, 10009},
                .history = {23000, 23001, 23002, 23003, 23004, 23005, 23006}, .historyHints = {23004, 23007},
                .historyDisabled = {}, .routes = {4000, 4001, 4002}, .info = {1, 3, 9, 6, 8, 2, 5},
                .music = "bgm_tension", .background = "bg_06", .chatList = Cells({{30000101, 30000111}, {30000130, 30000140}, {30000112, 30000114}})}},
  };
  for (const Stop& stop : stops) {
    const Path& path = paths[stop.path];
    const std::string label = std::string(path.name) + ", stopped " + stop.name;
    NewPlayer();
    AutoplayOptions first = Options(path.choices);
    first.untilEnd = stop.maxRecords == 0;
    first.maxRecords = stop.maxRecords;
    std::string before;
    const int status = Play(first, before);
    const std::vector<std::string> reached = Milestones(before);
    ASSERT_EQ(status, stop.maxRecords ? vantor::ui::kAutoplayBounded : vantor::ui::kAutoplayEnded)
        << label << "\n" << before;
    ASSERT_EQ(DataManager::Id(), stop.saved.id)
        << label << ": the stop is meant to fall at record " << stop.saved.id
        << (stop.maxRecords ? " (has the way autoplay counts records changed?)" : "") << "\n" << before;
    EXPECT_EQ(problems_, "") << label;
    ExpectProgress(stop.saved, label);
    if (stop.maxRecords) {
      EXPECT_EQ(background_, stop.saved.background) << label;
    }
    const int stoppedAt = DataManager::Id();

    AutoplayOptions rest = Options(std::vector<int>(path.choices.begin() + static_cast<long>(ChoicesTaken(before)),
                                                    path.choices.end()));
    rest.continueFromSave = true;
    std::string after;
    ASSERT_EQ(Play(rest, after, {stoppedAt}), vantor::ui::kAutoplayEnded) << label << "\n" << after;
    EXPECT_EQ(problems_, "") << label << ", continued";
    EXPECT_EQ(backgroundsAt_[stoppedAt], stop.saved.background) << label << ": the background on continuing";
    std::vector<std::string> expected;
    if (reached.empty() || reached.back().rfind("= ", 0) != 0)
      expected.push_back("-- chapter " + std::to_string(stoppedAt / kChapterDigits) + " from " +
                         std::to_string(stoppedAt) + " --");
    expected.insert(expected.end(), path.milestones.begin() + static_cast<long>(reached.size()), path.milestones.end());
    ExpectMilestones(after, expected, label + ", continued");
    ExpectPathWalked(path, before + after);
    ExpectProgress(path.after, label + ", continued");
  }
}

}  // namespace
