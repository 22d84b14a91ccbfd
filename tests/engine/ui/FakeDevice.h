/*
 * Stands in for a real render device: each fill and texture draw is appended to a list that a test
 * reads afterwards, and no pixels are made. Clear empties that list, so it holds the drawing since
 * the last Clear, while the clip list and the texture counters keep growing. A test can change the
 * output size through the public fields.
 */
#pragma once
// A render device that records what is drawn, for tests of the canvas and the widgets.
#include <string>
#include <vector>

#include "engine/platform/RenderDevice.h"

namespace engine::ui::testing {

class FakeDevice final : public RenderDevice {
 public:
  struct Call {
    std::string kind;  // "fill" or "texture"
    RectF rect;
    Color color;
    TextureId texture = kNoTexture;
  };
  int OutputWidth() const override { return width; }
  int OutputHeight() const override { return height; }
  TextureId CreateTexture(int, int, const void*) override { ++created; return ++next_; }
  void UpdateTexture(TextureId, const void*) override { ++updated; }
  void DestroyTexture(TextureId) override { ++destroyed; }
  bool TextureSize(TextureId, int* w, int* h) const override {
    *w = 64;
    *h = 64;
    return true;
  }
  void Clear(Color) override { calls.clear(); }
  void FillRect(const RectF& r, Color c) override { calls.push_back({"fill", r, c}); }
  void DrawTexture(TextureId t, const RectF&, const RectF& d, Color c, float) override {
    calls.push_back({"texture", d, c, t});
  }
  // A null clip is logged as four -1 values, so each call leaves one entry.
  void SetClip(const RectF* clip) override { clips.push_back(clip ? *clip : RectF{-1, -1, -1, -1}); }
  void Present() override {}
  Status SavePNG(const std::string&) override { return {}; }

  int width = 1080;
  int height = 1920;
  int created = 0;
  int updated = 0;
  int destroyed = 0;
  std::vector<Call> calls;
  std::vector<RectF> clips;

 private:
  TextureId next_ = 0;
};

}  // namespace engine::ui::testing
