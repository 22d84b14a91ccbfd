// Loading a sprite atlas folder of 50 sprites: reading sizes and borders (what a headless run
// and the first look at an atlas cost), making all 50 textures through a renderer (which reads
// only their headers: a picture is decoded when it is first drawn), and drawing each once.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "engine/platform/sdl/SdlRenderDevice.h"
#include "engine/resource/ImageFile.h"
#include "engine/resource/SpriteAtlas.h"
#include "engine/resource/TextureCache.h"

namespace {

constexpr int kSprites = 50;
constexpr int kSide = 256;

// A folder of 50 PNG sprites of 256 x 256 with a borders.json, made once per run.
const std::string& AtlasFolder() {
  static const std::string folder = [] {
    const auto dir = std::filesystem::temp_directory_path() / ("velm-bench-atlas-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
    std::vector<uint8_t> pixels(static_cast<size_t>(kSide) * kSide * 4);
    std::string borders = "{";
    for (int i = 0; i < kSprites; ++i) {
      for (size_t p = 0; p < pixels.size(); ++p) pixels[p] = static_cast<uint8_t>((p * 7 + i * 13) & 0xff);
      const std::string name = "sprite_" + std::to_string(i);
      (void)engine::ImageFile::SavePNG((dir / (name + ".png")).string(), kSide, kSide, pixels.data());
      borders += (i ? ", \"" : "\"") + name + "\": [8, 8, 8, 8]";
    }
    std::ofstream(dir / "borders.json") << borders << "}";
    std::atexit([] { std::filesystem::remove_all(std::filesystem::path(AtlasFolder())); });
    return dir.string();
  }();
  return folder;
}

void BM_AtlasLoadSizesAndBorders(benchmark::State& state) {
  const std::string& folder = AtlasFolder();
  for (auto _ : state) {
    engine::TextureCache textures(nullptr);
    auto atlas = engine::SpriteAtlas::Load(folder, &textures);
    if (!atlas) state.SkipWithError(atlas.ErrorMessage().c_str());
    benchmark::DoNotOptimize(atlas);
  }
  state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(BM_AtlasLoadSizesAndBorders)->Unit(benchmark::kMillisecond);

void BM_AtlasLoadWithTextures(benchmark::State& state) {
  const std::string& folder = AtlasFolder();
  auto device = engine::sdl::SdlRenderDevice::Offscreen(64, 64);
  for (auto _ : state) {
    engine::TextureCache textures(device.get());
    auto atlas = engine::SpriteAtlas::Load(folder, &textures);
    if (!atlas) state.SkipWithError(atlas.ErrorMessage().c_str());
    auto all = atlas.Value()->LoadAllTextures();
    if (!all) state.SkipWithError(all.ErrorMessage().c_str());
  }
  state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(BM_AtlasLoadWithTextures)->Unit(benchmark::kMillisecond);

void BM_AtlasLoadAndDrawEach(benchmark::State& state) {
  const std::string& folder = AtlasFolder();
  auto device = engine::sdl::SdlRenderDevice::Offscreen(64, 64);
  for (auto _ : state) {
    engine::TextureCache textures(device.get());
    auto atlas = engine::SpriteAtlas::Load(folder, &textures);
    if (!atlas) state.SkipWithError(atlas.ErrorMessage().c_str());
    for (const std::string& name : atlas.Value()->SpriteNames()) {
      engine::SpritePtr sprite = atlas.Value()->GetSprite(name);
      device->DrawTexture(sprite->texture, {}, {0, 0, 64, 64}, {255, 255, 255, 255}, 0);
    }
    device->Present();
  }
  state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(BM_AtlasLoadAndDrawEach)->Unit(benchmark::kMillisecond);

}  // namespace
