#pragma once
// A headless chat for the interpreter tests: an engine on the manual clock, a fresh player on a
// simulated disk, a small character table, a game screen that records the story scenes it is
// handed, a scroller by numbers, and records built in code.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/frame/Clock.h"
#include "engine/core/Log.h"
#include "engine/frame/Engine.h"
#include "engine/frame/Time.h"
#include "engine/platform/null/NullPlatform.h"
#include "engine/resource/ContentFolder.h"
#include "engine/store/MemoryFileSystem.h"
#include "engine/store/PreferencesStore.h"
#include "engine/store/SaveStore.h"
#include "game/config/Define.h"
#include "game/config/GameSetting.h"
#include "game/config/Setting.h"
#include "game/progress/DataManager.h"
#include "game/progress/OpitonSettingWithPlaying.h"
#include "game/progress/OptionSetting.h"
#include "game/scene/TransitionComponent.h"
#include "game/story/ChatUIComponent.h"
#include "game/story/ModelChatScroller.h"
#include "game/tables/DataBaseManager.h"
#include "game/tables/Table.h"
#include "game/startup/ChapterLoader.h"
#include "game/story/ChatHost.h"
#include "game/ui/shell/GameUIComponent.h"
#include "game/ui/store/StoreUIComponent.h"
#include "game/ui/notifications/NotificationUtility.h"

namespace storytest {

using vantor::ui::ChatUIComponent;

// The chat's host as the tests see it: it records the play and pause buttons' state, passes a
// spent ticket to the store button given, and opens the store.
class TestChatHost : public vantor::ui::ChatHost {
 public:
  vantor::ui::IStoreButton* m_storeButton = nullptr;
  void SetPlayPauseBtnEnable(bool enable) override { playPauseEnabled_ = enable; }
  bool PlayPauseBtnEnabled() const { return playPauseEnabled_; }
  void OnTicketsSpent(bool bounce) override {
    if (m_storeButton) m_storeButton->UpdateUI(bounce);
  }
  void OpenStore() override {
    if (auto* store = vantor::ui::StoreUIComponent::Current()) store->Show();
  }
  // The restarts, as the app's root would run them (tests set them).
  std::function<void()> nextChapterStart;
  std::function<bool(int)> resetChatDataPoc;
  void NextChapterStart() override {
    if (nextChapterStart) nextChapterStart();
  }
  bool ResetChatDataPoc(int id) override { return resetChatDataPoc && resetChatDataPoc(id); }

 private:
  bool playPauseEnabled_ = true;
};

// The chapter loader as the app's root drives it: the chat stopped before the tables change,
// InitChatUI once a chapter is in memory, and the two restarts.
class TestChapterLoader {
 public:
  explicit TestChapterLoader(ChatUIComponent& chat) {
    ChapterLoader::Hooks hooks;
    hooks.stopChat = [&chat] { chat.StopChat(); };
    hooks.onLoaded = [this] {
      if (InitChatUI) InitChatUI();
    };
    loader_.SetHooks(std::move(hooks));
  }
  std::function<void()> InitChatUI;
  bool NextChapterStart() { return loader_.DoChapterLoad(); }
  bool ResetChatDataPoc(int id) {
    if (!ChapterLoader::ChapterExists(vantor::global::Define::ChapterOf(id)) || loader_.IsLoading()) return false;
    vantor::util::DataManager::SetId(id);
    return loader_.DoChapterLoad();
  }
  int CompletedLoads() const { return loader_.CompletedLoads(); }

