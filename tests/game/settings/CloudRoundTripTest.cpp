// The cloud save end to end against the real save server on 127.0.0.1: a save from one data
// folder and a load into a fresh one with the same device id, and the server down.
#include <chrono>
#include <thread>

#include "engine/net/HttpClient.h"
#include "game/cloudsave/ApiConfig.h"
#include "game/localisation/StringTable.h"
#include "game/shell/ShellFixture.h"
#include "game/ui/settings/SettingUIComponent.h"
#include "game/ui/settings/UserGameDataStorage.h"
#include "server/ServerProgram.h"
#include "support/LoopbackPort.h"

namespace shelltest {
namespace {

using vantor::ui::SettingUIComponent;

std::string Lang(int n) { return Manager::StringTable().Lang(n).content; }

std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class CloudRoundTrip : public ShellTest {
 protected:
  ~CloudRoundTrip() override {
    http_.reset();
    Harnwick::API::ApiConfig::ResetCurrent();
    folder_ = base_;  // the fixture removes the whole tree
  }
  // A fresh data folder on this device; the game booted into the chat.
  void EnterOnDevice(const fs::path& folder) {
    http_.reset();
    folder_ = folder;
    fs::create_directories(folder_);
    Start();
    platform_->MutableDevice().uniqueId = "round-trip-device";
    http_ = std::make_unique<engine::HttpClient>(*engine_);
    Enter();
  }
  void UseServer(int port) {
    auto config = Harnwick::API::ApiConfig::LoadFile(fs::path(VELM_SOURCE_DIR) / "content/assets/CloudSave/settings.json");
    ASSERT_TRUE(config.Ok()) << config.ErrorMessage();
    config.Value().URL = "http://127.0.0.1:" + std::to_string(port);
    Harnwick::API::ApiConfig::SetCurrent(config.Value());
  }
  SettingUIComponent& Panel() {
    return *Game().PanelRoot().Find("SettingUIComponent")->GetComponent<SettingUIComponent>();
  }
  bool Press(const std::string& label) {
    auto* popup = vantor::UIExtension::PopupMessageUtility::Get()->CurrentPopup();
    if (!popup || !popup->IsShowing()) return false;
    for (auto* button : popup->buttons) {
      if (button->text && button->text->GetText() == label && button->GetNode().ActiveInHierarchy()) {
        button->Press();
        return true;
      }
    }
    return false;
  }
  // Runs frames in wall time until the popup says text (a real request takes real time).
  bool WaitForPopup(const std::string& text) {
    for (int i = 0; i < 3000; ++i) {
      if (PopupText() == text) return true;
      Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  }
  std::unique_ptr<engine::HttpClient> http_;
  const fs::path base_ = folder_;
};

TEST_F(CloudRoundTrip, ASaveLoadsIntoAFreshFolderByteForByteAndAServerDownChangesNothing) {
  if (!BundledStoryBuilt()) GTEST_SKIP() << "the bundled story is not built";
  const fs::path base = base_;
  const int port = testing_support::UnusedLoopbackPort();
  Program server({"--settings", std::string(VELM_SOURCE_DIR) + "/server/settings/local.json", "--host", "127.0.0.1",
                  "--port", std::to_string(port), "--database", (base / "saves.sqlite3").string()},
                 base / "server.log");
  ASSERT_EQ(WaitForListeningPort(server), port) << server.Output();
  UseServer(port);

  EnterOnDevice(base / "first");
  Frames(300);  // a few messages into the chat
  Panel().Show();
  Frames(30);
  Panel().SaveGameData();
  ASSERT_TRUE(Press(Lang(22)));
  ASSERT_TRUE(WaitForPopup(Lang(40))) << PopupText() << "\n" << server.Output();
  const std::string autoSaved = Bytes(folder_ / "AutoSavedGameData.bytes");
  const std::string collectables = Bytes(folder_ / "CollectableItemData.bytes");
  const int position = vantor::util::DataManager::Id();
  ASSERT_FALSE(autoSaved.empty());

  EnterOnDevice(base / "second");
  ASSERT_NE(Bytes(folder_ / "AutoSavedGameData.bytes"), autoSaved);
  // The server down: the network error, and the files as they were.
  UseServer(testing_support::UnusedLoopbackPort());
  const std::string before = Bytes(folder_ / "AutoSavedGameData.bytes");
  Panel().Show();
  Frames(30);
  Panel().LoadGameData();
  ASSERT_TRUE(Press(Lang(22)));
  ASSERT_TRUE(WaitForPopup(UserGameDataStorage::FormatResult(45, "NETWORK_ERROR"))) << PopupText();
  ASSERT_TRUE(Press(Lang(22)));
  EXPECT_EQ(Bytes(folder_ / "AutoSavedGameData.bytes"), before);

  UseServer(port);
  Panel().LoadGameData();
  ASSERT_TRUE(Press(Lang(22)));
  ASSERT_TRUE(WaitForPopup(Lang(43))) << PopupText();
  ASSERT_TRUE(Press(Lang(22)));
  ASSERT_TRUE(RunUntil([this] { return app_->TitleScreen()->GetNode().ActiveSelf() && !app_->SceneManager().IsMoving(); }, 600));
  EXPECT_EQ(Bytes(folder_ / "AutoSavedGameData.bytes"), autoSaved);
  EXPECT_EQ(Bytes(folder_ / "CollectableItemData.bytes"), collectables);
  EXPECT_EQ(vantor::util::DataManager::Id(), position);
}

}  // namespace
}  // namespace shelltest
