// When the story state reaches the disk: with the position it belongs to, at most once a frame,
// and a write that fails loses nothing in memory.
#include "ProgressTestSupport.h"

#include "../../support/TestEngine.h"
#include "engine/core/Log.h"

namespace progresstest {
namespace {

using CutMode = engine::MemoryFileSystem::CutMode;
using SaveTiming = vantor::util::DataManager::SaveTiming;

class SaveTimingTest : public ProgressTest {
 protected:
  ~SaveTimingTest() override {
    DataManager::DetachFromEngine();
    DataManager::SetSaveTiming(SaveTiming::AtOnce);
    DataManager::SetChatListSource(nullptr);
    DataManager::SetSaveFailureListener(nullptr);
  }
  // What a new process finds on the disk after a power cut now.
  void KillAndRestart() {
    disk_->PowerCut(CutMode::DropUnsynced);
    Boot();
  }
  // One record: its commands, then the chat moves on.
  static void PlayRecord(int event, int next) {
    DataManager::SetEventContains(event);
    DataManager::AdjustCharacterStat(0, 5);
    DataManager::SetAchievementState(event, true);
    DataManager::SetId(next);
  }
};

// Before, events reached the disk at once and the position only at turning points, so a kill
// replayed records with events "from the future". Now a kill at any moment finds a position and
// the state of that same moment.
TEST_F(SaveTimingTest, AKillFindsThePositionWithTheStateOfTheSameMoment) {
  Boot();
  DataManager::SetSaveTiming(SaveTiming::EachFrame);
  std::vector<vantor::data::SavedChatData> chat;
  DataManager::SetChatListSource(&chat);
  PlayRecord(1, 10000200);
  chat.emplace_back(10000100, false);
  ASSERT_TRUE(DataManager::WriteDueProgress().Ok());  // the frame ends
  DataManager::SetEventContains(2);                   // the next record's commands ran ...
  DataManager::AdjustCharacterStat(0, 5);
  ASSERT_TRUE(DataManager::WriteDueProgress().Ok());  // ... but it has not moved on: nothing new is written
  KillAndRestart();
  EXPECT_EQ(DataManager::Id(), 10000200);
  EXPECT_TRUE(DataManager::GetEventContains(1));
  EXPECT_FALSE(DataManager::GetEventContains(2));
  EXPECT_EQ(DataManager::GetCharacterStat(0), 5);
  EXPECT_TRUE(DataManager::GetAchievementState(1));
  EXPECT_EQ(Store().Load<engine::RecordList>("ChatDataList", DataManager::AUTO_SAVED_FILE).rows.size(), 1u);
}

// A crash after any file operation of a run of per-frame writes, with both ways a disk can lose
// unsynced work: the position found is a record's, with exactly the events and stats of the
// records before it, and no collectable of those records is missing.
TEST_F(SaveTimingTest, ACrashAtAnyOperationOfTheFrameWritesKeepsPositionAndStateTogether) {
  constexpr int kRecords = 4;
  auto play = [] {
    for (int r = 1; r <= kRecords; ++r) {
      PlayRecord(r, 10000100 + 100 * r);
      (void)DataManager::WriteDueProgress();
    }
  };
  disk_ = std::make_shared<engine::MemoryFileSystem>();
  engine::SaveStore::SetDefaultSettings({kFolder, disk_});
  Boot();
  DataManager::SetSaveTiming(SaveTiming::EachFrame);
  const uint64_t start = disk_->MutatingOperations();
  play();
  const uint64_t operations = disk_->MutatingOperations() - start;
  ASSERT_GT(operations, 20u);
  engine::LogCapture quiet;
  for (CutMode mode : {CutMode::DropUnsynced, CutMode::KeepEntriesTearData}) {
    for (uint64_t n = 1; n <= operations; ++n) {
      SCOPED_TRACE(::testing::Message() << "crash at operation " << n << ", mode " << static_cast<int>(mode));
      disk_ = std::make_shared<engine::MemoryFileSystem>();
      engine::SaveStore::SetDefaultSettings({kFolder, disk_});
      Boot();
      disk_->CrashAtOperation(disk_->MutatingOperations() + n);
      try {
        play();
      } catch (const engine::SimulatedCrash&) {
      }
      KillAndRestart();
      const int done = (DataManager::Id() - 10000100) / 100;  // records whose changes are in
      ASSERT_GE(done, 0);
      ASSERT_LE(done, kRecords);
      EXPECT_EQ(DataManager::GetCharacterStat(0), 5 * done);
      for (int r = 1; r <= kRecords; ++r) {
        EXPECT_EQ(DataManager::GetEventContains(r), r <= done) << r;
        if (r <= done) {
          EXPECT_TRUE(DataManager::GetAchievementState(r)) << r;
        }
      }
    }
  }
}

// Many records in one frame cost one durable write; a frame with nothing new costs none.
TEST_F(SaveTimingTest, TheFrameLoopWritesAtMostOnceAFrame) {
  disk_->SetUsableFromAnyThread(true);
  Boot();
  testing_support::TestEngine test;
  DataManager::AttachTo(test.engine);
  EXPECT_EQ(DataManager::GetSaveTiming(), SaveTiming::EachFrame);
  const uint64_t before = disk_->MutatingOperations();
  for (int r = 0; r < 50; ++r) PlayRecord(100 + r, 10000200 + r);
  EXPECT_EQ(disk_->MutatingOperations(), before);
  test.engine.RunFrame();
  ASSERT_TRUE(DataManager::Store().FinishWrites().Ok());  // the frame's write runs on its own thread
  const uint64_t oneFrame = disk_->MutatingOperations() - before;
  EXPECT_GT(oneFrame, 0u);
  EXPECT_LE(oneFrame, 10u);  // one replacement of each of the two files
  test.engine.RunFrames(3);
  ASSERT_TRUE(DataManager::Store().FinishWrites().Ok());
  EXPECT_EQ(disk_->MutatingOperations() - before, oneFrame);
  EXPECT_FALSE(DataManager::HasUnsavedProgress());
  DataManager::DetachFromEngine();
  KillAndRestart();
  EXPECT_EQ(DataManager::Id(), 10000249);
  EXPECT_TRUE(DataManager::GetEventContains(149));
}

// A background write that fails is told once and retried by the next save point.
TEST_F(SaveTimingTest, AFailedBackgroundWriteIsToldAndTheSavePointWritesEverything) {
  disk_->SetUsableFromAnyThread(true);
  Boot();
  testing_support::TestEngine test;
  DataManager::AttachTo(test.engine);
  int told = 0;
  DataManager::SetSaveFailureListener([&told](const std::string&) { ++told; });
  disk_->SetReadOnly(true);
  engine::LogCapture quiet;
  PlayRecord(5, 10000300);
  test.engine.RunFrame();                                  // hands the write over
  EXPECT_FALSE(DataManager::Store().FinishWrites().Ok());  // it failed on its thread
  DataManager::SetEventContains(6);
  DataManager::SetId(10000400);
  EXPECT_FALSE(DataManager::SaveGameDataToAutoSavedGameData().Ok());
  EXPECT_GE(told, 1);
  EXPECT_LE(told, 1);
  disk_->SetReadOnly(false);
  ASSERT_TRUE(DataManager::SaveGameDataToAutoSavedGameData().Ok());
  DataManager::DetachFromEngine();
  KillAndRestart();
  EXPECT_EQ(DataManager::Id(), 10000400);
  EXPECT_TRUE(DataManager::GetEventContains(5));
  EXPECT_TRUE(DataManager::GetEventContains(6));
}

// Autoplay's timing: no write until a save point.
TEST_F(SaveTimingTest, SavePointTimingWritesOnlyAtSavePoints) {
  Boot();
  DataManager::SetSaveTiming(SaveTiming::SavePoints);
  const uint64_t before = disk_->MutatingOperations();
  for (int r = 0; r < 20; ++r) PlayRecord(r, 10000200 + r);
  DataManager::ResetEventLog();
  EXPECT_EQ(disk_->MutatingOperations(), before);
  EXPECT_TRUE(DataManager::HasUnsavedProgress());
  ASSERT_TRUE(DataManager::SaveGameDataToAutoSavedGameData().Ok());
  KillAndRestart();
  EXPECT_EQ(DataManager::Id(), 10000219);
  EXPECT_FALSE(DataManager::GetEventContains(3));
  EXPECT_TRUE(DataManager::GetAchievementState(3));
}

// Autoplay's timing: a paid choice writes nothing; the save point writes the balance first and
// the position after it, so a crash at any operation of the save point never finds the position
// after the choice without its payment. On a disk the writer thread may use, the save point
// hands the same writes over in the same order.
TEST_F(SaveTimingTest, SavePointTimingWritesTheTicketBalanceAheadOfThePositionItPaidFor) {
  auto playToSavePoint = [] {
    DataManager::AdjustTicketAmount(-5);
    PlayRecord(1, 10000300);
    (void)DataManager::SaveGameDataToAutoSavedGameData();
  };
  disk_ = std::make_shared<engine::MemoryFileSystem>();
  engine::SaveStore::SetDefaultSettings({kFolder, disk_});
  Boot();
  DataManager::SetSaveTiming(SaveTiming::SavePoints);
  const uint64_t start = disk_->MutatingOperations();
  DataManager::AdjustTicketAmount(-5);
  EXPECT_EQ(disk_->MutatingOperations(), start);
  DataManager::AdjustTicketAmount(5);
  PlayRecord(1, 10000300);
  (void)DataManager::SaveGameDataToAutoSavedGameData();
  const uint64_t operations = disk_->MutatingOperations() - start;
  engine::LogCapture quiet;
  for (uint64_t n = 1; n <= operations; ++n) {
    SCOPED_TRACE(::testing::Message() << "crash at operation " << n);
    disk_ = std::make_shared<engine::MemoryFileSystem>();
    engine::SaveStore::SetDefaultSettings({kFolder, disk_});
    Boot();
    disk_->CrashAtOperation(disk_->MutatingOperations() + n);
    try {
      playToSavePoint();
    } catch (const engine::SimulatedCrash&) {
    }
    prefs_.reset();  // the process is gone: the disk refuses what its store would save
    KillAndRestart();
    if (DataManager::Id() == 10000300) {
      EXPECT_EQ(DataManager::GetTicketAmount(), kTicketDefault - 5);
    }
  }

  disk_ = std::make_shared<engine::MemoryFileSystem>();
  disk_->SetUsableFromAnyThread(true);
  engine::SaveStore::SetDefaultSettings({kFolder, disk_});
  Boot();
  DataManager::Store().WriteInBackground(true);
  playToSavePoint();
  ASSERT_TRUE(DataManager::FinishWrites().Ok());
  DataManager::Store().WriteInBackground(false);
  prefs_.reset();
  KillAndRestart();
  EXPECT_EQ(DataManager::Id(), 10000300);
  EXPECT_EQ(DataManager::GetTicketAmount(), kTicketDefault - 5);
  EXPECT_EQ(disk_->ReadFile(Path("AutoSavedGameData.bak1")).Value(), disk_->ReadFile(Path("AutoSavedGameData.bytes")).Value());
}

// Story commands on a disk that refuses writes: before, the setters threw, the record's routine
// ended and the effect was lost in memory too (the story took another path). Now every effect
// stays, the story reads it back exactly as with a disk, the player is told once, and the next
// save point that can write puts everything on the disk.
TEST_F(SaveTimingTest, CommandsOnAFullOrReadOnlyDiskKeepTheirEffectAndTellThePlayerOnce) {
  struct Case {
    const char* name;
    void (*refuse)(engine::MemoryFileSystem& disk);
  };
  const Case cases[] = {
      {"read-only", [](engine::MemoryFileSystem& d) { d.SetReadOnly(true); }},
      {"full", [](engine::MemoryFileSystem& d) { d.FailWriteNumber(1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    disk_ = std::make_shared<engine::MemoryFileSystem>();
    engine::SaveStore::SetDefaultSettings({kFolder, disk_});
    Boot();
    std::vector<std::string> told;
    DataManager::SetSaveFailureListener([&told](const std::string& reason) { told.push_back(reason); });
    c.refuse(*disk_);
    engine::LogCapture quiet;
    EXPECT_NO_THROW({
      DataManager::SetEventContains(8);
      DataManager::SetRoute(4001);
      DataManager::SetRouteState(4001, true);
      DataManager::SetAchievementState(3, true);
      DataManager::SetCharacterInfoAddList(5);
      DataManager::UnsetEventContains(9);
      DataManager::SetId(10000300);
    });
    EXPECT_TRUE(DataManager::GetEventContains(8));
    EXPECT_TRUE(DataManager::GetRouteState(4001));
    EXPECT_TRUE(DataManager::GetAchievementState(3));
    EXPECT_EQ(DataManager::GetCharacterInfoAddList(), std::vector<int>{5});
    EXPECT_EQ(told.size(), 1u);
    disk_->SetReadOnly(false);
    ASSERT_TRUE(DataManager::SaveGameDataToAutoSavedGameData().Ok());
    EXPECT_FALSE(DataManager::SavingFails());
    KillAndRestart();
    EXPECT_EQ(DataManager::Id(), 10000300);
    EXPECT_EQ(DataManager::Route(), 4001);
    EXPECT_TRUE(DataManager::GetEventContains(8));
    EXPECT_TRUE(DataManager::GetRouteState(4001));
    EXPECT_TRUE(DataManager::GetAchievementState(3));
    DataManager::SetSaveFailureListener(nullptr);
  }
}

// Resetting the event log is one write, however many events there are.
TEST_F(SaveTimingTest, ResettingTheEventLogIsOneWrite) {
  Boot();
  DataManager::SetSaveTiming(SaveTiming::SavePoints);
  for (int e = 0; e < 300; ++e) DataManager::SetEventContains(e);
  ASSERT_TRUE(DataManager::SaveGameDataToAutoSavedGameData().Ok());
  DataManager::SetSaveTiming(SaveTiming::AtOnce);
  const uint64_t before = disk_->MutatingOperations();
  DataManager::ResetEventLog();
  EXPECT_LE(disk_->MutatingOperations() - before, 5u);
  EXPECT_FALSE(DataManager::GetEventContains(150));
}

}  // namespace
}  // namespace progresstest