 private:
  ChapterLoader loader_;
};
using vantor::util::DataManager;
using Tag = TagManager::Table::Tag;
using NodeType = Tag::NodeType;
using Command = Tag::Command;
using Parameter = Tag::Parameter;

inline constexpr float kNameCellHeight = 50;
inline constexpr float kCellHeight = 100;

// The story scenes, recorded.
struct RecordedScenes : vantor::ui::IEndUIComponent, vantor::ui::IDeathSceneMove {
  struct Shown {
    int id;
    int type;
  };
  std::vector<Shown> ends;
  std::vector<int> deaths;
  void Show(int id, int type, std::function<void(int)>) override { ends.push_back({id, type}); }
  void MoveToDeathScene(int myValue) override { deaths.push_back(myValue); }
};
struct RecordedDream2 : vantor::ui::IDream2UIComponent {
  std::vector<int> shown;
  void Show(int id, int, std::function<void(int)>) override { shown.push_back(id); }
};

// One slot of a record.
struct Slot {
  Command command = Command::None;
  Parameter parameter = Parameter::None;
  std::string value;
};

inline ::ChatData MakeRecord(int num, NodeType type, std::vector<uint32_t> next, std::vector<Slot> slots = {},
                             float delay = 0, int thumbnail = 1, int nameCode = 100, int position = 1) {
  ::ChatData r;
  r.num = num;
  r.type = static_cast<int>(type);
  r.nextIndices = std::move(next);
  r.delay = delay;
  r.thumbnail = thumbnail;
  r.nameCode = nameCode;
  r.position = position;
  int* commands[] = {&r.command1, &r.command2, &r.command3, &r.command4};
  int* params[] = {&r.param1, &r.param2, &r.param3, &r.param4};
  std::string* values[] = {&r.value1, &r.value2, &r.value3, &r.value4};
  for (size_t i = 0; i < slots.size() && i < 4; ++i) {
    *commands[i] = static_cast<int>(slots[i].command);
    *params[i] = static_cast<int>(slots[i].parameter);
    *values[i] = slots[i].value;
  }
  return r;
}

inline ::SettingValue SettingRow(int num, const char* key, int intValue, float floatValue) {
  ::SettingValue row;
  row.num = num;
  row.key = key;
  row.intValue = intValue;
  row.floatValue = floatValue;
  return row;
}

class StoryTest : public ::testing::Test {
 public:
  // device: the renderer of the engine's platform (null: none, nothing is drawn).
  explicit StoryTest(std::unique_ptr<engine::RenderDevice> device = nullptr)
      : engine_(std::make_unique<engine::NullPlatform>(Facts(), std::move(device)),
                std::make_unique<engine::ManualClock>()) {
    std::random_device random;
    content_ = std::filesystem::temp_directory_path() / ("velm-story-" + std::to_string(random()));
    std::filesystem::create_directories(content_ / "StreamingAssets");
    previousContent_ = engine::ContentFolder();
    engine::SetContentFolder(content_.string());
    CoreSystem::GameSetting::Reload();
    Table::ClearAll();
    DataBaseManager::ResetIns();
    for (int i = 0; i < 4; ++i) {
      ::Character row;
      row.num = 100 + i;
      Table::Character.Add(row);
    }
    Table::SettingValue.Add(SettingRow(1, "USER_TICKET_DEFAULT_AMOUNT", 20, 0));
    Table::SettingValue.Add(SettingRow(2, "INTERSTITIAL_AD_COOL_SEC_TIME_MAX", 0, 180));
    Table::SettingValue.Add(SettingRow(3, "DEFAULT_GAME_SPEED", 0, 1));
    EXPECT_TRUE(setting_.Init().Ok());
    engine::SaveStore::SetDefaultSettings({"player", disk_});
    prefs_ = std::make_unique<engine::PreferencesStore>("player", disk_);
    DataManager::UseOptionSettings(nullptr, nullptr);
    DataManager::UseSetting(&setting_);
    vantor::util::ConnectProgressNotifications();
    DataManager::InitDefualtStoreSetting();
    DataManager::SetDeviceLanguage("en");
    DataManager::InitPlayerData();
    DataManager::LoadGameDataFromAutoSavedGameData();
    DataManager::Options().Init();
    DataManager::PlayingOptions().Init();
    DataManager::SetChatAppearingSpeed(1.0f);

    game_.endUIComponent = &scenes_;
    game_.dream2UIComponent = &dream2_;
    game_.deathSceneMove = &scenes_;
    chat_.SetScroller(&scroller_);
    auto measure = [](const vantor::data::SavedChatData& item) { return item.isNameCell ? kNameCellHeight : kCellHeight; };
    chat_.SetCellMeasure(measure);
    chat_.Initialize();
  }

  ~StoryTest() override {
    chat_.StopChat();
    chat_.SetScroller(&scroller_);
    DataManager::UseOptionSettings(nullptr, nullptr);
    DataManager::UseSetting(nullptr);
    prefs_.reset();
    engine::SaveStore::SetDefaultSettings({});
    Table::ClearAll();
    DataBaseManager::ResetIns();
    engine::SetContentFolder(previousContent_);
    CoreSystem::GameSetting::Reload();
    std::error_code ec;
    std::filesystem::remove_all(content_, ec);
  }

  void Add(const ::ChatData& r) { Table::ChatData.Add(r); }
  void Frames(int n) { engine_.RunFrames(static_cast<uint64_t>(n)); }
  // Runs frames until done holds: at most maxFrames, but while a table file is being read on
  // its worker thread, up to 10 seconds of wall time, so a busy machine does not fail a load.
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 2000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (int frame = 0; !done(); ++frame) {
      const TableLoad* load = DataBaseManager::Ins().GetTableLoad();
      const bool reading = load && load->IsWorking();
      if (frame >= maxFrames && (!reading || std::chrono::steady_clock::now() > deadline)) return false;
      if (reading) std::this_thread::sleep_for(std::chrono::microseconds(200));
      engine_.RunFrame();
    }
    return true;
  }
  // Starts the chat at id as the game screen does.
  void StartAt(int id) {
    DataManager::SetId(id);
    chat_.StartProcessChatData(false);
  }
  // The ids of the saved list, name cells as negative numbers.
  std::vector<int> Cells() const {
    std::vector<int> ids;
    for (const auto& item : const_cast<ChatUIComponent&>(chat_).SaveChatDataList())
      ids.push_back(item.isNameCell ? -item.id : item.id);
    return ids;
  }
  bool ChainRunning() { return engine_.Routines().CountOwnedBy(&chat_) > 0; }

  static engine::DeviceFacts Facts() {
    engine::DeviceFacts facts;
    facts.screenWidth = 540;
    facts.screenHeight = 960;
    facts.safeArea = {0, 0, 540, 960};
    return facts;
  }

  engine::Engine engine_;
  std::filesystem::path content_;
  std::string previousContent_;
  std::shared_ptr<engine::MemoryFileSystem> disk_ = std::make_shared<engine::MemoryFileSystem>();
  std::unique_ptr<engine::PreferencesStore> prefs_;
  CoreSystem::Setting setting_;
  vantor::util::NotificationUtility notifications_;
  vantor::util::TransitionComponent transition_{engine_};
  RecordedScenes scenes_;
  RecordedDream2 dream2_;
  TestChatHost game_;
  vantor::ui::ModelChatScroller scroller_{1920, 0};
  ChatUIComponent chat_;
};

}  // namespace storytest
