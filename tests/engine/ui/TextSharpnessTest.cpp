// A line of text drawn by the canvas at the default window size (540 x 960) and at full size
// (1080 x 1920), through a device that samples textures nearest-neighbour as a GPU does. The
// small window must show the glyphs exactly as the text system rasterised them for its pixel
// size (no resampling, whole-pixel placement), with the same strokes and word gaps as the full
// size: no stroke dropped, no gap inside a word ("ph one").
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "engine/frame/Clock.h"
#include "engine/frame/Engine.h"
#include "engine/platform/null/NullPlatform.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace {

using engine::Color;
using engine::RectF;
using engine::TextureId;

// Keeps every texture's pixels and composites draws onto a white picture (alpha only matters:
// the text is black), sampling at pixel centres with nearest texels.
class SamplingDevice final : public engine::RenderDevice {
 public:
  SamplingDevice(int w, int h) : width_(w), height_(h), ink_(static_cast<size_t>(w) * h, 0) {}
  int OutputWidth() const override { return width_; }
  int OutputHeight() const override { return height_; }
  TextureId CreateTexture(int w, int h, const void* rgba) override {
    Texture& t = textures_[++next_];
    t.w = w;
    t.h = h;
    t.alpha.assign(static_cast<size_t>(w) * h, 0);
    if (rgba) Upload(t, rgba);
    return next_;
  }
  void UpdateTexture(TextureId id, const void* rgba) override {
    if (auto it = textures_.find(id); it != textures_.end() && rgba) Upload(it->second, rgba);
  }
  void DestroyTexture(TextureId id) override { textures_.erase(id); }
  bool TextureSize(TextureId id, int* w, int* h) const override {
    auto it = textures_.find(id);
    if (it == textures_.end()) return false;
    *w = it->second.w;
    *h = it->second.h;
    return true;
  }
  void Clear(Color) override { std::fill(ink_.begin(), ink_.end(), 0); }
  void FillRect(const RectF&, Color) override {}
  void DrawTexture(TextureId id, const RectF&, const RectF& d, Color, float) override {
    auto it = textures_.find(id);
    if (it == textures_.end() || d.width <= 0 || d.height <= 0) return;
    const Texture& t = it->second;
    draws.push_back({d, t.w, t.h});
    for (int y = 0; y < height_; ++y) {
      const float v = (static_cast<float>(y) + 0.5f - d.y) * static_cast<float>(t.h) / d.height;
      if (v < 0 || v >= static_cast<float>(t.h)) continue;
      for (int x = 0; x < width_; ++x) {
        const float u = (static_cast<float>(x) + 0.5f - d.x) * static_cast<float>(t.w) / d.width;
        if (u < 0 || u >= static_cast<float>(t.w)) continue;
        const uint8_t a = t.alpha[static_cast<size_t>(static_cast<int>(v)) * t.w + static_cast<int>(u)];
        uint8_t& dst = ink_[static_cast<size_t>(y) * width_ + x];
        dst = std::max(dst, a);
      }
    }
  }
  void SetClip(const RectF*) override {}
  void Present() override {}
  engine::Status SavePNG(const std::string&) override { return {}; }

  uint8_t Ink(int x, int y) const { return ink_[static_cast<size_t>(y) * width_ + x]; }

  struct Draw {
    RectF dest;
    int texWidth, texHeight;
  };
  std::vector<Draw> draws;

 private:
  struct Texture {
    int w = 0, h = 0;
    std::vector<uint8_t> alpha;
  };
  static void Upload(Texture& t, const void* rgba) {
    const auto* p = static_cast<const uint8_t*>(rgba);
    for (size_t i = 0; i < t.alpha.size(); ++i) t.alpha[i] = p[i * 4 + 3];
  }
  int width_, height_;
  std::vector<uint8_t> ink_;
  std::map<TextureId, Texture> textures_;
  TextureId next_ = 0;
};

constexpr const char* kLine = "Lamp first, then the phone";

struct Drawn {
  std::vector<uint8_t> alpha;  // the line's box, row after row
  int width = 0, height = 0;
  std::vector<SamplingDevice::Draw> draws;
};

