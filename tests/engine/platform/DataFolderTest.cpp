// The player's data folder and the device id kept in it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/platform/DataFolder.h"

namespace {

namespace fs = std::filesystem;

class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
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
  EXPECT_EQ(engine::ResolveDataFolder(cli, def).Value(), cli);
  EXPECT_TRUE(fs::is_directory(cli)) << "the chosen folder is created";
}

TEST_F(DataFolderTest, AFolderThatCannotBeMadeIsAnError) {
  std::ofstream(root_ / "file") << "x";
  auto folder = engine::ResolveDataFolder((root_ / "file" / "sub").string(), "");
  ASSERT_FALSE(folder);
  EXPECT_NE(folder.ErrorMessage().find("file"), std::string::npos) << folder.ErrorMessage();
}

TEST_F(DataFolderTest, TheDeviceIdPersistsAcrossRuns) {
  auto first = engine::LoadOrCreateDeviceId(root_.string());
  ASSERT_TRUE(first);
  EXPECT_GE(first.Value().size(), 16u);
  EXPECT_EQ(engine::LoadOrCreateDeviceId(root_.string()).Value(), first.Value());

  const fs::path other = root_ / "other";
  fs::create_directories(other);
  EXPECT_NE(engine::LoadOrCreateDeviceId(other.string()).Value(), first.Value());
}

}  // namespace
