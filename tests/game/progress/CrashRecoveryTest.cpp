// A crash after any file operation of a run of saves, for every operation, with both ways a
// disk can lose unsynced work: a fresh start always finds the old save or the new one, with
// the keys of one save together, never an error and never a new game once a save completed.
#include "ProgressTestSupport.h"

#include "engine/core/Log.h"

namespace progresstest {
namespace {

using CutMode = engine::MemoryFileSystem::CutMode;
using vantor::data::SavedChatData;

constexpr int kSaves = 3;
constexpr int kIds[kSaves + 1] = {10000100, 10000200, 10000300, 10000400};

class CrashRecoveryTest : public ProgressTest {
 protected:
  void UseNewDisk() {
    disk_ = std::make_shared<engine::MemoryFileSystem>();
    engine::SaveStore::SetDefaultSettings({kFolder, disk_});
  }

  // The play the crash interrupts; `completed` counts the saves that returned.
  void Play(int& completed) {
    for (int s = 1; s <= kSaves; ++s) {
      DataManager::SetId(kIds[s]);
      DataManager::SetRoute(4000 + s);
      DataManager::SetCharacterStat(0, 10 * s);
      DataManager::SetEventContains(s);
      DataManager::SetAchievementState(s, true);
      DataManager::AdjustTicketAmount(1);
      const std::vector<SavedChatData> chat(40, SavedChatData(kIds[s] - 50, false));
      ASSERT_TRUE(DataManager::TryToSaveUserGameData(&chat).Ok());
      completed = s;
    }
  }
};

TEST_F(CrashRecoveryTest, EveryCrashPointRecoversTheOldOrTheNewSave) {
  UseNewDisk();
  Boot();
  int completed = 0;
  Play(completed);
  const uint64_t operations = disk_->MutatingOperations();
  ASSERT_GT(operations, 30u);

  engine::LogCapture quiet;
  for (CutMode mode : {CutMode::DropUnsynced, CutMode::KeepEntriesTearData}) {
    for (uint64_t n = 1; n <= operations; ++n) {
      SCOPED_TRACE(::testing::Message() << "crash at operation " << n << " of " << operations << ", mode "
                                        << static_cast<int>(mode));
      UseNewDisk();
      Boot();
      disk_->CrashAtOperation(disk_->MutatingOperations() + n);
      completed = 0;
      bool crashed = false;
      try {
        Play(completed);
      } catch (const engine::SimulatedCrash&) {
        crashed = true;
      }
      ASSERT_TRUE(crashed);
      disk_->PowerCut(mode);
      ASSERT_NO_THROW(Boot());

      const int id = DataManager::Id();
      const int save = id == kIds[completed] ? completed : completed + 1;
      ASSERT_LE(save, kSaves);
      ASSERT_EQ(id, kIds[save]) << completed << " saves had completed";
      EXPECT_FALSE(DataManager::SaveDataBrokenAlarm());
      // The keys of one save travel together.
      EXPECT_EQ(DataManager::TimeLineChatID(), id);
      EXPECT_EQ(DataManager::Route(), save == 0 ? 4000 : 4000 + save);
      EXPECT_EQ(DataManager::GetCharacterStat(0), 10 * save);
      // What a finished call wrote is on disk.
      for (int s = 1; s <= completed; ++s) {
        EXPECT_TRUE(DataManager::GetEventContains(s)) << s;
        EXPECT_TRUE(DataManager::GetAchievementState(s)) << s;
      }
      EXPECT_GE(DataManager::GetTicketAmount(), kTicketDefault + completed);
      // The store's temporary files are gone and every file left reads.
      const std::vector<std::string> names = disk_->ListFolder(kFolder).Value();
      for (const auto& name : names) {
        EXPECT_NE(name.rfind(".~", 0), 0u) << name;
        if (name.find(".bytes") != std::string::npos || name.find(".bak") != std::string::npos) {
          EXPECT_NO_THROW(Store().GetKeys(name)) << name;
        }
      }
    }
  }
}

TEST_F(CrashRecoveryTest, ACrashDuringTheRepairItselfStillEndsInAReadableSave) {
  UseNewDisk();
  Boot();
  int completed = 0;
  Play(completed);
  Corrupt("AutoSavedGameData.bytes");
  const auto damaged = *disk_;
  // Count the repair's operations once.
  const uint64_t before = disk_->MutatingOperations();
  Boot();
  const uint64_t repairOperations = disk_->MutatingOperations() - before;
  ASSERT_GT(repairOperations, 0u);
  engine::LogCapture quiet;
  for (CutMode mode : {CutMode::DropUnsynced, CutMode::KeepEntriesTearData}) {
    for (uint64_t n = 1; n <= repairOperations; ++n) {
      SCOPED_TRACE(::testing::Message() << "crash at repair operation " << n << ", mode " << static_cast<int>(mode));
      *disk_ = damaged;
      disk_->CrashAtOperation(disk_->MutatingOperations() + n);
      EXPECT_THROW(Boot(), engine::SimulatedCrash);
      disk_->PowerCut(mode);
      ASSERT_NO_THROW(Boot());
      EXPECT_FALSE(DataManager::SaveDataBrokenAlarm());
      // The newest readable generation, or the one before it when the crash hit mid-rename.
      EXPECT_TRUE(DataManager::Id() == kIds[3] || DataManager::Id() == kIds[2])
          << DataManager::Id() << " after " << DataManager::SaveDataRepair().Text();
    }
  }
}

}  // namespace
}  // namespace progresstest
