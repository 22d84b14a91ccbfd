// The game run headless on the manual clock: the same frames give the same picture.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "engine/frame/Clock.h"
#include "engine/frame/Engine.h"
#include "engine/platform/null/NullPlatform.h"
#include "engine/platform/sdl/SdlRenderDevice.h"
#include "engine/resource/ContentFolder.h"
#include "engine/resource/Resources.h"
#include "game/startup/PlayerDataSetup.h"
#include "game/startup/GameRun.h"

namespace {

namespace fs = std::filesystem;

// Plays the bundled story from a fresh data folder for `frames` frames and returns the PNG bytes
// of the last frame.
std::string PlayAndCapture(const fs::path& folder, uint64_t frames) {
  fs::remove_all(folder);
  fs::create_directories(folder);
  engine::SetContentFolder(VELM_TEST_DATA_DIR);
  auto renderer = engine::sdl::SdlRenderDevice::Offscreen(270, 480);
  EXPECT_NE(renderer, nullptr);
  engine::DeviceFacts device;
  device.screenWidth = 270;
  device.screenHeight = 480;
  device.safeArea = {0, 0, 270, 480};
  engine::Engine e(std::make_unique<engine::NullPlatform>(device, std::move(renderer)),
                   std::make_unique<engine::ManualClock>());
  engine::Resources resources(e.GetPlatform().Renderer());
  vantor::PlayerDataSetup playerData(e, folder.string());
  // Through the title into the chat, then the given frames of play.
  const fs::path script = folder / "play.txt";
  std::ofstream(script) << "wait until title-ready\ntap 540 960\nwait until screen game\nwait frames " << frames << "\n";
  vantor::GameRunOptions options;
  options.script = script.string();
  std::ostringstream out, err;
  EXPECT_EQ(vantor::RunGame(e, options, out, err), 0) << err.str();
  const fs::path png = folder / "last.png";
  EXPECT_TRUE(e.GetPlatform().Renderer()->SavePNG(png.string()));
  std::ifstream in(png, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(HeadlessRunTest, TwoRunsOfTheSameFramesGiveIdenticalPictures) {
  if (!fs::exists(fs::path(VELM_TEST_DATA_DIR) / "StreamingAssets" / "ChatData1.bytes")) {
    GTEST_SKIP() << "no bundled story in the data folder";
  }
  const fs::path root = fs::temp_directory_path() / ("velm-headless-" + std::to_string(::getpid()));
  const std::string first = PlayAndCapture(root / "a", 600);
  const std::string second = PlayAndCapture(root / "b", 600);
  fs::remove_all(root);
  ASSERT_GT(first.size(), 100u);
  EXPECT_EQ(first.substr(1, 3), "PNG");
  EXPECT_TRUE(first == second) << "the two pictures differ";
}

}  // namespace