// Draws kLine at a canvas position that falls between pixels at the small size and returns the
// picture of its box.
Drawn DrawLine(int outputWidth, int outputHeight) {
  auto device = std::make_unique<SamplingDevice>(outputWidth, outputHeight);
  SamplingDevice* raw = device.get();
  engine::Engine engine(std::make_unique<engine::NullPlatform>(engine::DeviceFacts{}, std::move(device)),
                        std::make_unique<engine::ManualClock>());
  engine::ui::Canvas canvas(engine, {1080, 1920});
  engine::Node& node = canvas.Root().CreateChild("Line");
  node.Transform().SetAnchors({0, 0}, {0, 0});
  node.Transform().SetPivot({0, 0});
  node.Transform().SetAnchoredPosition({101, 901});  // 50.5 px at the half scale
  node.Transform().SetSizeDelta({900, 80});
  auto& text = node.AddComponent<engine::ui::Text>();
  engine::text::TextStyle style;
  style.fontName = "OpenSans-Regular";
  style.fontSize = 40;
  text.SetStyle(style);
  text.SetText(kLine);
  canvas.DrawTree();

  Drawn out;
  out.draws = raw->draws;
  const float scale = static_cast<float>(outputWidth) / 1080.0f;
  const int left = static_cast<int>(std::floor(101 * scale));
  const int top = static_cast<int>(std::floor((1920 - 901 - 80) * scale));
  out.width = static_cast<int>(std::ceil(900 * scale)) + 2;
  out.height = static_cast<int>(std::ceil(80 * scale)) + 2;
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) out.alpha.push_back(raw->Ink(left + x, top + y));
  return out;
}

// Blank column runs at least minWidth pixels wide between the first and the last inked column.
int WordGaps(const Drawn& d, int minWidth) {
  std::vector<bool> inked(static_cast<size_t>(d.width), false);
  for (int y = 0; y < d.height; ++y)
    for (int x = 0; x < d.width; ++x)
      if (d.alpha[static_cast<size_t>(y) * d.width + x] > 96) inked[static_cast<size_t>(x)] = true;
  int gaps = 0, run = 0;
  bool started = false;
  for (bool ink : inked) {
    if (ink) {
      if (started && run >= minWidth) ++gaps;
      started = true;
      run = 0;
    } else {
      ++run;
    }
  }
  return gaps;
}

double InkSum(const Drawn& d) {
  double sum = 0;
  for (uint8_t a : d.alpha) sum += a;
  return sum;
}

TEST(TextSharpness, SmallWindowDrawsGlyphsAsRasterisedWithTheStrokesOfFullSize) {
  ASSERT_TRUE(engine::text::TextSystem::Instance().LoadManifest(std::string(VELM_TEST_DATA_DIR) + "/Fonts/manifest.json"));
  const Drawn small = DrawLine(540, 960);
  const Drawn full = DrawLine(1080, 1920);
  ASSERT_EQ(small.draws.size(), 1u);
  ASSERT_EQ(full.draws.size(), 1u);

  // One texel to one pixel, on whole pixels, at both sizes.
  for (const Drawn* d : {&small, &full}) {
    const auto& draw = d->draws[0];
    EXPECT_EQ(draw.dest.x, std::round(draw.dest.x));
    EXPECT_EQ(draw.dest.y, std::round(draw.dest.y));
    EXPECT_EQ(draw.dest.width, static_cast<float>(draw.texWidth));
    EXPECT_EQ(draw.dest.height, static_cast<float>(draw.texHeight));
  }
  // The texture of the small window was rasterised for its pixels, not scaled from full size.
  EXPECT_NEAR(small.draws[0].texWidth * 2.0, full.draws[0].texWidth, 4.0);

  // The same strokes: a quarter of the ink of full size (half in each direction), give or take
  // hinting; and the same word gaps, none inside a word.
  const double ratio = InkSum(small) / InkSum(full);
  EXPECT_GT(ratio, 0.2) << "strokes dropped at the small size";
  EXPECT_LT(ratio, 0.3);
  EXPECT_EQ(WordGaps(full, 8), 4) << "the line has four spaces";
  EXPECT_EQ(WordGaps(small, 4), 4) << "a gap inside a word, or a word gap lost, at the small size";
}

}  // namespace
