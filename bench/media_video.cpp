// One video frame: decode (VP8) + conversion to RGBA + texture upload, as the clip player does
// per shown picture. Clips: the tiny test clip, the bundled clips when the data folder has
// them, and any file named by the VELM_BENCH_CLIP environment variable.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "engine/platform/sdl/SdlRenderDevice.h"
#include "engine/video/VideoDecoder.h"

namespace {

void BM_VideoFrameDecodeAndUpload(benchmark::State& state, std::string path) {
  auto decoder = engine::video::VideoDecoder::Open(path);
  if (!decoder) {
    state.SkipWithError(decoder.ErrorMessage().c_str());
    return;
  }
  engine::video::VideoDecoder& d = *decoder.Value();
  auto device = engine::sdl::SdlRenderDevice::Offscreen(64, 64);
  const engine::TextureId texture = device->CreateTexture(d.Width(), d.Height(), nullptr);
  for (auto _ : state) {
    double pts = 0;
    auto next = d.DecodeNextFrame(&pts);
    if (next.Ok() && !next.Value()) {
      state.PauseTiming();
      (void)d.Rewind();
      state.ResumeTiming();
      next = d.DecodeNextFrame(&pts);
    }
    if (!next) {
      state.SkipWithError(next.ErrorMessage().c_str());
      break;
    }
    device->UpdateTexture(texture, d.Pixels().data());
  }
  state.SetLabel(std::to_string(d.Width()) + "x" + std::to_string(d.Height()));
}

const bool kRegistered = [] {
  std::vector<std::pair<std::string, std::string>> clips = {
      {"tiny_clip", std::string(VELM_SOURCE_DIR) + "/tests/fixtures/media/tiny_clip.webm"},
      {"anim_01", std::string(VELM_TEST_DATA_DIR) + "/Animation_Clips/anim_01.webm"},
      {"clip_01", std::string(VELM_TEST_DATA_DIR) + "/Video/clip_01.webm"},
  };
  if (const char* extra = std::getenv("VELM_BENCH_CLIP")) clips.emplace_back("VELM_BENCH_CLIP", extra);
  for (const auto& [name, path] : clips) {
    if (!std::filesystem::exists(path)) continue;
    benchmark::RegisterBenchmark(("BM_VideoFrameDecodeAndUpload/" + name).c_str(), BM_VideoFrameDecodeAndUpload, path)
        ->Unit(benchmark::kMicrosecond);
  }
  return true;
}();

}  // namespace
