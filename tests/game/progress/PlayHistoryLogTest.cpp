// The play history's log in the autosave: archived when the chat list is emptied, cut where a new
// reading starts again at a logged record, read back by a new process, and absent from old saves.
#include "ProgressTestSupport.h"

#include <sstream>

namespace progresstest {
namespace {

using vantor::data::SavedChatData;
using Reading = std::vector<SavedChatData>;

constexpr const char* kAuto = "AutoSavedGameData.bytes";

// Entries of chapter 1 by record number (10000000 + n); a negative n is n's name cell.
Reading Chapter1(std::initializer_list<int> records) {
  Reading reading;
  for (int n : records) {
    SavedChatData entry(10000000 + (n < 0 ? -n : n), n < 0);
    entry.height = 120;
    reading.push_back(entry);
  }
  return reading;
}

std::string Describe(const Reading& reading) {
  std::ostringstream out;
  for (const SavedChatData& e : reading) out << (e.isNameCell ? "name:" : "") << e.id % 10000000 << ' ';
  return out.str();
}

class PlayHistoryLogTest : public ProgressTest {
 protected:
  ~PlayHistoryLogTest() override { DataManager::SetChatListSource(nullptr); }

  // Boots, reads `first` in chapter 1 and leaves it as a restart does (the position moves to
  // `restartAt`), then starts the new reading `second`.
  void ReadThenRestart(const Reading& first, int restartAt, const Reading& second) {
    Boot();
    live_ = first;
    DataManager::SetChatListSource(&live_);
    DataManager::SetId(first.back().id);
    ASSERT_TRUE(DataManager::TryToSaveUserGameData(&live_).Ok());
    DataManager::SetId(restartAt);
    ASSERT_TRUE(DataManager::ForgetChatList(&live_).Ok());
    EXPECT_TRUE(live_.empty());
    live_ = second;
  }

  // A new player on the same disk: no autosave, no backups.
  void Forget() {
    DataManager::SetChatListSource(nullptr);
    for (const char* name : {kAuto, "AutoSavedGameData.bak1", "AutoSavedGameData.bak2", "AutoSavedGameData.bak3"}) {
      if (Store().FileExists(name)) {
        ASSERT_TRUE(Store().DeleteFile(name).Ok());
      }
    }
  }

