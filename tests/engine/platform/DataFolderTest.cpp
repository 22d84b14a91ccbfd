// The player's data folder and the device id kept in it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/platform/DataFolder.h"

namespace {

namespace fs = std::filesystem;

// Every test starts from an empty folder and with VELM_DATA_DIR unset, so neither the caller's
// environment nor an earlier test can decide which folder is resolved or which id is found.
class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run side by side apart. Tests within one process
    // share the name, so SetUp empties the folder before using it.
    root_ = fs::temp_directory_path() / ("velm-datafolder-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_);
    ::unsetenv("VELM_DATA_DIR");
  }
  void TearDown() override {
    ::unsetenv("VELM_DATA_DIR");
    fs::remove_all(root_);
  }
  fs::path root_;
};

TEST_F(DataFolderTest, CommandLineBeatsEnvironmentBeatsPlatformDefault) {
  const std::string cli = (root_ / "cli").string(), env = (root_ / "env").string(), def = (root_ / "def").string();
  EXPECT_EQ(engine::ResolveDataFolder("", def).Value(), def);
  ::setenv("VELM_DATA_DIR", env.c_str(), 1);
  EXPECT_EQ(engine::ResolveDataFolder("", def).Value(), env);
  // The variable is still set here, so the command line is shown to win over it as well as over
  // the default.
  EXPECT_EQ(engine::ResolveDataFolder(cli, def).Value(), cli);
  EXPECT_TRUE(fs::is_directory(cli)) << "the chosen folder is created";
}

TEST_F(DataFolderTest, AFolderThatCannotBeMadeIsAnError) {
  // A regular file where a parent folder is needed makes creating "sub" fail for root too, which
  // permission bits would not.
  std::ofstream(root_ / "file") << "x";
  auto folder = engine::ResolveDataFolder((root_ / "file" / "sub").string(), "");
  ASSERT_FALSE(folder);
  EXPECT_NE(folder.ErrorMessage().find("file"), std::string::npos) << folder.ErrorMessage();
}

TEST_F(DataFolderTest, TheDeviceIdPersistsAcrossRuns) {
  auto first = engine::LoadOrCreateDeviceId(root_.string());
  ASSERT_TRUE(first);
  EXPECT_GE(first.Value().size(), 16u);
  // The second call on the same folder stands in for the next run.
  EXPECT_EQ(engine::LoadOrCreateDeviceId(root_.string()).Value(), first.Value());

  const fs::path other = root_ / "other";
  fs::create_directories(other);
  EXPECT_NE(engine::LoadOrCreateDeviceId(other.string()).Value(), first.Value());
}

TEST_F(DataFolderTest, TheDeviceIdIsRandomAndReadableByItsOwnerOnly) {
  ::umask(022);
  auto id = engine::LoadOrCreateDeviceId(root_.string());
  ASSERT_TRUE(id);
  EXPECT_EQ(id.Value().size(), 32u);
  EXPECT_EQ(id.Value().find_first_not_of("0123456789abcdef"), std::string::npos);
  // Under the umask 022 set above, a file created with the common mode 0666 would end up 0644, so
  // 0600 shows that the mode was chosen on purpose.
  EXPECT_EQ(fs::status(root_ / "device-id").permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

// Whatever holds the file's name, the start goes on at once: a regular file with an id is
// kept (and made private), anything else gives a new id in a private regular file.
TEST_F(DataFolderTest, ANameThatIsNotARegularFileWithAnIdGivesANewIdWithoutWaiting) {
  const fs::path file = root_ / "device-id";
  const std::string kept = "0123456789abcdef0123456789abcdef";
  struct Case {
    std::string what;
    std::function<void()> make;
    bool keepsId;
  };
  const std::vector<Case> cases = {
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); }, false},
      {"a link to a device", [&] { fs::create_symlink("/dev/zero", file); }, false},
      {"a link to a file with an id", [&] {
         std::ofstream(root_ / "elsewhere") << kept << "\n";
         fs::create_symlink(root_ / "elsewhere", file);
       }, false},
      {"a damaged file", [&] { std::ofstream(file) << "short\n"; }, false},
      {"an id readable by all (written so before)", [&] {
         std::ofstream(file) << kept << "\n";
         fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
       }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All cases use the same name. This removes a link itself and not its target, and does nothing
    // in the first round, when no file is there.
    fs::remove(file);
    c.make();
    // A reader that waited on the FIFO would stay stuck: a writer that opens it late lets it go,
    // so the test ends either way and the time shows it.
    std::atomic<bool> done{false};
    // The wait is up to 150 x 10 ms = 1.5 s, beyond the 1000 ms allowed below, so a stuck reader
    // is released but still fails the test. O_NONBLOCK makes opening a FIFO without a reader fail
    // at once instead of blocking this thread.
    std::thread unblock([&] {
      for (int waited = 0; waited < 150 && !done; ++waited) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      const int fd = ::open(file.c_str(), O_WRONLY | O_NONBLOCK);
      if (fd >= 0) ::close(fd);
    });
    const auto start = std::chrono::steady_clock::now();
    auto id = engine::LoadOrCreateDeviceId(root_.string());
    const auto took = std::chrono::steady_clock::now() - start;
    done = true;
    // Joined before the first ASSERT: returning with the thread still joinable would end the whole
    // program.
    unblock.join();
    ASSERT_TRUE(id) << id.ErrorMessage();
    EXPECT_LT(took, std::chrono::milliseconds(1000));
    EXPECT_EQ(id.Value() == kept, c.keepsId);
    // symlink_status does not follow links, so a link left under the name fails even when its
    // target is a regular file.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    // Asking again must give the same id, which shows that a new one was stored and not just
    // returned.
    EXPECT_EQ(engine::LoadOrCreateDeviceId(root_.string()).Value(), id.Value());
  }
}

}  // namespace
