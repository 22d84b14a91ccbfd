/*
 * Holds the objects one run of the game needs and moves them on one frame at a time. Start makes
 * the engine and the stores, Boot adds the app and waits for the title, and Enter goes on into the
 * chat; each of the later two calls the one before it when needed. To play a second run on the
 * same save, a test calls Start again before Boot or Enter. The tables and the database manager
 * are shared by the whole process, so they are cleared between runs.
 */
#pragma once
// The whole game headless for the shell's tests: an engine on the manual clock drawing offscreen,
// a fresh data folder, the bundled story, AppMain booted to the ready title, and the scripted
// player's queries for what is shown.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "engine/frame/Clock.h"
#include "engine/frame/Engine.h"
#include "engine/platform/null/NullPlatform.h"
#include "engine/platform/sdl/SdlRenderDevice.h"
#include "engine/resource/ContentFolder.h"
#include "engine/resource/Resources.h"
#include "engine/store/SaveStore.h"
#include "game/progress/DataManager.h"
#include "game/scene/Scene.h"
#include "game/scene/TransitionComponent.h"
#include "game/scene/title/LoadingUIComponent.h"
#include "game/startup/AppMain.h"
#include "game/startup/ChapterLoader.h"
#include "game/ui/popups/PopupMessage.h"
#include "game/ui/popups/PopupMessageUtility.h"
#include "game/startup/PlayerDataSetup.h"
#include "game/startup/script/SceneQuery.h"
#include "game/story/ChatUIComponent.h"
#include "game/tables/DataBaseManager.h"
#include "game/tables/Table.h"
#include "game/ui/shell/GameUIComponent.h"

namespace shelltest {

namespace fs = std::filesystem;
using vantor::util::DataManager;

// Looks only for the first chat table; tests that need the story skip themselves when it is
// absent.
inline bool BundledStoryBuilt() {
  return fs::exists(fs::path(VELM_TEST_DATA_DIR) / "StreamingAssets" / "ChatData1.bytes");
}

class ShellTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 270;
  static constexpr int kHeight = 480;

  ShellTest() {
    // The process id keeps test programs running side by side apart, and the counter keeps the
    // tests of one process apart. A folder left by an earlier process with the same id is emptied
    // first.
    folder_ = fs::temp_directory_path() / ("velm-shell-" + std::to_string(::getpid()) + "-" + std::to_string(++count_));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    engine::SetContentFolder(VELM_TEST_DATA_DIR);
  }
  ~ShellTest() override {
    // Taken down in the reverse of the order they are made in, users before what they use. The
    // shared tables go once the app is gone, and the folder last.
    app_.reset();
    playerData_.reset();
    resources_.reset();
    engine_.reset();
    Table::ClearAll();
    DataBaseManager::ResetIns();
    engine::SaveStore::SetDefaultSettings({});
    fs::remove_all(folder_);
  }

  // Makes the engine and the stores on the data folder (a second call starts the game again on
  // the same folder, as a new process would).
  void Start() {
    app_.reset();
    playerData_.reset();
    resources_.reset();
    engine_.reset();
    Table::ClearAll();
    DataBaseManager::ResetIns();
    engine::DeviceFacts device;
    device.screenWidth = kWidth;
    device.screenHeight = kHeight;
    device.safeArea = {0, 0, kWidth, kHeight};
    auto platform = std::make_unique<engine::NullPlatform>(device, engine::sdl::SdlRenderDevice::Offscreen(kWidth, kHeight));
    // The engine takes the platform over in the next line, so the plain pointer is kept here. It
    // is valid only as long as engine_ lives.
    platform_ = platform.get();
    engine_ = std::make_unique<engine::Engine>(std::move(platform), std::make_unique<engine::ManualClock>());
    engine_->HoldDrawing(true);
    resources_ = std::make_unique<engine::Resources>(platform_->Renderer());
    playerData_ = std::make_unique<vantor::PlayerDataSetup>(*engine_, folder_.string());
  }

  void Boot() {
    // An engine that exists is kept, so a test that wants a fresh run must call Start itself.
    if (!engine_) Start();
    app_ = std::make_unique<AppMain>(*engine_, AppMain::Options{});
    app_->Start();
    ASSERT_TRUE(RunUntil([this] { return app_->TitleReady(); }, 6000)) << "the title never became ready";
  }

  // Boots and taps the title into the chat.
  void Enter() {
    Boot();
    app_->OnTitleTap();
    ASSERT_TRUE(RunUntil([this] { return Game().IsShown() && !app_->SceneManager().IsMoving(); }, 2000));
  }

  void Frame() {
    // Waiting here makes a table read finish before the frame that looks for it, so the frame caps
    // do not depend on how fast the disk is.
    AppMain::WaitForTableReads();
    engine_->RunFrame();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Tests the condition before each frame and once more after the last: with a cap of 2 it is
  // asked up to three times over two frames. A condition that already holds costs no frame.
  bool RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      Frame();
    }
    return done();
  }
  void Inject(engine::PlatformEventType type) {
    platform_->Inject({type});
    // The event is only queued above; this frame lets the game act on it before the caller checks.
    Frame();
  }
  void Back() { Inject(engine::PlatformEventType::Back); }

  // Needs a booted app: app_ is null before Boot and after a test resets it.
  vantor::ui::GameUIComponent& Game() { return *app_->Game(); }
  vantor::ui::ChatUIComponent& Chat() { return *Game().chatUIComponent; }
  bool PopupShowing() const { return vantor::script::PopupShowing(); }
  std::string PopupText() {
    auto* popups = vantor::UIExtension::PopupMessageUtility::Get();
    // No popup, or one without a main text, gives an empty string, so a comparison fails instead
    // of crashing.
    auto* popup = popups ? popups->CurrentPopup() : nullptr;
    return popup && popup->mainText ? popup->mainText->GetText() : std::string();
  }
  std::string SaveFile() const {
    std::ifstream in(folder_ / "AutoSavedGameData.bytes", std::ios::binary);
    // A file that does not exist reads as an empty string, which tests take as nothing saved.
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  fs::path folder_;
  engine::NullPlatform* platform_ = nullptr;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::Resources> resources_;
  std::unique_ptr<vantor::PlayerDataSetup> playerData_;
  std::unique_ptr<AppMain> app_;
  static inline int count_ = 0;
};

}  // namespace shelltest
