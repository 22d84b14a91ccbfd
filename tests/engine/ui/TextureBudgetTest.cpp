// The texture budget of the SDL device: reloadable textures that the last whole frame did not
// draw are freed, least recently drawn first, once they pass the budget, and are made again
// (the same pixels) when drawn; a texture made without pixels is made when first drawn; in a
// window, a picture drawn at one size keeps only its scaled copy. And the text system's predrawn
// pictures: a text drawn ahead is handed to its first Draw.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/frame/Engine.h"
#include "engine/platform/null/NullPlatform.h"
#include "engine/platform/sdl/SdlRenderDevice.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

constexpr int kSide = 16;
constexpr size_t kBytes = kSide * kSide * 4;

std::vector<uint8_t> Solid(uint8_t shade) {
  std::vector<uint8_t> rgba(kBytes);
  for (size_t i = 0; i < rgba.size(); i += 4) {
    rgba[i] = shade;
    rgba[i + 1] = static_cast<uint8_t>(255 - shade);
    rgba[i + 2] = 40;
    rgba[i + 3] = 255;
  }
  return rgba;
}

// A reloadable texture of one colour that counts how often it was made again.
struct Picture {
  uint8_t shade = 0;
  int reloads = 0;
  TextureId id = kNoTexture;
  TextureReload Reload() {
    return [this](TexturePixels& out) {
      ++reloads;
      out = {kSide, kSide, Solid(shade)};
      return true;
    };
  }
};

std::string Png(RenderDevice& device) {
  const std::string path = (std::filesystem::temp_directory_path() / "velm_texture_budget.png").string();
  EXPECT_TRUE(device.SavePNG(path).Ok());
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(path);
  return bytes;
}

void DrawFrame(RenderDevice& device, const std::vector<Picture*>& shown) {
  device.Clear({0, 0, 0, 255});
  float x = 0;
  for (Picture* p : shown) {
    device.DrawTexture(p->id, {}, {x, 0, kSide, kSide}, {255, 255, 255, 255});
    x += kSide;
  }
  device.Present();
}

TEST(TextureBudget, FreesWhatTheLastFrameDidNotDrawOldestFirstAndMakesItAgainWhenDrawn) {
  auto device = sdl::SdlRenderDevice::Offscreen(4 * kSide, kSide);
  ASSERT_TRUE(device);
  device->SetTextureBudget(2 * kBytes);
  Picture a{10}, b{90}, c{170}, d{250};
  for (Picture* p : {&a, &b, &c, &d}) {
    const auto pixels = Solid(p->shade);
    p->id = device->CreateReloadableTexture(kSide, kSide, pixels.data(), p->Reload());
    ASSERT_NE(p->id, kNoTexture);
  }
  const TextureId kept = device->CreateTexture(kSide, kSide, Solid(1).data());  // never freed

  DrawFrame(*device, {&a, &b, &c, &d});  // all on screen: nothing may go
  const std::string allFour = Png(*device);
  EXPECT_EQ(device->TextureBytes().reloadable, 4 * kBytes);
  EXPECT_EQ(device->TextureBytes().freed, 0u);

  DrawFrame(*device, {&c});  // then a, b and d are off screen; b was drawn after a
  DrawFrame(*device, {&c, &d});
  // Over the budget by two: a and b go (the oldest off screen), c and d were just drawn.
  const TextureMemory memory = device->TextureBytes();
  EXPECT_EQ(memory.freed, 2u);
  EXPECT_EQ(memory.reloadable, 2 * kBytes);
  EXPECT_EQ(memory.resident, 3 * kBytes) << "the texture without a reload stays";
  int w = 0, h = 0;
  EXPECT_TRUE(device->TextureSize(a.id, &w, &h)) << "a freed texture keeps its id and size";
  EXPECT_EQ(w, kSide);

  DrawFrame(*device, {&a, &b, &c, &d});
  EXPECT_EQ(a.reloads, 1);
  EXPECT_EQ(b.reloads, 1);
  EXPECT_EQ(c.reloads + d.reloads, 0);
  EXPECT_EQ(Png(*device), allFour) << "made again with the same pixels";
  EXPECT_EQ(device->TextureBytes().reloaded, 2u);

  // A partial frame draws everything on screen too, clipped away outside its area: what it did
  // not draw is off screen and may go.
  const RectF area{0, 0, kSide, kSide};
  for (int i = 0; i < 2; ++i) {
    device->SetClip(&area);
    device->DrawTexture(a.id, {}, {0, 0, kSide, kSide}, {255, 255, 255, 255}, 0);
    device->DrawTexture(b.id, {}, {kSide, 0, kSide, kSide}, {255, 255, 255, 255}, 0);
    device->SetClip(nullptr);
    device->PresentArea(area);
  }
  EXPECT_EQ(device->TextureBytes().freed, 4u) << "c and d, drawn in no frame since";
  EXPECT_EQ(device->TextureBytes().reloadable, 2 * kBytes);
  device->DestroyTexture(kept);
}

