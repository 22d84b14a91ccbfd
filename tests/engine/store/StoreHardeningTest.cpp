// Damaged, planted and unwritable files: every one is reported as damage or a failed write,
// none crashes, hangs, exhausts memory or loses a value in memory.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "StoreTestSupport.h"
#include "engine/core/FileRead.h"
#include "engine/core/Log.h"
#include "engine/store/AtomicFile.h"
#include "engine/store/MemoryFileSystem.h"
#include "engine/store/SaveStore.h"
#include "engine/store/StoreFormat.h"

namespace engine {
namespace {

StoreValues SampleValues() {
  StoreValues values;
  values.emplace("ChatID", int32_t{10000200});
  values.emplace("Flag", true);
  values.emplace("Name", std::string("bg_default_00"));
  values.emplace("List", std::vector<int32_t>{3, 8});
  return values;
}

// Builds balanced empty arrays, so Nested(2) gives [[]]. The text is valid JSON at any depth, and
// only the depth can be the reason for a refusal.
std::string Nested(int depth) {
  return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
}

TEST(StoreFormatHardening, NestingDeeperThanTheFormatNeedsIsDamageNotACrash) {
  struct Case {
    const char* name;
    std::string bytes;
    bool reads;
  };
  const std::string head = R"({"format": "velm-store", "version": 1, "values": {"k": {"type": "later-type", "value": )";
  // Three objects already enclose the value: the document, its values and the entry k. The very
  // deep cases would exhaust the stack of a parser that recursed once per bracket without a limit.
  // The last case puts brackets inside a string, where they open nothing.
  const Case cases[] = {
      {"a foreign value nested 20 deep", head + Nested(20) + "}}}", true},
      {"a foreign value nested 33 deep", head + Nested(33) + "}}}", false},
      {"a foreign value nested 100000 deep", head + Nested(100000) + "}}}", false},
      {"an unclosed array 200000 deep", head + std::string(200000, '['), false},
      {"brackets inside a text do not count", head + "\"" + std::string(1000, '[') + "\"}}}", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.reads) {
      EXPECT_NO_THROW(ParseStoreFile(c.bytes, "Deep.bytes"));
    } else {
      try {
        (void)ParseStoreFile(c.bytes, "Deep.bytes");
        ADD_FAILURE() << "accepted";
      } catch (const StoreError& e) {
        EXPECT_NE(std::string(e.what()).find("Deep.bytes"), std::string::npos) << e.what();
      }
    }
  }
}

// Every single-bit flip of a written file is refused, or (a flip in the checksum's own key, say)
// leaves every value as written: no flip is accepted with a value changed.
TEST(StoreFormatHardening, NoSingleBitFlipIsAcceptedWithAValueChanged) {
  const StoreValues values = SampleValues();
  const std::string file = SerializeStoreFile(values).Value();
  // The loop below leans on the checksum, because many flips give another valid value, such as a
  // different digit in a number. Without it those would be accepted.
  ASSERT_NE(file.find("\"checksum\": \"sha256:"), std::string::npos);
  int refused = 0;
  for (size_t byte = 0; byte < file.size(); ++byte) {
    for (int bit = 0; bit < 8; ++bit) {
      std::string flipped = file;
      flipped[byte] = static_cast<char>(flipped[byte] ^ (1 << bit));
      try {
        // A refusal raises inside the comparison and lands in the catch below; a flip that parses
        // must give exactly the original values.
        EXPECT_EQ(ParseStoreFile(flipped, "Flip.bytes"), values) << "byte " << byte << " bit " << bit;
      } catch (const StoreError&) {
        ++refused;
      }
    }
  }
  // More than nine tenths of the flips must be refused, so the test cannot succeed merely because
  // flips go unnoticed. For a file of 300 bytes that means more than 2160 of 2400.
  EXPECT_GT(refused, static_cast<int>(file.size() * 8 * 9 / 10));
}

TEST(StoreFormatHardening, TheChecksumIsCheckedWhenPresentAndFilesOfEarlierBuildsStillRead) {
  const std::string file = SerializeStoreFile(SampleValues()).Value();
  const size_t member = file.find(", \"checksum\"");
  ASSERT_NE(member, std::string::npos);
  // Cuts the file before its last member and closes the document again, which leaves valid JSON
  // without a checksum.
  const std::string earlier = file.substr(0, member) + "}\n";  // the form earlier builds wrote
  EXPECT_EQ(ParseStoreFile(earlier, "Old.bytes"), SampleValues());
  struct Case {
    const char* name;
    std::string bytes;
  };
  std::string renamedKey = file;
  // 8 is the length of the name with its quotes. Changing only the case of a letter keeps the JSON
  // valid, so nothing but the checksum can reveal it.
  renamedKey.replace(renamedKey.find("\"ChatID\""), 8, "\"ChatId\"");
  std::string retyped = file;
  // With no checksum this would parse, as an unknown type name is kept as a foreign value and the
  // list would quietly stop being loadable.
  retyped.replace(retyped.find("\"int-list\""), 10, "\"int-lisT\"");
  std::string moved = earlier;
  // Position 1 is just after the opening brace, so the checksum becomes the first member instead
  // of the last.
  moved.insert(1, "\"checksum\": \"sha256:" + std::string(64, '0') + "\", ");
  const Case cases[] = {
      {"a key renamed", renamedKey},
      {"a type name changed", retyped},
      {"a checksum that is not the last member", moved},
      {"a checksum cut short", file.substr(0, file.size() - 10) + "\"}\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_THROW(ParseStoreFile(c.bytes, "Tampered.bytes"), StoreError);
  }
}

TEST(StoreFileReads, ALargeFileIsRefusedBeforeAnythingIsRead) {
  storetest::TempFolder folder;
  const std::string path = folder.File("Huge.bytes");
  // Sparse: a terabyte of size costs no disk, and would abort a read that reserves its size.
  { std::ofstream(path) << ""; }
  // The cast comes before the shift because shifting a plain int by 40 bits is undefined.
  ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(1) << 40), 0);
  auto read = ReadRegularFile(path, kMaxStoreFileBytes);
  ASSERT_FALSE(read.Ok());
  EXPECT_NE(read.ErrorMessage().find("larger than"), std::string::npos) << read.ErrorMessage();
  PosixFileSystem disk;
  // ReadFile takes no limit from the caller, so it has to apply one of its own.
  EXPECT_FALSE(disk.ReadFile(path).Ok());
  // The limit belongs to the call: the same file is checked here against one mebibyte.
  auto small = ReadRegularFile(path, 1u << 20);
  EXPECT_FALSE(small.Ok());
}

// A folder, a FIFO and a link to a device under a save file's name exist, cannot be read, and
// count as damaged files (never as a missing one, which would start a new game silently).
TEST(StoreFileReads, EntriesThatAreNotRegularFilesCountAsDamagedAndNeverHang) {
  struct Case {
    const char* name;
    void (*make)(const std::string& path);
  };
  // Each entry breaks a plain open and read in its own way. Opening a FIFO for reading waits for a
  // writer, and /dev/zero never reaches an end, so the kind of entry has to be settled before
  // reading.
  const Case cases[] = {
      {"a folder", [](const std::string& path) { std::filesystem::create_directory(path); }},
      {"a FIFO", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
      {"a link to a device", [](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); }},
      {"a dangling link", [](const std::string& path) { std::filesystem::create_symlink("nowhere", path); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    storetest::TempFolder folder;
    c.make(folder.File("Auto.bytes"));
    LogCapture quiet;
    SaveStore store({folder.Path(), nullptr});
    // For the dangling link, a check that follows links would answer that nothing is there. The
    // store has to count the entry itself.
    EXPECT_TRUE(store.FileExists("Auto.bytes"));
    EXPECT_THROW(store.KeyExists("ChatID", "Auto.bytes"), StoreError);
  }
}

TEST(StoreFileAccess, ContentIsReadableByAllAndPlayerDataStaysPrivate) {
  storetest::TempFolder folder;
  // A file created with mode 0644 under this mask would end up as 0600, so the shared mode must be
  // set explicitly after creation. The mask belongs to the whole process, which is why the
  // previous one is kept and put back.
  const mode_t previous = ::umask(077);  // a strict umask must not hide the content
  PosixFileSystem disk;
  ASSERT_TRUE(ReplaceFileAtomically(disk, folder.Path(), "Table.bytes", "t", FileAccess::Shared).Ok());
  // No access is named here, so this checks that the default is the private mode.
  ASSERT_TRUE(ReplaceFileAtomically(disk, folder.Path(), "Save.bytes", "s").Ok());
  ::umask(previous);
  struct stat info {};
  ASSERT_EQ(::stat(folder.File("Table.bytes").c_str(), &info), 0);
  // The mask drops the file type bits that st_mode also carries and leaves the permissions alone.
  EXPECT_EQ(info.st_mode & 0777, 0644u);
  ASSERT_EQ(::stat(folder.File("Save.bytes").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(SaveStoreWrites, AReadOnlyFolderKeepsEveryChangeInMemoryUntilAWriteSucceeds) {
  auto disk = std::make_shared<MemoryFileSystem>();
  SaveStore store({"saves", disk});
  ASSERT_TRUE(store.Save("A", int32_t{1}, "Auto.bytes").Ok());
  disk->SetReadOnly(true);
  LogCapture log;
  EXPECT_FALSE(store.Save("A", int32_t{2}, "Auto.bytes").Ok());
  // The call reports failure, yet the key is gone from memory, as KeyExists shows below. A failed
  // status means not on the disk, not that the change was undone.
  EXPECT_FALSE(store.DeleteKey("A", "Auto.bytes").Ok());
  EXPECT_FALSE(store.Save("B", int32_t{3}, "Auto.bytes").Ok());
  EXPECT_TRUE(log.Contains("Read-only file system"));
  EXPECT_FALSE(store.KeyExists("A", "Auto.bytes"));
  EXPECT_EQ(store.Load<int32_t>("B", "Auto.bytes"), 3);
  EXPECT_EQ(SaveStore({"saves", disk}).Load<int32_t>("A", "Auto.bytes"), 1);  // the disk as it was
  disk->SetReadOnly(false);
  // Flush needs no new change to write. The three failed calls reach the disk as their end result:
  // A removed and B set to 3.
  ASSERT_TRUE(store.Flush().Ok());
  SaveStore reopened({"saves", disk});
  EXPECT_FALSE(reopened.KeyExists("A", "Auto.bytes"));
  EXPECT_EQ(reopened.Load<int32_t>("B", "Auto.bytes"), 3);
}

TEST(SaveStoreWrites, StagedChangesReachTheDiskInOneWriteAndEqualSavesInNone) {
  auto disk = std::make_shared<MemoryFileSystem>();
  SaveStore store({"saves", disk});
  ASSERT_TRUE(store.Save("Keep", int32_t{1}, "Auto.bytes").Ok());
  // Counted after the first save, so the numbers below measure only what follows it.
  const uint64_t before = disk->MutatingOperations();
  ASSERT_TRUE(store.Save("Keep", int32_t{1}, "Auto.bytes").Ok());
  EXPECT_EQ(disk->MutatingOperations(), before);
  std::vector<std::string> events;
  for (int i = 0; i < 300; ++i) {
    // Staging changes memory only, so 300 calls leave the operation count where it was until
    // Flush.
    ASSERT_TRUE(store.Stage("Auto.bytes", {{"EventsData_" + std::to_string(i), int32_t{i}}}).Ok());
    events.push_back("EventsData_" + std::to_string(i));
  }
  EXPECT_EQ(disk->MutatingOperations(), before);
  EXPECT_TRUE(store.HasPendingWrites("Auto.bytes"));
  ASSERT_TRUE(store.Flush().Ok());
  const uint64_t oneReplacement = disk->MutatingOperations() - before;
  EXPECT_LE(oneReplacement, 5u);  // remove leftover, write, sync, rename, sync the folder
  ASSERT_TRUE(store.DeleteKeys("Auto.bytes", events).Ok());
  // Deleting 300 keys costs one more replacement, the same as the flush. At five operations each
  // that makes 10 in total, where a write per key would take 1500 for the deletions alone.
  EXPECT_EQ(disk->MutatingOperations() - before, 2 * oneReplacement);
  EXPECT_EQ(SaveStore({"saves", disk}).GetKeys("Auto.bytes"), (std::vector<std::string>{"Keep"}));
}

}  // namespace
}  // namespace engine
