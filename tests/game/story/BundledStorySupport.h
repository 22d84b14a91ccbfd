#pragma once
// The bundled story (the build's data folder) played by autoplay on a simulated disk, one run
// of the game at a time: every run opens the save store and the preferences afresh, as a new
// start of the app does, and saves its preferences at the end, as quitting does. Also a reader
// of the story's chat sources, so the tests can name the records a path passes through.
// Skipped when the build has no story tables.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/frame/Clock.h"
#include "engine/frame/Engine.h"
#include "engine/platform/null/NullPlatform.h"
#include "engine/resource/ContentFolder.h"
#include "engine/store/MemoryFileSystem.h"
#include "engine/store/PreferencesStore.h"
#include "engine/store/SaveStore.h"
#include "game/config/GameSetting.h"
#include "game/progress/DataManager.h"
#include "game/startup/Autoplay.h"
#include "game/tables/DataBaseManager.h"
#include "game/tables/Table.h"

namespace bundledstory {

using vantor::ui::AutoplayOptions;
using vantor::util::DataManager;

// The player's data folder on the simulated disk.
inline constexpr const char* kPlayerFolder = "player";

// The chat records of chapter n in the story sources (content/tables/ChatData{n}.tsv): number
// to record type, in number order.
inline std::map<int, int> ChapterRecordTypes(int chapter) {
  const std::filesystem::path file = std::filesystem::path(VELM_SOURCE_DIR) / "content" / "tables" /
                                     ("ChatData" + std::to_string(chapter) + ".tsv");
  std::ifstream in(file);
  EXPECT_TRUE(in) << "cannot read " << file;
  std::map<int, int> types;
  std::string line;
  int numColumn = -1;
  int typeColumn = -1;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> cells;
    std::stringstream row(line);
    for (std::string cell; std::getline(row, cell, '\t');) cells.push_back(cell);
    if (numColumn < 0) {  // the header
      for (size_t i = 0; i < cells.size(); ++i) {
        if (cells[i] == "num") numColumn = static_cast<int>(i);
        if (cells[i] == "type") typeColumn = static_cast<int>(i);
      }
      EXPECT_TRUE(numColumn >= 0 && typeColumn >= 0) << file << ": no num or type column";
      if (numColumn < 0 || typeColumn < 0) return types;
      continue;
    }
    const auto need = static_cast<size_t>(std::max(numColumn, typeColumn));
    if (cells.size() <= need) continue;
    types.emplace(std::stoi(cells[static_cast<size_t>(numColumn)]), std::stoi(cells[static_cast<size_t>(typeColumn)]));
  }
  return types;
}

class BundledStoryFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(std::filesystem::path(VELM_TEST_DATA_DIR) / "StreamingAssets" / "ChatData1.bytes"))
      GTEST_SKIP() << "the build has no bundled story tables";
    previousContent_ = engine::ContentFolder();
    engine::SetContentFolder(VELM_TEST_DATA_DIR);
    CoreSystem::GameSetting::Reload();
    NewPlayer();
  }

  void TearDown() override {
    if (previousContent_.empty()) return;
    DataManager::UseOptionSettings(nullptr, nullptr);
    prefs_.reset();
    engine::SaveStore::SetDefaultSettings({});
    Table::ClearAll();
    DataBaseManager::ResetIns();
    engine::SetContentFolder(previousContent_);
    CoreSystem::GameSetting::Reload();
  }

  // A player who has never played: an empty disk.
  void NewPlayer() {
    DataManager::UseOptionSettings(nullptr, nullptr);
    prefs_.reset();
    disk_ = std::make_shared<engine::MemoryFileSystem>();
  }

  // One run of the game on the player's disk. The progress state stays as the run left it
  // (DataManager is process-wide) and the preferences stay open until the next run, so the
  // caller can read both. The chapter background the game gives the saved position is kept in
  // background_, and that of each of `backgroundsOf` in backgroundsAt_ (the game knows the
  // backgrounds of the chapters loaded in the run). The warnings and errors logged during the
  // run are kept in problems_.
  int Play(const AutoplayOptions& options, std::string& transcript, const std::vector<int>& backgroundsOf = {}) {
    DataManager::UseOptionSettings(nullptr, nullptr);
    prefs_.reset();
    engine::SaveStore::SetDefaultSettings({kPlayerFolder, disk_});
    prefs_ = std::make_unique<engine::PreferencesStore>(kPlayerFolder, disk_);
    DataManager::SetDeviceLanguage("en");
    Table::ClearAll();
    DataBaseManager::ResetIns();
    std::ostringstream out;
    int status = 0;
    engine::LogCapture log;
    {
      engine::Engine engine(std::make_unique<engine::NullPlatform>(), std::make_unique<engine::ManualClock>());
      status = vantor::ui::RunAutoplay(engine, options, out);
      background_ = DataBaseManager::Ins().GetBgImage(DataManager::Id());
      backgroundsAt_.clear();
      for (int id : backgroundsOf) backgroundsAt_[id] = DataBaseManager::Ins().GetBgImage(id);
      DataBaseManager::ResetIns();
    }
    (void)prefs_->Save();  // what quitting the app does
    transcript = out.str();
    problems_.clear();
    std::stringstream lines(log.Text());
    for (std::string line; std::getline(lines, line);)
      if (line.rfind("warning: ", 0) == 0 || line.rfind("error: ", 0) == 0) problems_ += line + "\n";
    return status;
  }

  std::shared_ptr<engine::MemoryFileSystem> disk_;
  std::unique_ptr<engine::PreferencesStore> prefs_;
  std::string background_;
  std::map<int, std::string> backgroundsAt_;
  std::string problems_;
  std::string previousContent_;
};

}  // namespace bundledstory