TEST(TextureBudget, WithoutPixelsATextureIsMadeWhenFirstDrawnAndAFailedReloadIsNotRetriedUntilUpdated) {
  auto device = sdl::SdlRenderDevice::Offscreen(kSide, kSide);
  ASSERT_TRUE(device);
  Picture later{200};
  later.id = device->CreateReloadableTexture(kSide, kSide, nullptr, later.Reload());
  ASSERT_NE(later.id, kNoTexture);
  EXPECT_EQ(device->TextureBytes().resident, 0u);
  EXPECT_EQ(later.reloads, 0);
  DrawFrame(*device, {&later});
  EXPECT_EQ(later.reloads, 1);
  EXPECT_EQ(device->TextureBytes().resident, kBytes);

  int attempts = 0;
  const TextureId broken = device->CreateReloadableTexture(kSide, kSide, nullptr, [&](TexturePixels&) {
    ++attempts;
    return false;
  });
  for (int i = 0; i < 3; ++i) device->DrawTexture(broken, {}, {0, 0, kSide, kSide}, {255, 255, 255, 255}, 0);
  EXPECT_EQ(attempts, 1);
  EXPECT_EQ(device->DrawCalls(), 1u) << "a texture without pixels draws nothing";
  device->UpdateTexture(broken, Solid(7).data());
  device->DrawTexture(broken, {}, {0, 0, kSide, kSide}, {255, 255, 255, 255}, 0);
  EXPECT_EQ(device->DrawCalls(), 2u);
}

// What the window shows, read back from the software renderer.
std::vector<uint32_t> WindowPixels(sdl::SdlRenderDevice& device, int width, int height) {
  const std::vector<uint8_t> rgba = device.ReadPixels();
  EXPECT_EQ(rgba.size(), static_cast<size_t>(width) * height * 4);
  std::vector<uint32_t> pixels(rgba.size() / 4);
  std::memcpy(pixels.data(), rgba.data(), pixels.size() * 4);
  return pixels;
}

// A hidden 64 x 64 window and its device, drawn in software (the test is skipped otherwise).
class WindowTextureBudget : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window_ = SDL_CreateWindow("budget", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
    device = sdl::SdlRenderDevice::ForWindow(window_);
    ASSERT_TRUE(device);
    if (!device->KeepsFrame()) GTEST_SKIP() << "not drawn in software";
  }
  void TearDown() override {
    device.reset();
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  std::unique_ptr<sdl::SdlRenderDevice> device;

 private:
  SDL_Window* window_ = nullptr;
};

TEST_F(WindowTextureBudget, APictureDrawnAtOneSizeInAWindowKeepsOnlyItsScaledCopy) {
  // A 64 x 64 gradient drawn at 32 x 32, half transparent.
  constexpr int kSource = 64, kShown = 32;
  std::vector<uint8_t> gradient(kSource * kSource * 4);
  for (size_t i = 0; i < gradient.size(); i += 4) {
    gradient[i] = static_cast<uint8_t>(i / 4 % kSource * 4);
    gradient[i + 1] = static_cast<uint8_t>(i / 4 / kSource * 4);
    gradient[i + 2] = 90;
    gradient[i + 3] = 255;
  }
  int reloads = 0;
  const TextureId id = device->CreateReloadableTexture(kSource, kSource, gradient.data(), [&](TexturePixels& out) {
    ++reloads;
    out = {kSource, kSource, gradient};
    return true;
  });
  // The whole picture given as its rectangle or as none, and a position off whole pixels, are
  // the same size to draw at.
  auto frame = [&](int size, float x = 0, bool namesItsRectangle = false) {
    device->Clear({0, 0, 0, 255});
    const RectF source = namesItsRectangle ? RectF{0, 0, kSource, kSource} : RectF{};
    device->DrawTexture(id, source, {x, 0, float(size), float(size)}, {255, 255, 255, 128}, 0);
    const std::vector<uint32_t> shown = WindowPixels(*device, kSource, kSource);
    device->Present();
    return shown;
  };
  const std::vector<uint32_t> first = frame(kShown);
  EXPECT_EQ(device->TextureBytes().resident, size_t{kSource * kSource * 4});
  for (int i = 0; i < 30; ++i) frame(kShown, i % 2 ? 0.4f : 0.6f, i % 3 == 0);
  const size_t shownBytes = kShown * kShown * 4;
  EXPECT_EQ(device->TextureBytes().resident, shownBytes) << "the picture's own pixels are freed";
  EXPECT_EQ(device->TextureBytes().reloadable, shownBytes) << "its copy counts in the budget";
  EXPECT_EQ(device->TextureBytes().derived, 0u);
  EXPECT_EQ(frame(kShown), first) << "the kept copy draws the same pixels";
  EXPECT_EQ(reloads, 0);

  // Another size needs the pixels again: made once, then kept.
  frame(48);
  EXPECT_EQ(reloads, 1);
  for (int i = 0; i < 30; ++i) frame(48);
  frame(kShown);
  EXPECT_EQ(reloads, 1);
  EXPECT_EQ(device->TextureBytes().resident, size_t{kSource * kSource * 4});
  EXPECT_EQ(frame(kShown), first);
  device->DestroyTexture(id);
  EXPECT_EQ(device->TextureBytes().resident, 0u);
  EXPECT_EQ(device->TextureBytes().derived, 0u);
}

