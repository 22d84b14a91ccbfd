// End to end: autoplay plays the bundled story to its first ending (which unlocks part of the
// collections), then the scripted headless player runs scripts/collections.velm on that data
// folder in English, Korean and Thai: each tab dumped and pictured, an entry of each opened and
// closed. Set VELM_COLLECTION_PNG_DIR to keep the dumps and pictures (one folder a language).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/audio/AudioManager.h"
#include "engine/frame/Clock.h"
#include "engine/frame/Engine.h"
#include "engine/platform/null/NullPlatform.h"
#include "engine/platform/sdl/SdlRenderDevice.h"
#include "engine/resource/ContentFolder.h"
#include "engine/resource/Resources.h"
#include "game/startup/Autoplay.h"
#include "game/startup/GameRun.h"
#include "game/progress/WallClock.h"
#include "game/startup/PlayerDataSetup.h"
#include "game/tables/DataBaseManager.h"
#include "game/tables/Table.h"

namespace {

namespace fs = std::filesystem;

const fs::path kScript = fs::path(VELM_SOURCE_DIR) / "tests/game/ui/collections/scripts/collections.velm";

// A fresh data folder in which autoplay has played to the first ending.
void Autoplay(const fs::path& data) {
  fs::remove_all(data);
  fs::create_directories(data);
  engine::Engine e(std::make_unique<engine::NullPlatform>(), std::make_unique<engine::ManualClock>());
  {
    vantor::PlayerDataSetup player(e, data.string());
    Table::ClearAll();
    auto options = vantor::ui::ParseAutoplayOptions({"--until-end", "--first", "--speed", "100"});
    ASSERT_TRUE(options);
    std::ostringstream transcript;
    EXPECT_EQ(vantor::ui::RunAutoplay(e, options.Value(), transcript), vantor::ui::kAutoplayEnded);
  }
  DataBaseManager::ResetIns();
}

// The script played on the data folder in a language; its files land in `out`.
int PlayScript(const fs::path& data, const fs::path& out, const std::string& language, std::string& errors) {
  auto renderer = engine::sdl::SdlRenderDevice::Offscreen(540, 960);
  if (!renderer) return -1;
  engine::DeviceFacts device;
  device.screenWidth = 540;
  device.screenHeight = 960;
  device.safeArea = {0, 0, 540, 960};
  int status = 0;
  {
    engine::Engine e(std::make_unique<engine::NullPlatform>(device, std::move(renderer)),
                     std::make_unique<engine::ManualClock>());
    engine::Resources resources(e.GetPlatform().Renderer());
    vantor::PlayerDataSetup player(e, data.string());
    Table::ClearAll();
    vantor::GameRunOptions options;
    options.script = kScript.string();
    options.language = language;
    const fs::path before = fs::current_path();
    fs::current_path(out);  // the script's shot and dump files are relative
    std::ostringstream log, err;
    status = vantor::RunGame(e, options, log, err);
    fs::current_path(before);
    errors = err.str();
    engine::audio::AudioManager::Destroy();
  }
  DataBaseManager::ResetIns();
  return status;
}

nlohmann::json Read(const fs::path& file) {
  std::ifstream in(file);
  EXPECT_TRUE(in) << file;
  return nlohmann::json::parse(in, nullptr, false);
}

bool ShowsText(const nlohmann::json& dump, const std::string& text) {
  for (const auto& node : dump["nodes"]) {
    if (node.contains("text") && node["text"].is_string() && node["text"].get<std::string>() == text) return true;
  }
  return false;
}

TEST(CollectionScript, EachTabAndAnEntryOfEachInThreeLanguages) {
  if (!fs::exists(fs::path(VELM_TEST_DATA_DIR) / "StreamingAssets" / "ChatData1.bytes"))
    GTEST_SKIP() << "no bundled story in the data folder";
  const char* keep = std::getenv("VELM_COLLECTION_PNG_DIR");
  const fs::path root = keep ? fs::path(keep) : fs::temp_directory_path() / ("velm-collections-" + std::to_string(::getpid()));
  engine::SetContentFolder(VELM_TEST_DATA_DIR);
  // One fixed day, so the day's notices come the same way every run.
  vantor::util::WallClock::Set(std::make_shared<vantor::util::FixedWallClock>(
      vantor::util::LocalTime(2026, 12, 25, 10, 0, 0), std::chrono::hours{9}));
  // The first achievement's title, which autoplay has unlocked, in each language.
  const struct {
    const char* language;
    const char* firstTitle;
  } cases[] = {
      {"ENG", "Welcome to Noeul Island"},
      {"KOR", "어서 와, 노을섬"},
      {"THA", "ยินดีต้อนรับสู่เกาะโนอึล"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    const fs::path data = root / "data" / c.language;
    const fs::path out = root / c.language;
    fs::create_directories(out);
    Autoplay(data);
    std::string errors;
    const int status = PlayScript(data, out, c.language, errors);
    if (status == -1) GTEST_SKIP() << "no offscreen renderer";
    ASSERT_EQ(status, 0) << errors;

    const struct {
      const char* dump;
      const char* tab;
      const char* panel;  // the open panel, or none
    } steps[] = {
        {"achievement_tab", "Achievement", nullptr},      {"achievement_panel", "Achievement", "AchievementInfoUI"},
        {"achievement_closed", "Achievement", nullptr},   {"history_tab", "History", nullptr},
        {"history_panel", "History", "HistoryDescriptionUIComponent"}, {"history_closed", "History", nullptr},
        {"character_tab", "CharacterList", nullptr},      {"character_panel", "CharacterList", "CharacterInfoUIComponent"},
        {"back_to_chat", "Chat", nullptr},
    };
    for (const auto& s : steps) {
      SCOPED_TRACE(s.dump);
      const nlohmann::json dump = Read(out / (std::string(s.dump) + ".json"));
      ASSERT_FALSE(dump.is_discarded());
      EXPECT_EQ(dump["tab"], s.tab);
      const nlohmann::json expected = s.panel ? nlohmann::json::array({s.panel}) : nlohmann::json::array();
      EXPECT_EQ(dump["panels"], expected);
    }
    const nlohmann::json tab = Read(out / "achievement_tab.json");
    EXPECT_TRUE(ShowsText(tab, "000")) << "the first row's number";
    EXPECT_TRUE(ShowsText(tab, c.firstTitle)) << "the unlocked achievement in the language's texts";
    EXPECT_TRUE(ShowsText(tab, "??")) << "a locked one";
    EXPECT_TRUE(ShowsText(Read(out / "achievement_panel.json"), c.firstTitle)) << "the panel opened on it";
    EXPECT_TRUE(ShowsText(Read(out / "history_tab.json"), "???"));
    for (const char* picture : {"achievement_tab", "achievement_panel", "history_tab", "history_panel", "character_tab",
                                "character_panel"}) {
      EXPECT_GT(fs::file_size(out / (std::string(picture) + ".png")), 5000u) << picture;
    }
  }
  vantor::util::WallClock::Set(nullptr);
  if (!keep) fs::remove_all(root);
}

}  // namespace
