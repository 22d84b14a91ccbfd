/*
 * Checks how the two save files survive saving, damage, full disks and transfers between devices.
 * A typical test builds a state through DataManager, changes or damages files on the test disk,
 * then calls Boot to start the game again and looks at what was recovered. DataManager is reached
 * through static calls, so its state in memory carries over between steps until a start or a load
 * replaces it. Store() reads the files directly, which lets a test tell what is on the disk from
 * what DataManager reports.
 */
#include "ProgressTestSupport.h"

#include "engine/core/Log.h"

namespace progresstest {
namespace {

using vantor::data::SavedChatData;

// Backups swap the .bytes ending for .bak1 to .bak3, with .bak1 the newest.
constexpr const char* kAuto = "AutoSavedGameData.bytes";
constexpr const char* kCollect = "CollectableItemData.bytes";

class SaveFilesTest : public ProgressTest {
 protected:
  // One save of the current play-through, marked by its chat id.
  void SaveAt(int id) {
    DataManager::SetId(id);
    // The achievement goes to the collectables file while the id goes to the autosave, so a test
    // can check that both files come from the same save. Id 10000300, for example, sets
    // achievement 300.
    DataManager::SetAchievementState(id % 1000, true);
    // A failed assertion leaves only this helper; the calling test carries on with its next
    // statement.
    ASSERT_TRUE(DataManager::SaveGameDataToAutoSavedGameData().Ok());
  }
  // The fallback of -1 matches no id used here, so a missing value cannot pass for a saved
  // position.
  int ChatIdIn(const std::string& file) { return Store().Load<int32_t>("ChatID", file, -1); }
};

TEST_F(SaveFilesTest, FourSavesKeepTheLastThreeAsBackupsNewestFirst) {
  Boot();
  for (int id : {10000200, 10000300, 10000400, 10000500}) SaveAt(id);
  // A save also copies the file it has just written, so .bak1 equals the current save instead of
  // the one before it. Four saves thus leave 500, 400 and 300, and 200 has dropped out.
  EXPECT_EQ(ChatIdIn("AutoSavedGameData.bak1"), 10000500);
  EXPECT_EQ(ChatIdIn("AutoSavedGameData.bak2"), 10000400);
  EXPECT_EQ(ChatIdIn("AutoSavedGameData.bak3"), 10000300);
  EXPECT_FALSE(Store().FileExists("AutoSavedGameData.bak4"));
  // Achievement 500 was set just before the fourth save, so only the newest collectables backup
  // has it; .bak2 dates from the third save.
  EXPECT_TRUE(Store().Load<bool>("Achievement_500_State", "CollectableItemData.bak1", false));
  EXPECT_FALSE(Store().Load<bool>("Achievement_500_State", "CollectableItemData.bak2", false));
  EXPECT_EQ(DataManager::BackupName("AutoSavedGameData.bytes", 2), "AutoSavedGameData.bak2");
}

TEST_F(SaveFilesTest, RestoringOneFileUsesItsNewestBackup) {
  ASSERT_TRUE(Store().Save("ChatID", int32_t{1}, kAuto).Ok());
  // The backup is made by hand with id 1, and the file then moves on to id 2, so the value read
  // after the restore shows which of the two was used.
  ASSERT_TRUE(Store().CopyFile(kAuto, "AutoSavedGameData.bak1").Ok());
  ASSERT_TRUE(Store().Save("ChatID", int32_t{2}, kAuto).Ok());
  EXPECT_TRUE(DataManager::DoReStoreSaveGameDataFile(kAuto));
  EXPECT_EQ(ChatIdIn(kAuto), 1);
  // Restoring uses the backup up: it becomes the main file and no generation keeps a copy.
  for (int g = 1; g <= 3; ++g) EXPECT_FALSE(Store().FileExists(DataManager::BackupName(kAuto, g)));
  // With no backup left the call reports failure and also removes the main file, so the next start
  // finds no file instead of a bad one.
  EXPECT_FALSE(DataManager::DoReStoreSaveGameDataFile(kAuto));
  EXPECT_FALSE(Store().FileExists(kAuto));
}

TEST_F(SaveFilesTest, BothFilesUnreadableWithoutBackupsSetTheAlarmAndStartANewGame) {
  Corrupt(kAuto);
  Corrupt(kCollect);
  // The capture has to exist before Boot, because the repair logs its message during the start.
  engine::LogCapture log;
  Boot();
  EXPECT_TRUE(DataManager::SaveDataBrokenAlarm());
  EXPECT_TRUE(DataManager::SaveDataRepair().lostProgress);
  EXPECT_NE(DataManager::SaveDataRepair().Text().find("starts anew"), std::string::npos);
  EXPECT_FALSE(disk_->Exists(Path(kCollect)));
  EXPECT_EQ(DataManager::Id(), 10000100);
  EXPECT_EQ(DataManager::CharacterList().size(), static_cast<size_t>(kCharacterRows));
  EXPECT_TRUE(log.Contains("no backup is left"));
}

TEST_F(SaveFilesTest, ADamagedFileRollsBothFilesBackAsOftenAsNeeded) {
  Boot();
  for (int id : {10000200, 10000300, 10000400}) SaveAt(id);
  // The autosave and its newest backup are damaged; the collectables file is intact.
  Corrupt(kAuto);
  // Before the damage the backups hold 400, 300 and 200. The current file and .bak1 are now
  // unreadable, so the repair must step back twice, past 400 to 300.
  Corrupt("AutoSavedGameData.bak1");
  Boot();
  EXPECT_FALSE(DataManager::SaveDataBrokenAlarm());
  EXPECT_EQ(DataManager::Id(), 10000300);
  EXPECT_EQ(DataManager::SaveDataRepair().restoredGenerations, 2);
  // The collectables rolled back with it, to the same save.
  EXPECT_TRUE(DataManager::GetAchievementState(300));
  // Achievement 400 was in the intact collectables file; it goes because keeping it would pair a
  // later collection with an earlier position.
  EXPECT_FALSE(DataManager::GetAchievementState(400));
  EXPECT_NE(DataManager::SaveDataRepair().Text().find("Restored"), std::string::npos);
}

// A rotation whose copy failed (a full disk) leaves no .bak1 but older backups: a later repair
// takes the newest one there is rather than starting a new game beside readable backups.
TEST_F(SaveFilesTest, ARepairUsesTheNewestBackupThereIsWhenBak1IsMissing) {
  Boot();
  for (int id : {10000200, 10000300, 10000400}) SaveAt(id);
  // With .bak1 gone from both files, .bak2 from save 300 is the newest backup left and .bak3 holds
  // 200.
  ASSERT_TRUE(Store().DeleteFile("AutoSavedGameData.bak1").Ok());
  ASSERT_TRUE(Store().DeleteFile("CollectableItemData.bak1").Ok());
  Corrupt(kAuto);
  Corrupt(kCollect);
  engine::LogCapture log;
  Boot();
  EXPECT_FALSE(DataManager::SaveDataBrokenAlarm());
  EXPECT_EQ(DataManager::Id(), 10000300);
  EXPECT_TRUE(DataManager::GetAchievementState(300));
  EXPECT_FALSE(DataManager::GetAchievementState(400));
  // The backup left behind moved up to be the newest.
  EXPECT_EQ(ChatIdIn("AutoSavedGameData.bak1"), 10000200);
  // The restore used up 300, and 200 moved from .bak3 to .bak1, so the later slots are empty.
  EXPECT_FALSE(Store().FileExists("AutoSavedGameData.bak2"));
  EXPECT_FALSE(Store().FileExists("AutoSavedGameData.bak3"));
}

TEST_F(SaveFilesTest, ADamagedAutosaveIsRepairedEvenBeforeCollectablesExist) {
  Boot();
  DataManager::SetId(10000700);
  ASSERT_TRUE(DataManager::SaveGameDataToAutoSavedGameData().Ok());
  ASSERT_TRUE(DataManager::SaveGameDataToAutoSavedGameData().Ok());
  // No achievement was set, so the collectables file was never written. The repair must not depend
  // on both files having a backup.
  ASSERT_FALSE(Store().FileExists(kCollect));
  Corrupt(kAuto);
  Boot();
  EXPECT_EQ(DataManager::Id(), 10000700);
  EXPECT_FALSE(DataManager::SaveDataBrokenAlarm());
}

TEST_F(SaveFilesTest, TheReplayListDropsTheRecordAboutToShowAndOtherChapters) {
  Boot();
  // The current id decides what the list may return: entries with this very id are dropped, and
  // the chapter is compared with the one it belongs to.
  DataManager::SetId(20000400);
  struct Case {
    std::vector<int> ids;
    std::vector<int> expected;
  };
  // The first case drops both copies of the current id. In the second, the leading entry from
  // another chapter empties the whole result, even though 20000100 and 20000200 belong to the
  // current chapter.
  const Case cases[] = {
      {{20000100, 20000200, 20000400, 20000400}, {20000100, 20000200}},
      {{10000900, 20000100, 20000200}, {}},
      {{20000400}, {}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    std::vector<SavedChatData> list;
    for (int id : c.ids) list.emplace_back(id, id % 200 == 0);
    if (!list.empty()) list.front().height = 88.5f;
    ASSERT_TRUE(DataManager::SaveChatData(&list).Ok());
    std::vector<int> loaded;
    for (const auto& entry : DataManager::LoadChatData()) loaded.push_back(entry.id);
    EXPECT_EQ(loaded, c.expected) << "list of " << c.ids.size();
  }
  std::vector<SavedChatData> kept{{20000100, true}};
  kept[0].height = 42.25f;
  ASSERT_TRUE(DataManager::SaveChatData(&kept).Ok());
  ASSERT_TRUE(DataManager::SaveChatData(nullptr).Ok());  // saves nothing
  // Whole entries are compared here, so the height must survive too, and the null save must have
  // left the earlier list in place.
  EXPECT_EQ(DataManager::LoadChatData(), kept);
  ASSERT_TRUE(DataManager::ResetSaveData().Ok());
  EXPECT_TRUE(DataManager::LoadChatData().empty());
}

TEST_F(SaveFilesTest, ASavedPositionOfZeroResumesFromTheReplayList) {
  ASSERT_TRUE(Store().Save("ChatID", int32_t{0}, kAuto).Ok());
  // The last entry has id 0 as well and is no place to resume from, so the search goes back to
  // 10000500.
  std::vector<SavedChatData> list{{10000300, false}, {10000500, false}, {0, true}};
  ASSERT_TRUE(DataManager::SaveChatData(&list).Ok());
  Boot();
  EXPECT_EQ(DataManager::Id(), 10000500);
}

TEST_F(SaveFilesTest, ASaveWithFewerCharactersThanTheTableGetsDefaultEntries) {
  Boot();
  DataManager::SetCharacterList({{55, true, false}, {7, false, false}});
  ASSERT_TRUE(DataManager::SaveGameDataToAutoSavedGameData().Ok());
  Boot();
  ASSERT_EQ(DataManager::CharacterList().size(), static_cast<size_t>(kCharacterRows));
  EXPECT_EQ(DataManager::GetCharacterStat(0), 55);
  EXPECT_TRUE(DataManager::GetCharacterState(0));
  // The last row lies beyond the two saved entries, so unlocking it works only if loading filled
  // the list up to the table's size.
  DataManager::SetCharacterUnLock(kCharacterRows - 1);
  EXPECT_TRUE(DataManager::GetCharacterActivate(kCharacterRows - 1));
}

TEST_F(SaveFilesTest, RevealedInformationMovesFromTheEarlierBuildFileOnce) {
  ASSERT_TRUE(Store().Save("CharacterInfoAddList", std::vector<int32_t>{3, 8}, "PlayerData.bytes").Ok());
  Boot();
  EXPECT_TRUE(DataManager::IsConvertCharacterInfoAddList());
  EXPECT_EQ(Store().Load<std::vector<int32_t>>("CharacterInfoAddList", kAuto), (std::vector<int32_t>{3, 8}));
  DataManager::SetCharacterInfoAddList(11);
  // The old file is given a different list after the move. If a later start read it again, 99
  // would show up in the result.
  ASSERT_TRUE(Store().Save("CharacterInfoAddList", std::vector<int32_t>{99}, "PlayerData.bytes").Ok());
  Boot();  // later starts read the autosave file only
  EXPECT_EQ(DataManager::GetCharacterInfoAddList(), (std::vector<int>{3, 8, 11}));
}

TEST_F(SaveFilesTest, AMoveOfRevealedInformationThatCannotBeWrittenIsTriedAgain) {
  ASSERT_TRUE(Store().Save("CharacterInfoAddList", std::vector<int32_t>{3, 8}, "PlayerData.bytes").Ok());
  Restart();
  // Counting starts at this call, so the first write InitPlayerData makes is the one that fails.
  disk_->FailWriteNumber(1);
  engine::LogCapture log;
  DataManager::InitPlayerData();
  EXPECT_FALSE(DataManager::IsConvertCharacterInfoAddList());
  // The list is usable in memory although the move failed. The flag stays false, which is what
  // makes the next start try again.
  EXPECT_EQ(DataManager::GetCharacterInfoAddList(), (std::vector<int>{3, 8}));
  Boot();
  EXPECT_TRUE(DataManager::IsConvertCharacterInfoAddList());
  EXPECT_EQ(Store().Load<std::vector<int32_t>>("CharacterInfoAddList", kAuto), (std::vector<int32_t>{3, 8}));
}

TEST_F(SaveFilesTest, AnUnreadableEarlierBuildFileIsDeleted) {
  Corrupt("PlayerData.bytes");
  Boot();
  EXPECT_FALSE(disk_->Exists(Path("PlayerData.bytes")));
  EXPECT_TRUE(DataManager::SaveDataRepair().removedOldVersionFile);
  EXPECT_TRUE(DataManager::GetCharacterInfoAddList().empty());
}

TEST_F(SaveFilesTest, UploadAndDownloadCarryTheWholeFiles) {
  Boot();
  // Nothing has been saved yet, so there are no files to upload and the container equals an empty
  // one.
  EXPECT_EQ(DataManager::GenerateUploadSaveData(), DataManager::GameDataContainer{});
  SaveAt(30000200);
  const auto container = DataManager::GenerateUploadSaveData();
  EXPECT_FALSE(container.autoSavedData.empty());
  EXPECT_TRUE(container.chapterInitialData.empty());
  EXPECT_FALSE(container.collectibleItemData.empty());
  // A later save gives the download something to replace: position 30000900 and achievement 900
  // must both be gone afterwards.
  SaveAt(30000900);
  ASSERT_TRUE(DataManager::ApplyDownloadedSaveData(container).Ok());
  DataManager::LoadGameDataFromAutoSavedGameData();
  EXPECT_EQ(DataManager::Id(), 30000200);
  EXPECT_FALSE(DataManager::GetAchievementState(900));
  EXPECT_EQ(DataManager::GenerateUploadSaveData(), container);
}

TEST_F(SaveFilesTest, AFullDiskFailsTheSaveLoudlyAndTheNextSaveRepairs) {
  Boot();
  SaveAt(10000200);
  // All 50 entries carry the id 10000200, which is also the position set again after each failure;
  // the checks on the chat list below rely on this.
  const std::vector<SavedChatData> chat(50, SavedChatData(10000200, false));
  ASSERT_TRUE(DataManager::SaveChatData(&chat).Ok());
  // Fail each write of one full save in turn, until a save has no write left to fail.
  uint64_t n = 1;
  // The loop ends at the first n for which the save succeeds, which is one more than the number of
  // writes a save makes: two writes give n = 3.
  for (;; ++n) {
    SCOPED_TRACE(::testing::Message() << "write " << n << " fails");
    DataManager::SetId(10000300);
    disk_->FailWriteNumber(n);
    engine::LogCapture log;
    const engine::Status saved = DataManager::TryToSaveUserGameData(&chat);
    const bool failed = !saved.Ok();
    if (failed) {
      EXPECT_NE(saved.ErrorMessage().find("No space left"), std::string::npos);
      EXPECT_TRUE(log.Contains("No space left"));
    }
    // Zero switches the failure off, so one that was not reached cannot hit the writes that
    // follow.
    disk_->FailWriteNumber(0);
    if (!failed) break;
    // Whatever failed, a fresh start reads a valid state: the old save or the new one.
    Boot();
    EXPECT_FALSE(DataManager::SaveDataBrokenAlarm());
    // Both ids are valid: if the autosave write fails the old 200 stays, and if only the backup
    // copy fails the new 300 is already in place.
    EXPECT_TRUE(DataManager::Id() == 10000200 || DataManager::Id() == 10000300) << DataManager::Id();
    // The next save repairs everything: file, backups and chat list agree.
    DataManager::SetId(10000200);
    ASSERT_TRUE(DataManager::TryToSaveUserGameData(&chat).Ok());
    EXPECT_EQ(ChatIdIn(kAuto), 10000200);
    EXPECT_EQ(ChatIdIn("AutoSavedGameData.bak1"), 10000200);
    EXPECT_EQ(DataManager::LoadChatData().size(), 0u);  // every entry is the current id
    // LoadChatData filters out the current id, so the stored rows are read directly to show that
    // all 50 were written.
    EXPECT_EQ(Store().Load<engine::RecordList>("ChatDataList", kAuto).rows.size(), chat.size());
  }
  // The save writes the autosave with its replay list in one write, then its backup copy; the
  // collectables did not change, so their backups do not rotate.
  EXPECT_EQ(n, 3u);
}

}  // namespace
}  // namespace progresstest

namespace progresstest {
namespace {

class DownloadTest : public ProgressTest {};

// A device that never collected anything uploads no collectables file; applying that download
// on another device must leave a readable state, not an empty file the store cannot parse
// (the saves after it would rotate that file into every backup).
TEST_F(DownloadTest, AnEmptyPartMeansNoFileAndTheStateStaysUsable) {
  Boot();
  DataManager::SetId(20000300);
  ASSERT_TRUE(DataManager::SaveGameDataToAutoSavedGameData().Ok());
  const auto uploaded = DataManager::GenerateUploadSaveData();
  ASSERT_TRUE(uploaded.collectibleItemData.empty());
  DataManager::SetAchievementState(7, true);  // this device has collectables of its own
  ASSERT_TRUE(DataManager::ApplyDownloadedSaveData(uploaded).Ok());
  // The local collectables file has to go; left in place, it would pair this device's achievement
  // 7 with the other device's position.
  EXPECT_FALSE(Store().FileExists("CollectableItemData.bytes"));
  DataManager::LoadGameDataFromAutoSavedGameData();
  EXPECT_EQ(DataManager::Id(), 20000300);
  EXPECT_FALSE(DataManager::GetAchievementState(7));
  EXPECT_NO_THROW(DataManager::SetAchievementState(8, true));
  // Four saves are more than the three backup generations, so any backup from before the download
  // has been pushed out by the time of the start below.
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(DataManager::SaveGameDataToAutoSavedGameData().Ok());
  Boot();
  EXPECT_FALSE(DataManager::SaveDataBrokenAlarm());
  EXPECT_EQ(DataManager::Id(), 20000300);
  EXPECT_TRUE(DataManager::GetAchievementState(8));
}

// Bytes from the server that are not a store file are refused before anything is written.
TEST_F(DownloadTest, APartThatCannotBeReadIsRefusedAndNothingIsReplaced) {
  Boot();
  DataManager::SetId(30000100);
  DataManager::SetAchievementState(9, true);
  ASSERT_TRUE(DataManager::SaveGameDataToAutoSavedGameData().Ok());
  // This snapshot differs from the local state taken below in position and achievements, so a part
  // of it that got applied would be noticed.
  const auto other = DataManager::GenerateUploadSaveData();
  DataManager::SetId(20000300);
  DataManager::SetAchievementState(7, true);
  ASSERT_TRUE(DataManager::SaveGameDataToAutoSavedGameData().Ok());
  const auto local = DataManager::GenerateUploadSaveData();
  // The text starts like a store file but breaks off inside a key, as a cut-off transfer would.
  const std::string damaged = "{\"format\": \"velm-store\", \"values\": {\"Chat";
  for (bool badAutosave : {true, false}) {
    SCOPED_TRACE(badAutosave ? "damaged autosave part" : "damaged collectables part");
    // Each pass damages one part and leaves the other readable. Both must be checked before either
    // is written, or the good part would replace its local file and the comparison with local
    // would fail.
    auto container = other;
    (badAutosave ? container.autoSavedData : container.collectibleItemData).assign(damaged.begin(), damaged.end());
    engine::LogCapture log;
    const engine::Status applied = DataManager::ApplyDownloadedSaveData(container);
    EXPECT_FALSE(applied.Ok());
    EXPECT_NE(applied.ErrorMessage().find(badAutosave ? "AutoSavedGameData" : "CollectableItemData"), std::string::npos)
        << applied.ErrorMessage();
    EXPECT_EQ(DataManager::GenerateUploadSaveData(), local);
  }
}

}  // namespace
}  // namespace progresstest