TEST_F(WindowTextureBudget, APictureThatGrowsIsDrawnScaledAndGetsItsCopyOnceItsSizeHolds) {
  std::vector<uint8_t> pixels = Solid(200);  // with a line of another colour: not a plain fill
  for (int x = 0; x < kSide; ++x) pixels[static_cast<size_t>(x) * 4] = 10;
  const TextureId id = device->CreateTexture(kSide, kSide, pixels.data());
  auto frame = [&](int size) {
    device->Clear({0, 0, 0, 255});
    device->DrawTexture(id, {}, {0, 0, float(size), float(size)}, {255, 255, 255, 255}, 0);
    device->Present();
  };
  frame(10);  // first shown: copied at its size, as a picture that stays would be
  const size_t first = device->TextureBytes().derived;
  EXPECT_GT(first, 0u);
  for (int size = 11; size < 40; ++size) frame(size);  // through its own size (16) too
  EXPECT_LE(device->TextureBytes().derived, first) << "no copy for a size shown once";
  frame(40);
  frame(40);
  EXPECT_EQ(device->TextureBytes().derived, first + 40 * 40 * 4) << "the size held: its copy is made";

  // Drawn at two sizes in every frame (the middle of bubbles of two heights): a copy for each.
  const size_t before = device->TextureBytes().derived;
  for (int i = 0; i < 3; ++i) {
    device->Clear({0, 0, 0, 255});
    device->DrawTexture(id, {}, {0, 0, 20, 20}, {255, 255, 255, 255}, 0);
    device->DrawTexture(id, {}, {0, 30, 30, 30}, {255, 255, 255, 255}, 0);
    device->Present();
  }
  EXPECT_EQ(device->TextureBytes().derived, before + (20 * 20 + 30 * 30) * 4);
}

TEST(TextPredraw, APredrawnPictureIsHandedToTheFirstDrawOfTheSameText) {
  auto& system = text::TextSystem::Instance();
  text::TextStyle style;
  style.fontSize = 40;
  const std::string message = "안녕하세요, 오늘 저녁에 만날까요? ไปกินข้าวกัน";
  const text::RasterText drawn = system.Rasterize(message, style, 700, 120, 0.5f);
  const uint64_t hits = system.PredrawnHits();
  system.Predraw(message, style, 700, 120, 0.5f);
  const text::RasterText handed = system.Rasterize(message, style, 700, 120, 0.5f);
  EXPECT_EQ(system.PredrawnHits(), hits + 1);
  EXPECT_EQ(handed.width, drawn.width);
  EXPECT_EQ(handed.rgba, drawn.rgba);
  system.Rasterize(message, style, 700, 120, 0.5f);
  EXPECT_EQ(system.PredrawnHits(), hits + 1) << "a picture is handed over once";
  system.Predraw(message, style, 700, 120, 1.0f);  // another scale is another picture
  system.Rasterize(message, style, 700, 120, 0.5f);
  EXPECT_EQ(system.PredrawnHits(), hits + 1);

  // The same through a text element: Predraw at the canvas's scale, then its first Draw.
  Engine engine(std::make_unique<NullPlatform>(DeviceFacts{}, sdl::SdlRenderDevice::Offscreen(540, 960)),
                std::make_unique<ManualClock>());
  ui::Canvas canvas(engine);
  Node& node = canvas.Root().CreateChild("Bubble");
  node.Transform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  node.Transform().SetSizeDelta({700, 120});
  auto& label = node.AddComponent<ui::Text>();
  label.SetText("こんにちは、今日はいい天気ですね。");
  label.Predraw(canvas.DrawScale());
  const uint64_t before = system.PredrawnHits();
  engine.RunFrame();
  EXPECT_EQ(system.PredrawnHits(), before + 1);
}

}  // namespace
}  // namespace engine
