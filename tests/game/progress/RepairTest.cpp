// The start-up repair meets damage of every kind: it restores from the newest backup that
// reads, keeps what reads, never loops, and says plainly what it did.
#include "ProgressTestSupport.h"

#include <sys/stat.h>

#include "engine/core/Log.h"
#include "engine/store/StoreFormat.h"

namespace progresstest {
namespace {

constexpr const char* kAuto = "AutoSavedGameData.bytes";
constexpr const char* kCollect = "CollectableItemData.bytes";

class RepairTest : public ProgressTest {
 public:
  // For the damage functions of the tables.
  using ProgressTest::disk_;
  using ProgressTest::Path;
  void SaveAt(int id) {
    DataManager::SetId(id);
    DataManager::SetAchievementState(id % 1000, true);
    ASSERT_TRUE(DataManager::SaveGameDataToAutoSavedGameData().Ok());
  }
  // Three saves: bak1 holds 10000400 (achievement 400), bak2 10000300, bak3 10000200.
  void ThreeSaves() {
    Boot();
    for (int id : {10000200, 10000300, 10000400}) SaveAt(id);
  }
  std::string Bytes(const std::string& name) { return disk_->ReadFile(Path(name)).Value(); }
  void Put(const std::string& name, const std::string& bytes) { disk_->PutDurable(Path(name), bytes); }
};

// Each kind of damage of the autosave, beside readable backups, restores the newest backup and
// says so; before, several of them started a new game silently.
TEST_F(RepairTest, EveryKindOfDamageOfTheAutosaveRestoresTheNewestBackup) {
  struct Case {
    const char* name;
    void (*damage)(RepairTest& test);
  };
  const Case cases[] = {
      {"truncated", [](RepairTest& t) { t.Put(kAuto, t.Bytes(kAuto).substr(0, 40)); }},
      {"missing (a download with an empty part)", [](RepairTest& t) { (void)t.disk_->Remove(t.Path(kAuto)); }},
      {"a key renamed",
       [](RepairTest& t) {
         std::string bytes = t.Bytes(kAuto);
         bytes.replace(bytes.find("\"ChatID\""), 8, "\"ChatIE\"");
         t.Put(kAuto, bytes);
       }},
      {"a type name changed",
       [](RepairTest& t) {
         std::string bytes = t.Bytes(kAuto);
         bytes.replace(bytes.find("\"int\""), 5, "\"inu\"");
         t.Put(kAuto, bytes);
       }},
      {"a digit of the position flipped",
       [](RepairTest& t) {
         std::string bytes = t.Bytes(kAuto);
         bytes.at(bytes.find("10000500")) ^= 0x02;  // "10000700": a position that reads
         t.Put(kAuto, bytes);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    disk_ = std::make_shared<engine::MemoryFileSystem>();
    engine::SaveStore::SetDefaultSettings({kFolder, disk_});
    ThreeSaves();
    DataManager::SetId(10000500);
    DataManager::SetAchievementState(500, true);  // on disk at once, never in a backup
    c.damage(*this);
    engine::LogCapture quiet;
    Boot();
    EXPECT_EQ(DataManager::Id(), 10000400);
    EXPECT_TRUE(DataManager::GetAchievementState(400));
    EXPECT_FALSE(DataManager::SaveDataBrokenAlarm());
    EXPECT_NE(DataManager::SaveDataRepair().Text().find("AutoSavedGameData.bak1"), std::string::npos)
        << DataManager::SaveDataRepair().Text();
  }
}

// No autosave generation reads: the story starts anew, but the collectables that read stay.
TEST_F(RepairTest, WhenNoAutosaveReadsTheCollectablesThatReadAreKept) {
  ThreeSaves();
  for (const char* name : {kAuto, "AutoSavedGameData.bak1", "AutoSavedGameData.bak2", "AutoSavedGameData.bak3"}) {
    Put(name, "{\"format\": \"velm-store\", \"values\": {\"Chat");
  }
  engine::LogCapture quiet;
  Boot();
  EXPECT_EQ(DataManager::Id(), 10000100);
  EXPECT_TRUE(DataManager::SaveDataRepair().lostProgress);
  EXPECT_FALSE(DataManager::SaveDataRepair().lostCollectables);
  EXPECT_TRUE(DataManager::SaveDataBrokenAlarm());
  EXPECT_TRUE(DataManager::GetAchievementState(200));
  EXPECT_TRUE(DataManager::GetAchievementState(400));
  EXPECT_TRUE(disk_->Exists(Path("CollectableItemData.bak1")));
  EXPECT_TRUE(disk_->Exists(Path(std::string(kAuto) + ".damaged")));
  EXPECT_NE(DataManager::SaveDataRepair().Text().find("starts anew"), std::string::npos);
}

// A read-only folder: the repair cannot rename. Before, the check looped forever; now it is
// reported once, the game plays from the backup in memory and the player hears once that
// progress cannot be saved.
TEST_F(RepairTest, ARepairTheDiskRefusesIsReportedOnceAndTheGamePlaysFromMemory) {
  ThreeSaves();
  Put(kAuto, "damaged");
  disk_->SetReadOnly(true);
  engine::LogCapture log;
  Boot();
  EXPECT_EQ(DataManager::Id(), 10000400);
  EXPECT_TRUE(DataManager::SaveDataRepair().repairFailed);
  EXPECT_TRUE(DataManager::SaveDataBrokenAlarm());
  EXPECT_NE(DataManager::SaveDataRepair().Text().find("could not be written"), std::string::npos);
  // Found, both files back to one save, and each of the two repairs that could not be written.
  EXPECT_EQ(DataManager::SaveDataRepair().lines.size(), 4u) << DataManager::SaveDataRepair().Text();
  int told = 0;
  DataManager::SetSaveFailureListener([&told](const std::string&) { ++told; });
  DataManager::SetEventContains(7);
  DataManager::SetId(10000500);
  EXPECT_FALSE(DataManager::SaveGameDataToAutoSavedGameData().Ok());
  EXPECT_FALSE(DataManager::SaveGameDataToAutoSavedGameData().Ok());
  EXPECT_EQ(told, 1);
  EXPECT_TRUE(DataManager::GetEventContains(7));
  // Once the folder can be written, the next save point repairs the file with everything.
  disk_->SetReadOnly(false);
  ASSERT_TRUE(DataManager::SaveGameDataToAutoSavedGameData().Ok());
  EXPECT_FALSE(DataManager::SavingFails());
  DataManager::SetSaveFailureListener(nullptr);
  Boot();
  EXPECT_EQ(DataManager::Id(), 10000500);
  EXPECT_TRUE(DataManager::GetEventContains(7));
}

// Two saves in a row with nothing new between them (closing the window) rotate once.
TEST_F(RepairTest, ASaveThatChangesNothingDoesNotRotateTheBackups) {
  ThreeSaves();
  ASSERT_TRUE(DataManager::SaveGameDataToAutoSavedGameData().Ok());
  ASSERT_TRUE(DataManager::SaveGameDataToAutoSavedGameData().Ok());
  EXPECT_EQ(Store().Load<int32_t>("ChatID", "AutoSavedGameData.bak2"), 10000300);
  EXPECT_EQ(Store().Load<int32_t>("ChatID", "AutoSavedGameData.bak3"), 10000200);
}

// The backups hold the whole save, its chat list with it.
TEST_F(RepairTest, TheBackupsHoldTheChatListOfTheirSave) {
  Boot();
  const std::vector<vantor::data::SavedChatData> chat(12, vantor::data::SavedChatData(10000150, false));
  DataManager::SetId(10000200);
  ASSERT_TRUE(DataManager::TryToSaveUserGameData(&chat).Ok());
  EXPECT_EQ(Store().Load<engine::RecordList>("ChatDataList", "AutoSavedGameData.bak1").rows.size(), chat.size());
}

// A position the loaded chapter lacks is written, but never rotated into the backups.
TEST_F(RepairTest, APositionThatNamesNoRecordIsNeverRotatedIntoTheBackups) {
  for (int num : {10000100, 10000200, 10000300, 10000400}) {
    ::ChatData record;
    record.num = num;
    Table::ChatData.Add(record);
  }
  ThreeSaves();
  engine::LogCapture log;
  for (int save = 0; save < 3; ++save) SaveAt(10000999);
  EXPECT_EQ(Store().Load<int32_t>("ChatID", kAuto), 10000999);
  EXPECT_EQ(Store().Load<int32_t>("ChatID", "AutoSavedGameData.bak1"), 10000400);
  EXPECT_EQ(Store().Load<int32_t>("ChatID", "AutoSavedGameData.bak3"), 10000200);
  EXPECT_TRUE(log.Contains("names no record"));
  using vantor::util::ChatPosition;
  EXPECT_EQ(vantor::util::CheckChatPosition(10000300), ChatPosition::Exists);
  EXPECT_EQ(vantor::util::CheckChatPosition(10000999), ChatPosition::Missing);
  EXPECT_EQ(vantor::util::CheckChatPosition(-5), ChatPosition::Missing);
  EXPECT_EQ(vantor::util::CheckChatPosition(990000100), ChatPosition::NotLoaded);
}

// Real files: a folder, a FIFO or a link to a device where the autosave should be is damage, and
// the newest backup takes its place (a folder, which a file cannot replace, is moved aside).
TEST_F(RepairTest, AnAutosaveThatIsNotARegularFileIsRestoredFromItsBackup) {
  struct Case {
    const char* name;
    void (*make)(const std::filesystem::path& path);
    bool movedAside;
  };
  const Case cases[] = {
      {"a folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }, true},
      {"a FIFO", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, false},
      {"a link to a device", [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path folder = content_ / "player";
    std::filesystem::remove_all(folder);
    engine::SaveStore::SetDefaultSettings({folder.string(), nullptr});
    ThreeSaves();
    std::filesystem::remove(folder / kAuto);
    c.make(folder / kAuto);
    engine::LogCapture quiet;
    Boot();
    EXPECT_EQ(DataManager::Id(), 10000400);
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / kAuto));
    EXPECT_EQ(std::filesystem::is_directory(folder / (std::string(kAuto) + ".damaged")), c.movedAside);
  }
}

}  // namespace
}  // namespace progresstest