  Reading live_;
};

TEST_F(PlayHistoryLogTest, AnEmptiedChatListGoesToItsChapterAndANewProcessReadsItBack) {
  const Reading read = Chapter1({-100, 100, 101, 106, -108, 108});
  ReadThenRestart(read, 20000100, {});
  // One write holds the log and the empty list.
  EXPECT_TRUE(Store().Load<engine::RecordList>("ChatDataList", kAuto).rows.empty());
  EXPECT_EQ(Describe(DataManager::LoggedPlayHistory(1)), Describe(read));

  DataManager::SetChatListSource(nullptr);
  Boot();
  EXPECT_EQ(DataManager::LoggedPlayHistory(1), read);
  EXPECT_EQ(DataManager::PlayHistory(1), read);
  EXPECT_TRUE(DataManager::PlayHistory(2).empty());
  EXPECT_FLOAT_EQ(DataManager::PlayHistory(1).front().height, 120);
}

// A replay of a chapter keeps what was read before the record it starts at and replaces the rest;
// a reading that goes on at a record the log does not hold keeps the whole log before it.
TEST_F(PlayHistoryLogTest, ANewReadingReplacesTheLogFromTheRecordItStartsAt) {
  struct Case {
    const char* name;
    int restartAt;
    Reading second;
    Reading expected;
  } cases[] = {
      {"a checkpoint inside the chapter", 10000106, Chapter1({106, 107}), Chapter1({-100, 100, 101, 106, 107})},
      {"a name cell first", 10000101, Chapter1({-101, 101, 102}), Chapter1({-100, 100, -101, 101, 102})},
      {"the chapter from its start", 10000100, Chapter1({-100, 100}), Chapter1({-100, 100})},
      {"a record not read before", 10000300, Chapter1({300}), Chapter1({-100, 100, 101, 106, 108, 300})},
      {"nothing read yet", 10000106, {}, Chapter1({-100, 100, 101, 106, 108})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Forget();
    ReadThenRestart(Chapter1({-100, 100, 101, 106, 108}), c.restartAt, c.second);
    // The live list shows at once, and the next save writes the cut with it.
    EXPECT_EQ(Describe(DataManager::PlayHistory(1)), Describe(c.expected));
    DataManager::SetId(c.restartAt);
    ASSERT_TRUE(DataManager::TryToSaveUserGameData(&live_).Ok());
    DataManager::SetChatListSource(nullptr);
    Boot();
    EXPECT_EQ(Describe(DataManager::PlayHistory(1)), Describe(c.expected));
  }
}

TEST_F(PlayHistoryLogTest, AChapterChangeFoundAtEntryArchivesTheListOfTheChapterLeft) {
  Boot();
  const Reading read = Chapter1({100, 101});
  live_ = read;
  DataManager::SetId(10000101);
  ASSERT_TRUE(DataManager::TryToSaveUserGameData(&live_).Ok());
  // The chat went on into chapter 2; the game screen reloads the list on entry.
  DataManager::SetId(20000100);
  DataManager::LoadChatData(live_);
  EXPECT_TRUE(live_.empty());
  EXPECT_EQ(DataManager::LoggedPlayHistory(1), read);
  // A process that stopped before the entry finds the stored list of chapter 1 and archives it.
  Forget();
  Boot();
  DataManager::SetId(10000101);
  ASSERT_TRUE(DataManager::TryToSaveUserGameData(&read).Ok());
  DataManager::SetId(20000100);
  ASSERT_TRUE(DataManager::SaveGameDataToAutoSavedGameData().Ok());
  Boot();
  EXPECT_TRUE(DataManager::LoadChatData().empty());
  EXPECT_TRUE(DataManager::LoggedPlayHistory(1).empty()) << "reading the list changes nothing";
  Reading entered;
  DataManager::LoadChatData(entered);
  EXPECT_TRUE(entered.empty());
  EXPECT_EQ(DataManager::LoggedPlayHistory(1), read);
}

TEST_F(PlayHistoryLogTest, ASaveWithoutLogsShowsItsChatListAndTheEmptyingOfTheStoredListArchivesIt) {
  // An autosave of an earlier build: a chat list and no log.
  Boot();
  const Reading stored = Chapter1({100, 101, 102});
  DataManager::SetId(10000102);
  ASSERT_TRUE(DataManager::TryToSaveUserGameData(&stored).Ok());
  ASSERT_TRUE(Store().DeleteKeys(kAuto, {"PlayHistory_1"}).Ok());
  Boot();
  EXPECT_TRUE(DataManager::LoggedPlayHistory(1).empty());
  EXPECT_EQ(DataManager::PlayHistory(1), stored);
  ASSERT_TRUE(DataManager::SaveChatDataWithEmptyData().Ok());
  EXPECT_EQ(DataManager::LoggedPlayHistory(1), stored);
  EXPECT_EQ(DataManager::PlayHistory(1), stored);
}

TEST_F(PlayHistoryLogTest, ALogThatCannotBeReadShowsNothingAndTheLogKeepsItsNewestEntries) {
  Boot();
  ASSERT_TRUE(Store().Save("PlayHistory_1", int32_t{5}, kAuto).Ok());  // not a record list
  EXPECT_TRUE(DataManager::LoggedPlayHistory(1).empty());

  Forget();
  Boot();
  Reading many;
  for (size_t i = 0; i < DataManager::kPlayHistoryLimit + 5; ++i) many.emplace_back(10000100 + static_cast<int>(i), false);
  ASSERT_TRUE(DataManager::ForgetChatList(&many).Ok());
  const Reading logged = DataManager::LoggedPlayHistory(1);
  ASSERT_EQ(logged.size(), DataManager::kPlayHistoryLimit);
  EXPECT_EQ(logged.front().id, 10000105);
}

}  // namespace
}  // namespace progresstest
