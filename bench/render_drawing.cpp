// What drawing a frame of the chat costs in software: SDL's software renderer (the headless
// pictures) against pixman (a window without a GPU), on the same calls. A frame like the chat's:
// the clear, the chapter's picture, ten bubbles (tinted, half-transparent edges) with their
// texts, the header and the tab bar, every picture at its own size (a window draws scaled
// pictures through copies made at the size they are shown); and a full-screen fade over it.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/platform/sdl/SdlRenderDevice.h"

namespace {

using engine::Color;
using engine::RenderDevice;
using engine::TextureId;

constexpr int kWidth = 540, kHeight = 960;

// Pixels of a picture: opaque, or a shape whose alpha falls off at its edges (bubbles, texts).
std::vector<uint8_t> Picture(int width, int height, bool opaque) {
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
      p[0] = static_cast<uint8_t>(x * 7);
      p[1] = static_cast<uint8_t>(y * 3);
      p[2] = static_cast<uint8_t>(x + y);
      const int edge = std::min(std::min(x, width - 1 - x), std::min(y, height - 1 - y));
      p[3] = opaque ? 255 : static_cast<uint8_t>(edge >= 8 ? ((x / 3 + y) % 5 ? 255 : 120) : edge * 30);
    }
  }
  return rgba;
}

struct ChatFrame {
  explicit ChatFrame(std::unique_ptr<RenderDevice> d) : device(std::move(d)) {
    const auto back = Picture(kWidth, 665, true);
    const auto bubble = Picture(440, 80, false);
    const auto text = Picture(400, 56, false);
    background = device->CreateTexture(kWidth, 665, back.data());
    bubbleTexture = device->CreateTexture(440, 80, bubble.data());
    textTexture = device->CreateTexture(400, 56, text.data());
  }
  void Draw() {
    device->Clear({20, 24, 32, 255});
    device->FillRect({0, 0, kWidth, 75}, {30, 34, 44, 255});
    device->DrawTexture(background, {}, {0, 75, kWidth, 665}, {255, 255, 255, 255});
    for (int i = 0; i < 10; ++i) {
      const float y = 80 + i * 66.0f;
      const Color tint = i % 3 ? Color{255, 255, 255, 255} : Color{120, 140, 230, 255};
      device->DrawTexture(bubbleTexture, {}, {50, y, 440, 80}, tint);
      device->DrawTexture(textTexture, {}, {70, y + 2, 400, 56}, {30, 30, 30, 255});
    }
    device->FillRect({0, 740, kWidth, 90}, {28, 32, 42, 255});
    device->FillRect({0, 830, kWidth, 130}, {18, 20, 26, 255});
  }
  std::unique_ptr<RenderDevice> device;
  TextureId background = 0, bubbleTexture = 0, textTexture = 0;
};

std::unique_ptr<RenderDevice> Device(int64_t pixman) {
  if (pixman) return engine::sdl::SdlRenderDevice::OffscreenPixman(kWidth, kHeight);
  return engine::sdl::SdlRenderDevice::Offscreen(kWidth, kHeight);
}

void BM_ChatFrame(benchmark::State& state) {
  ChatFrame frame(Device(state.range(0)));
  for (auto _ : state) {
    frame.Draw();
    frame.device->Present();
  }
  state.SetLabel(state.range(0) ? "pixman" : "SDL software");
}
BENCHMARK(BM_ChatFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_ChatFrameUnderAFade(benchmark::State& state) {
  ChatFrame frame(Device(state.range(0)));
  for (auto _ : state) {
    frame.Draw();
    frame.device->FillRect({0, 0, kWidth, kHeight}, {0, 0, 0, 128});
    frame.device->Present();
  }
  state.SetLabel(state.range(0) ? "pixman" : "SDL software");
}
BENCHMARK(BM_ChatFrameUnderAFade)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A picture made into a texture (a chapter's picture, 1080 x 1920): pixman's copy is premultiplied.
void BM_MakePictureTexture(benchmark::State& state) {
  auto device = Device(state.range(0));
  const auto pixels = Picture(1080, 1920, true);
  for (auto _ : state) {
    const TextureId id = device->CreateTexture(1080, 1920, pixels.data());
    device->DestroyTexture(id);
  }
  state.SetLabel(state.range(0) ? "pixman" : "SDL software");
}
BENCHMARK(BM_MakePictureTexture)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
