// The writer thread: tasks and writes in the order handed over, newer bytes folded only up to
// the last task, failures reported by name; the preferences' handed-over saves.
#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/BackgroundWriter.h"
#include "engine/store/MemoryFileSystem.h"
#include "engine/store/PreferencesStore.h"

namespace engine {
namespace {

std::shared_ptr<MemoryFileSystem> ThreadedDisk() {
  auto disk = std::make_shared<MemoryFileSystem>();
  disk->SetUsableFromAnyThread(true);
  EXPECT_TRUE(disk->CreateFolder("p").Ok());
  return disk;
}

std::string Read(MemoryFileSystem& disk, const std::string& path) {
  auto bytes = disk.ReadFile(path);
  return bytes ? bytes.Value() : "(" + bytes.ErrorMessage() + ")";
}

TEST(BackgroundWriter, TasksKeepTheirPlaceAndNewerBytesAreFoldedOnlyBackToTheLastTask) {
  auto disk = ThreadedDisk();
  BackgroundWriter writer(disk, "p");
  // Held until everything is queued, so the order is the queue's and not the thread's pace.
  std::promise<void> release;
  auto held = [gate = release.get_future().share()] {
    gate.wait();
    return Status{};
  };
  writer.Run("gate", held);
  std::string seenByTask, seenAtEnd;
  writer.Write("a", "1");
  writer.Run("reader", [&] {
    seenByTask = Read(*disk, "p/a");
    return Status{};
  });
  writer.Write("a", "2");
  writer.Write("b", "x");
  writer.Write("a", "3");  // folds "2": no task after it
  writer.Run("last", [&] {
    seenAtEnd = Read(*disk, "p/a") + Read(*disk, "p/b");
    return Status{};
  });
  writer.Run("failing", [] { return Status(Error{"no room"}); });
  release.set_value();
  writer.Finish();
  EXPECT_EQ(seenByTask, "1");
  EXPECT_EQ(seenAtEnd, "3x");
  auto failures = writer.TakeFailures();
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].first, "failing");
  EXPECT_EQ(failures[0].second.ErrorMessage(), "no room");

  // A task after a failed write of a file knows of it (a rotation then copies nothing).
  LogCapture quiet;
  disk->SetReadOnly(true);
  writer.Write("c", "1");
  bool failedSeen = false;
  writer.Run("check", [&] {
    failedSeen = writer.LastWriteFailed("c") && !writer.LastWriteFailed("a");
    return Status{};
  });
  writer.Finish();
  EXPECT_TRUE(failedSeen);
}

TEST(BackgroundWriter, APreferencesSaveHandedOverIsWrittenWithBackupsAndAFailureLeavesItPending) {
  auto disk = ThreadedDisk();
  auto writer = std::make_shared<BackgroundWriter>(disk, "p");
  {
    PreferencesStore prefs("p", disk);
    prefs.SetInt("n", 1);
    ASSERT_TRUE(prefs.SaveLater(writer).Ok());
    EXPECT_FALSE(prefs.HasPendingChanges());
    writer->Finish();
    EXPECT_EQ(PreferencesStore("p", disk).GetInt("n"), 1);
    EXPECT_TRUE(disk->Exists("p/Preferences.bak1"));

    LogCapture quiet;
    disk->SetReadOnly(true);
    prefs.SetInt("n", 2);
    ASSERT_TRUE(prefs.SaveLater(writer).Ok());
    writer->Finish();
    EXPECT_TRUE(prefs.HasPendingChanges());
    EXPECT_EQ(writer->TakeFailures().size(), 1u);
    disk->SetReadOnly(false);
  }  // the destructor saves what is pending
  EXPECT_EQ(PreferencesStore("p", disk).GetInt("n"), 2);
}

}  // namespace
}  // namespace engine
