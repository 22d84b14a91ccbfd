/*
 * Sets up and takes down the process-wide state that the progress code reads through static calls,
 * so that tests do not see each other's data. The constructor fills the tables before the settings
 * are read from them, and sets the clock and the store settings before Restart makes the stores.
 * Tests then work through DataManager, look at the disk through Store(), prefs_ or disk_, and call
 * Restart or Boot to see what was kept. The destructor detaches the fixture's objects before they
 * are destroyed.
 */
#pragma once
// A fresh player for each progress test: the stores on a simulated disk, a small character and
// route table, the settings the progress reads, a fixed wall clock, an empty content folder (no
// build flags) and a notification queue. Restart() makes everything a new process would make,
// on the same disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>

#include "engine/resource/ContentFolder.h"
#include "engine/store/MemoryFileSystem.h"
#include "engine/store/PreferencesStore.h"
#include "engine/store/SaveStore.h"
#include "game/config/GameSetting.h"
#include "game/config/Setting.h"
#include "game/progress/ChatPosition.h"
#include "game/progress/DataManager.h"
#include "game/progress/ProgressEvents.h"
#include "game/progress/WallClock.h"
#include "game/tables/Table.h"
#include "game/ui/notifications/NotificationUtility.h"

namespace progresstest {

inline constexpr int kCharacterRows = 4;
inline constexpr int kTicketDefault = 20;
inline constexpr float kInterstitialGap = 180.0f;
inline constexpr float kDefaultGameSpeed = 1.5f;
inline constexpr const char* kFolder = "player";

// A row has a field for each value type; the callers below pass 0 for the one that the key does
// not use.
inline ::SettingValue SettingRow(int num, const char* key, int intValue, float floatValue) {
  ::SettingValue row;
  row.num = num;
  row.key = key;
  row.intValue = intValue;
  row.floatValue = floatValue;
  return row;
}

class ProgressTest : public ::testing::Test {
 protected:
  using DataManager = vantor::util::DataManager;

  ProgressTest() {
    std::random_device random;
    // The random suffix keeps test processes that run at the same time out of each other's content
    // folder.
    content_ = std::filesystem::temp_directory_path() / ("velm-progress-" + std::to_string(random()));
    std::filesystem::create_directories(content_);
    previousContent_ = engine::ContentFolder();
    engine::SetContentFolder(content_.string());
    CoreSystem::GameSetting::Reload();

    Table::ClearAll();
    for (int i = 0; i < kCharacterRows; ++i) {
      ::Character row;
      // The numbers run from 100 to 103, while the tests address characters by list index 0 to 3.
      row.num = 100 + i;
      Table::Character.Add(row);
    }
    // Chapter 2 gets two routes, so a test can unlock one of them and leave the other locked.
    for (auto [num, chapter] : {std::pair{4000, 1}, std::pair{4001, 2}, std::pair{4002, 2}}) {
      ::Route row;
      row.num = num;
      row.chapter = chapter;
      Table::Route.Add(row);
    }
    Table::SettingValue.Add(SettingRow(1, "USER_TICKET_DEFAULT_AMOUNT", kTicketDefault, 0));
    Table::SettingValue.Add(SettingRow(2, "INTERSTITIAL_AD_COOL_SEC_TIME_MAX", 0, kInterstitialGap));
    // The leading space is part of the key.
    Table::SettingValue.Add(SettingRow(3, " DEFAULT_GAME_SPEED", 0, kDefaultGameSpeed));
    // EXPECT and not ASSERT, because a fatal assertion returns from the function and cannot be
    // used in a constructor.
    EXPECT_TRUE(setting_.Init().Ok());

    clock_ = std::make_shared<vantor::util::FixedWallClock>(vantor::util::LocalTime(2026, 3, 5, 10, 0, 0),
                                                             std::chrono::hours{9});
    vantor::util::WallClock::Set(clock_);
    DataManager::SetDeviceLanguage("en");
    engine::SaveStore::SetDefaultSettings({kFolder, disk_});
    Restart();
  }

  ~ProgressTest() override {
    vantor::util::ProgressEvents::SetListener({});
    DataManager::UseOptionSettings(nullptr, nullptr);
    // DataManager holds a pointer to setting_, which is a member here and is destroyed after this
    // body ends.
    DataManager::UseSetting(nullptr);
    prefs_.reset();
    vantor::util::WallClock::Set(nullptr);
    engine::SaveStore::SetDefaultSettings({});
    Table::ClearAll();
    engine::SetContentFolder(previousContent_);
    CoreSystem::GameSetting::Reload();
    std::error_code ec;
    // The overload with an error code reports a failed delete without throwing, as an exception
    // leaving a destructor would end the process.
    std::filesystem::remove_all(content_, ec);
  }

  // A new process on the same disk: new stores, option objects, cleared in-memory state.
  void Restart() {
    // The old store is destroyed first. Assigning the new one directly would construct it while
    // the old one was still alive on the same folder.
    prefs_.reset();
    prefs_ = std::make_unique<engine::PreferencesStore>(kFolder, disk_);
    DataManager::UseOptionSettings(nullptr, nullptr);
    DataManager::UseSetting(&setting_);
    vantor::util::ConnectProgressNotifications();
    DataManager::InitDefualtStoreSetting();
  }

  // The start-up path of the save side.
  void Boot() {
    Restart();
    DataManager::InitPlayerData();
    DataManager::LoadGameDataFromAutoSavedGameData();
  }

  void SetBuildFlags(const std::string& json) {
    std::filesystem::create_directories(content_ / "GameSettingData");
    // The temporary stream is closed at the end of this statement, so the file is complete when
    // Reload reads it.
    std::ofstream(content_ / "GameSettingData" / "GameSetting.json") << json;
    CoreSystem::GameSetting::Reload();
  }

  engine::SaveStore& Store() { return DataManager::Store(); }
  // disk_ takes paths with the folder, while Store() takes bare file names.
  std::string Path(const std::string& name) const { return std::string(kFolder) + "/" + name; }
  // The text breaks off inside a key, so it cannot be parsed. It is put on the disk directly, past
  // the store and its checks.
  void Corrupt(const std::string& name) { disk_->PutDurable(Path(name), "{\"format\": \"velm-store\", \"values\": {\"Chat"); }

  std::shared_ptr<engine::MemoryFileSystem> disk_ = std::make_shared<engine::MemoryFileSystem>();
  std::unique_ptr<engine::PreferencesStore> prefs_;
  std::shared_ptr<vantor::util::FixedWallClock> clock_;
  CoreSystem::Setting setting_;
  // Members are built before the constructor body runs, so the queue already exists when Restart
  // connects the progress events.
  vantor::util::NotificationUtility notifications_;
  std::filesystem::path content_;
  std::string previousContent_;
};

}  // namespace progresstest
