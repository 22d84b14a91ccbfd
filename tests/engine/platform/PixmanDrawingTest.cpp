// The window's pixman drawing against SDL's software renderer, which the headless pictures use:
// the same calls give the same picture (within rounding, and within the two filters' small
// differences where a picture is scaled or turned).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/sdl/SdlRenderDevice.h"

namespace engine {
namespace {

constexpr int kWidth = 96, kHeight = 80;

// A 24 x 16 picture: a colour gradient, its left half opaque, its right half fading out.
std::vector<uint8_t> Gradient() {
  std::vector<uint8_t> rgba(24 * 16 * 4);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 24; ++x) {
      uint8_t* p = &rgba[(y * 24 + x) * 4];
      p[0] = static_cast<uint8_t>(x * 10);
      p[1] = static_cast<uint8_t>(255 - y * 12);
      // At most 40 + 23 * 15 = 385, which the cast wraps to 129, so the blue channel also has
      // sharp jumps inside the gradient.
      p[2] = static_cast<uint8_t>(40 + x * y);
      // Alpha runs from 255 at column 12 down to 255 - 11 * 20 = 35 at column 23.
      p[3] = static_cast<uint8_t>(x < 12 ? 255 : 255 - (x - 12) * 20);
    }
  }
  return rgba;
}

using Drawing = std::function<void(RenderDevice&, TextureId)>;

// Takes over a fresh device and gives it the same texture and the same opaque background before
// running the drawing, so two results differ only by how the renderers draw. The pixels are read
// after Present.
std::vector<uint8_t> Draw(std::unique_ptr<sdl::SdlRenderDevice> device, const Drawing& drawing) {
  const std::vector<uint8_t> gradient = Gradient();
  const TextureId picture = device->CreateTexture(24, 16, gradient.data());
  device->Clear({30, 60, 90, 255});
  drawing(*device, picture);
  device->Present();
  return device->ReadPixels();
}

struct Difference {
  int largest = 0;
  double mean = 0;
};

// Compares byte by byte. Results of different sizes, or empty ones, count as the greatest
// difference, so a renderer that gives no pixels cannot pass: a mean of 255 fails even the case
// that allows 255 for a single channel.
Difference Compare(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  Difference d;
  if (a.size() != b.size() || a.empty()) return {255, 255};
  long total = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    const int diff = std::abs(int{a[i]} - int{b[i]});
    d.largest = std::max(d.largest, diff);
    total += diff;
  }
  d.mean = static_cast<double>(total) / static_cast<double>(a.size());
  return d;
}

TEST(PixmanDrawing, DrawsWhatSdlsSoftwareRendererDraws) {
  struct Case {
    std::string name;
    Drawing drawing;
    int largest;  // the largest difference of a channel allowed (a turned picture's edges differ)
  };
  const Color white{255, 255, 255, 255};
  const std::vector<Case> cases = {
      {"opaque and translucent fills, clipped, some past the edges",
       [](RenderDevice& d, TextureId) {
         d.FillRect({4, 4, 40, 30}, {200, 30, 30, 255});
         // The fractional edges check that both renderers settle on the same pixels for them.
         d.FillRect({20.6f, 10.2f, 50.5f, 40.9f}, {20, 200, 90, 100});
         const RectF clip{50, 40, 30, 30};
         d.SetClip(&clip);
         // The fill covers x 40 to 90 and y 30 to 80, the clip x 50 to 80 and y 40 to 70, so it is
         // cut on all four sides.
         d.FillRect({40, 30, 50, 50}, {250, 250, 0, 180});
         const RectF past{-4, -4, 120, 100};  // a clip and fills reaching past the picture
         d.SetClip(&past);
         d.FillRect({-5, -5, 20, 20}, {9, 9, 250, 255});
         d.FillRect({80, 70, 40, 40}, {250, 9, 9, 255});
         d.SetClip(nullptr);
       },
       3},
      {"a picture one to one, a part of it, and at half alpha",
       [white](RenderDevice& d, TextureId p) {
         d.DrawTexture(p, {}, {3, 5, 24, 16}, white);
         // Source columns 6 to 17 lie on both sides of column 12, so the part holds opaque and
         // fading pixels.
         d.DrawTexture(p, {6, 2, 12, 10}, {40, 5, 12, 10}, white);
         d.DrawTexture(p, {}, {60, 40, 24, 16}, {255, 255, 255, 128});
       },
       3},
      {"a picture tinted by a colour, opaque and half transparent",
       [](RenderDevice& d, TextureId p) {
         d.DrawTexture(p, {}, {3, 5, 24, 16}, {255, 120, 40, 255});
         d.DrawTexture(p, {}, {40, 30, 24, 16}, {90, 200, 255, 160});
         const RectF clip{0, 0, 50, 40};
         d.SetClip(&clip);
         // Drawn from (38, 28) under a clip that ends at (50, 40), so only the upper left 12 x 12
         // pixels remain.
         d.DrawTexture(p, {}, {38, 28, 24, 16}, {200, 200, 200, 255});
         d.SetClip(nullptr);
       },
       3},
      {"a patch of one colour stretched (drawn as a fill), tinted, and in part",
       [white](RenderDevice& d, TextureId) {
         // With every pixel alike, scaling has nothing to blend, so this stretched picture is held
         // to 3 and not to the 8 of the scaled gradient.
         std::vector<uint8_t> patch(8 * 8 * 4);
         for (size_t i = 0; i < patch.size(); i += 4) {
           patch[i] = 200;
           patch[i + 1] = 100;
           patch[i + 2] = 50;
           patch[i + 3] = 255;
         }
         const TextureId t = d.CreateTexture(8, 8, patch.data());
         d.DrawTexture(t, {}, {5, 5, 60, 30}, white);
         d.DrawTexture(t, {}, {20, 40, 50, 30}, {120, 200, 255, 160});
         d.DrawTexture(t, {2, 2, 4, 4}, {70, 10, 20, 50}, white);
       },
       3},
      {"a picture scaled up and down", [white](RenderDevice& d, TextureId p) {
         // Three times the size, then half of it below: the two filters blend neighbouring pixels
         // a little differently, hence the wider limit of 8.
         d.DrawTexture(p, {}, {2, 2, 72, 48}, white);
         d.DrawTexture(p, {}, {70, 50, 12, 8}, {255, 255, 255, 200});
       },
       8},
      {"a picture turned", [white](RenderDevice& d, TextureId p) {
         d.DrawTexture(p, {}, {30, 30, 24, 16}, white, 90);
         d.DrawTexture(p, {}, {60, 20, 24, 16}, white, 30);
       },
       255},
  };
  for (const Case& c : cases) {
    const std::vector<uint8_t> sdl = Draw(sdl::SdlRenderDevice::Offscreen(kWidth, kHeight), c.drawing);
    const std::vector<uint8_t> pixman = Draw(sdl::SdlRenderDevice::OffscreenPixman(kWidth, kHeight), c.drawing);
    const Difference d = Compare(sdl, pixman);
    EXPECT_LE(d.largest, c.largest) << c.name;
    // The mean catches a small error spread over the whole picture, which the largest difference
    // would let through. For the turned picture it is the only real bound, since a limit of 255
    // admits any difference in a channel.
    EXPECT_LT(d.mean, 0.5) << c.name;
  }
}

}  // namespace
}  // namespace engine
