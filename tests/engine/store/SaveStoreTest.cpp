/*
 * Checks SaveStore, which keeps typed values by key in several files of one folder. The
 * parameterized tests run once on the machine's file system and once on MemoryFileSystem; the
 * single tests after them cover a full disk, leftover temporary files and the default settings. A
 * second store built on the same folder and disk shows what really reached the files, because a
 * store goes on answering from memory after a failed write. Absence and damage are kept apart
 * throughout: a missing key or file can be covered by a default, while a damaged file raises on
 * keyed reads and refuses keyed writes.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "StoreTestSupport.h"
#include "engine/core/Log.h"
#include "engine/store/MemoryFileSystem.h"
#include "engine/store/SaveStore.h"

namespace engine {
namespace {

// The same behaviour on the machine's file system and on the simulated disk.
class SaveStoreTest : public ::testing::TestWithParam<bool> {
 protected:
  // The parameter picks the disk: true gives the simulated one, false a temporary folder with a
  // null file system, which selects the machine's own. folder_ is a member declared before
  // settings_, so its path exists by the time this body runs.
  SaveStoreTest() {
    if (GetParam()) {
      memory_ = std::make_shared<MemoryFileSystem>();
      settings_ = {"saves", memory_};
    } else {
      settings_ = {folder_.Path(), nullptr};
    }
  }
  SaveStore MakeStore() { return SaveStore(settings_); }
  // Writes through a store of its own, so the test's store meets the bytes on the disk and has no
  // earlier state for that file. SaveRaw does not check the format, which is what lets damaged
  // content through.
  void PutBytes(const std::string& name, const std::string& bytes) {
    SaveStore store = MakeStore();
    ASSERT_TRUE(store.SaveRaw(bytes, name).Ok());
  }

  storetest::TempFolder folder_;
  std::shared_ptr<MemoryFileSystem> memory_;
  SaveStoreSettings settings_;
};

INSTANTIATE_TEST_SUITE_P(Disks, SaveStoreTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "Memory" : "Posix"; });

TEST_P(SaveStoreTest, ValuesSurviveANewStoreAndDefaultsCoverMissingKeysAndFiles) {
  {
    SaveStore store = MakeStore();
    ASSERT_TRUE(store.Save("ChatID", int32_t{20000100}, "Auto.bytes").Ok());
    ASSERT_TRUE(store.Save("Name", "bg_default_00", "Auto.bytes").Ok());
    ASSERT_TRUE(store.Save("Flag", true, "Other.bytes").Ok());
    // Adds to the two keys already in the file instead of replacing them, as the four names from
    // GetKeys show below.
    ASSERT_TRUE(store.SaveMany("Auto.bytes", {{"Speed", 1.5f}, {"List", std::vector<int32_t>{4, 5}}}).Ok());
  }
  SaveStore store = MakeStore();
  EXPECT_EQ(store.Load<int32_t>("ChatID", "Auto.bytes"), 20000100);
  EXPECT_EQ(store.Load<std::string>("Name", "Auto.bytes"), "bg_default_00");
  EXPECT_EQ(store.Load<float>("Speed", "Auto.bytes", 0.0f), 1.5f);
  EXPECT_EQ(store.Load<std::vector<int32_t>>("List", "Auto.bytes"), (std::vector<int32_t>{4, 5}));
  EXPECT_TRUE(store.Load<bool>("Flag", "Other.bytes"));
  // The defaults differ, 7 for a missing key and 8 for a missing file, so each result can be
  // traced to its own call.
  EXPECT_EQ(store.Load<int32_t>("Missing", "Auto.bytes", 7), 7);
  EXPECT_EQ(store.Load<int32_t>("ChatID", "Nowhere.bytes", 8), 8);
  // The names come back sorted, not in the order they were saved, which was ChatID, Name, Speed,
  // List.
  EXPECT_EQ(store.GetKeys("Auto.bytes"), (std::vector<std::string>{"ChatID", "List", "Name", "Speed"}));
  EXPECT_TRUE(store.GetKeys("Nowhere.bytes").empty());
  EXPECT_FALSE(store.KeyExists("ChatID", "Nowhere.bytes"));
}

TEST_P(SaveStoreTest, LoadWithoutDefaultAndWrongTypesRaise) {
  SaveStore store = MakeStore();
  ASSERT_TRUE(store.Save("ChatID", int32_t{1}, "Auto.bytes").Ok());
  EXPECT_THROW(store.Load<int32_t>("Missing", "Auto.bytes"), StoreError);
  EXPECT_THROW(store.Load<int32_t>("ChatID", "Nowhere.bytes"), StoreError);
  // A default stands in for a missing value only; a value of another type raises even when one is
  // given. The exception is caught by hand because its text is checked too.
  try {
    store.Load<bool>("ChatID", "Auto.bytes", false);
    ADD_FAILURE() << "a wrong type read as a value";
  } catch (const StoreError& e) {
    EXPECT_STREQ(e.what(), "key \"ChatID\" in Auto.bytes holds a int, not a bool");
  }
}

TEST_P(SaveStoreTest, EveryReadOfADamagedFileRaisesAndWritesLeaveItAlone) {
  PutBytes("Auto.bytes", R"({"format": "velm-store", "values": {"ChatID": {"type": "int", "val)");
  SaveStore store = MakeStore();
  EXPECT_TRUE(store.FileExists("Auto.bytes"));
  EXPECT_THROW(store.KeyExists("ChatID", "Auto.bytes"), StoreError);
  EXPECT_THROW(store.GetKeys("Auto.bytes"), StoreError);
  EXPECT_THROW(store.Load<int32_t>("ChatID", "Auto.bytes", 0), StoreError);
  LogCapture log;
  // A keyed write has to keep the file's other values, and here they cannot be read, so it fails
  // instead of starting from an empty set.
  EXPECT_FALSE(store.Save("ChatID", int32_t{5}, "Auto.bytes").Ok());
  EXPECT_FALSE(store.DeleteKey("ChatID", "Auto.bytes").Ok());
  EXPECT_TRUE(log.Contains("damaged"));
  // Still raising proves that the bytes were left alone. Had the failed Save replaced the file,
  // the key would now be found.
  EXPECT_THROW(store.KeyExists("ChatID", "Auto.bytes"), StoreError);
  // A whole-file replacement repairs it.
  ASSERT_TRUE(store.SaveRaw(R"({"format": "velm-store", "values": {}})", "Auto.bytes").Ok());
  EXPECT_FALSE(store.KeyExists("ChatID", "Auto.bytes"));
}

TEST_P(SaveStoreTest, AValueOfAnotherBuildsTypeSurvivesWritesOfOtherKeys) {
  // No value type here is called int-matrix, so the store can carry the value but cannot load it.
  // KeyExists still counts it as present.
  PutBytes("Auto.bytes", R"({"format": "velm-store", "values": {"later": {"type": "int-matrix", "value": [[1]]}}})");
  SaveStore store = MakeStore();
  EXPECT_TRUE(store.KeyExists("later", "Auto.bytes"));
  EXPECT_THROW(store.Load<int32_t>("later", "Auto.bytes"), StoreError);
  ASSERT_TRUE(store.Save("ChatID", int32_t{4}, "Auto.bytes").Ok());
  SaveStore again = MakeStore();
  EXPECT_EQ(again.Load<int32_t>("ChatID", "Auto.bytes"), 4);
  // The raw text is searched because no typed load can read this value. It is written back without
  // the spaces of the input, hence the compact form.
  EXPECT_NE(again.LoadRawBytes("Auto.bytes").Value().find(R"({"type":"int-matrix","value":[[1]]})"), std::string::npos);
}

TEST_P(SaveStoreTest, FileOperations) {
  SaveStore store = MakeStore();
  ASSERT_TRUE(store.Save("A", int32_t{1}, "One.bytes").Ok());
  ASSERT_TRUE(store.CopyFile("One.bytes", "One.bak1").Ok());
  ASSERT_TRUE(store.Save("A", int32_t{2}, "One.bytes").Ok());
  EXPECT_EQ(store.Load<int32_t>("A", "One.bak1"), 1);  // a copy, not a second name
  ASSERT_TRUE(store.RenameFile("One.bak1", "Two.bytes").Ok());
  EXPECT_FALSE(store.FileExists("One.bak1"));
  EXPECT_EQ(store.Load<int32_t>("A", "Two.bytes"), 1);
  // One.bytes held 2 until now, so reading 1 afterwards shows that both the file and whatever the
  // store remembered of it were replaced.
  ASSERT_TRUE(store.RenameFile("Two.bytes", "One.bytes").Ok());  // over an existing file
  EXPECT_EQ(store.Load<int32_t>("A", "One.bytes"), 1);
  // A missing source is not an error: the copy reports success and creates nothing.
  ASSERT_TRUE(store.CopyFile("Missing.bytes", "Three.bytes").Ok());
  EXPECT_FALSE(store.FileExists("Three.bytes"));
  ASSERT_TRUE(store.DeleteKey("A", "One.bytes").Ok());
  EXPECT_FALSE(store.KeyExists("A", "One.bytes"));
  ASSERT_TRUE(store.DeleteFile("One.bytes").Ok());
  EXPECT_FALSE(store.FileExists("One.bytes"));
  EXPECT_FALSE(store.LoadRawBytes("One.bytes").Ok());
  ASSERT_TRUE(store.SaveRaw("raw bytes", "Raw.bytes").Ok());
  EXPECT_EQ(store.LoadRawBytes("Raw.bytes").Value(), "raw bytes");
  EXPECT_THROW(store.KeyExists("x", "Raw.bytes"), StoreError);
}

TEST_P(SaveStoreTest, RefusesNamesThatAreNotBareFileNames) {
  SaveStore store = MakeStore();
  LogCapture log;
  // Covers an empty name, a climb out of the folder, a subfolder, a leading dot, the store's own
  // temporary name pattern and a backslash. FileExists answers false for these names, while
  // KeyExists raises.
  for (const char* name : {"", "../escape.bytes", "sub/file.bytes", ".hidden", ".~Auto.bytes.tmp", "back\\slash"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(store.Save("A", int32_t{1}, name).Ok());
    EXPECT_FALSE(store.SaveRaw("x", name).Ok());
    EXPECT_FALSE(store.RenameFile("Auto.bytes", name).Ok());
    EXPECT_FALSE(store.FileExists(name));
    EXPECT_THROW(store.KeyExists("A", name), StoreError);
  }
  EXPECT_TRUE(log.Contains("not a bare file name"));
}

// The change that could not be written stays in memory (reads answer it, nothing is lost) and
// reaches the disk with the next write that succeeds.
TEST(SaveStoreFullDisk, AFailedWriteIsReportedKeepsTheOldFileAndTheNextSaveRepairs) {
  auto disk = std::make_shared<MemoryFileSystem>();
  SaveStore store({"saves", disk});
  ASSERT_TRUE(store.Save("ChatID", int32_t{1}, "Auto.bytes").Ok());
  disk->FailWriteNumber(1);
  LogCapture log;
  const Status failed = store.Save("ChatID", int32_t{2}, "Auto.bytes");
  ASSERT_FALSE(failed.Ok());
  EXPECT_NE(failed.ErrorMessage().find("No space left"), std::string::npos);
  EXPECT_TRUE(log.Contains("No space left"));
  EXPECT_EQ(store.Load<int32_t>("ChatID", "Auto.bytes"), 2);
  EXPECT_TRUE(store.HasPendingWrites("Auto.bytes"));
  // A second store sees only the disk, where the old value 1 is intact although the first store
  // already answers 2.
  EXPECT_EQ(SaveStore({"saves", disk}).Load<int32_t>("ChatID", "Auto.bytes"), 1);
  // Saving another key writes the whole file, so the pending ChatID of 2 goes out together with
  // Route.
  ASSERT_TRUE(store.Save("Route", int32_t{3}, "Auto.bytes").Ok());
  SaveStore reopened({"saves", disk});
  EXPECT_EQ(reopened.Load<int32_t>("ChatID", "Auto.bytes"), 2);
  EXPECT_EQ(reopened.Load<int32_t>("Route", "Auto.bytes"), 3);
  EXPECT_FALSE(store.HasPendingWrites());
  EXPECT_EQ(disk->ListFolder("saves").Value(), (std::vector<std::string>{"Auto.bytes"}));
}

TEST(SaveStoreCrash, LeftoverTemporaryFilesAreRemovedWhenTheStoreOpens) {
  storetest::TempFolder folder;
  // Imitates a write cut off before its rename. The stream is a temporary that closes at the end
  // of the statement, so the bytes are in the file before the store opens.
  std::ofstream(folder.File(".~Auto.bytes.tmp")) << "{\"format\": \"velm-st";
  SaveStore store({folder.Path(), nullptr});
  EXPECT_FALSE(std::filesystem::exists(folder.File(".~Auto.bytes.tmp")));
}

TEST(SaveStoreDefaults, DefaultSettingsAreWhatTheAppSet) {
  auto disk = std::make_shared<MemoryFileSystem>();
  SaveStore::SetDefaultSettings({"player", disk});
  EXPECT_EQ(SaveStore::DefaultSettings().folder, "player");
  EXPECT_EQ(SaveStore::DefaultSettings().files, disk);
  // The default settings are shared by the whole process, so they are put back; otherwise later
  // tests would inherit this folder and disk.
  SaveStore::SetDefaultSettings({});
}

}  // namespace
}  // namespace engine
