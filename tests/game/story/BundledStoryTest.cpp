// Autoplay of the bundled story (the build's data folder) along several choice paths: every
// path stops where it should (an ending or the last record), never stalls. Skipped when the
// build has no story tables.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>

#include "engine/frame/Clock.h"
#include "engine/frame/Engine.h"
#include "engine/platform/null/NullPlatform.h"
#include "engine/resource/ContentFolder.h"
#include "engine/store/MemoryFileSystem.h"
#include "engine/store/PreferencesStore.h"
#include "engine/store/SaveStore.h"
#include "game/config/GameSetting.h"
#include "game/progress/DataManager.h"
#include "game/story/Autoplay.h"
#include "game/tables/DataBaseManager.h"
#include "game/tables/Table.h"

namespace {

using vantor::ui::AutoplayOptions;
using vantor::util::DataManager;

class BundledStoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(std::filesystem::path(VELM_TEST_DATA_DIR) / "StreamingAssets" / "ChatData1.bytes"))
      GTEST_SKIP() << "the build has no bundled story tables";
    previousContent_ = engine::ContentFolder();
    engine::SetContentFolder(VELM_TEST_DATA_DIR);
    CoreSystem::GameSetting::Reload();
  }
  void TearDown() override {
    if (previousContent_.empty()) return;
    DataManager::UseOptionSettings(nullptr, nullptr);
    engine::SaveStore::SetDefaultSettings({});
    Table::ClearAll();
    DataBaseManager::ResetIns();
    engine::SetContentFolder(previousContent_);
    CoreSystem::GameSetting::Reload();
  }

  // A fresh player each run.
  int Play(const AutoplayOptions& options, std::string& transcript) {
    auto disk = std::make_shared<engine::MemoryFileSystem>();
    engine::SaveStore::SetDefaultSettings({"player", disk});
    engine::PreferencesStore prefs("player", disk);
    DataManager::UseOptionSettings(nullptr, nullptr);
    DataManager::SetDeviceLanguage("en");
    Table::ClearAll();
    DataBaseManager::ResetIns();
    std::ostringstream out;
    int status = 0;
    {
      engine::Engine engine(std::make_unique<engine::NullPlatform>(), std::make_unique<engine::ManualClock>());
      status = vantor::ui::RunAutoplay(engine, options, out);
      DataBaseManager::ResetIns();
    }
    DataManager::UseOptionSettings(nullptr, nullptr);
    transcript = out.str();
    return status;
  }

  std::string previousContent_;
};

TEST_F(BundledStoryTest, ChoicePathsReachTheirEndings) {
  struct Path {
    const char* name;
    AutoplayOptions options;
  };
  std::vector<Path> paths;
  paths.push_back({"first affordable", {}});
  for (uint32_t seed : {1u, 2u, 3u}) {
    AutoplayOptions random;
    random.randomSeed = seed;
    paths.push_back({"random", random});
  }
  for (Path& path : paths) {
    path.options.lang = "ENG";
    path.options.speed = 4;
    path.options.maxRecords = 20000;
    path.options.maxFrames = 5000000;
    std::string transcript;
    const int status = Play(path.options, transcript);
    EXPECT_EQ(status, vantor::ui::kAutoplayEnded) << path.name << "\n" << transcript;
    EXPECT_NE(transcript.find("= "), std::string::npos) << path.name << ": no ending, dream or death\n" << transcript;
  }
}

}  // namespace
