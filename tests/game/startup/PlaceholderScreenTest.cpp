// The placeholder screen, rendered headless: the same frames give the same picture.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/frame/Clock.h"
#include "engine/frame/Engine.h"
#include "engine/platform/null/NullPlatform.h"
#include "engine/platform/sdl/SdlRenderDevice.h"
#include "game/startup/PlaceholderScreen.h"

namespace {

// Draws five frames into an offscreen 270 by 480 renderer, saves the picture as PNG and compares
// the bytes of two such runs. Each run builds its own renderer, engine and manual clock, so the
// second does not continue from the first one's time.
std::string RenderToPng(const std::filesystem::path& file) {
  auto renderer = engine::sdl::SdlRenderDevice::Offscreen(270, 480);
  EXPECT_NE(renderer, nullptr);
  auto platform = std::make_unique<engine::NullPlatform>(engine::DeviceFacts{}, std::move(renderer));
  engine::Engine e(std::move(platform), std::make_unique<engine::ManualClock>());
  vantor::PlaceholderScreen screen(e, "Velm");
  e.RunFrames(5);
  EXPECT_TRUE(e.GetPlatform().Renderer()->SavePNG(file.string()));
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(PlaceholderScreenTest, TwoHeadlessRunsGiveIdenticalPictures) {
  const auto dir = std::filesystem::temp_directory_path() / ("velm-placeholder-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string first = RenderToPng(dir / "a.png");
  const std::string second = RenderToPng(dir / "b.png");
  std::filesystem::remove_all(dir);
  // A picture that could not be saved reads back as an empty string, on which substr(1, 3) would
  // throw, so the size check has to stop the test.
  ASSERT_GT(first.size(), 100u);
  // A PNG file opens with one non-text byte, and the letters follow at offset 1.
  EXPECT_EQ(first.substr(1, 3), "PNG");
  EXPECT_EQ(first, second);
}

}  // namespace
