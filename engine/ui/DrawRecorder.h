#pragma once
// The device a canvas draws its tree through: it passes everything on to the real device and
// notes where each draw lands (its rectangle, inside the clip it is told), so the canvas knows
// what every node covers on screen and which rectangles a change must redraw. Dry, it notes the
// draws without making them (the canvas asks where a changed node will draw before drawing).
#include "engine/platform/RenderDevice.h"

namespace engine::ui {

class DrawRecorder final : public RenderDevice {
 public:
  void Attach(RenderDevice* device) { device_ = device; }
  RenderDevice* Device() const { return device_; }
  // Draws are noted into *bounds from now on (null: not noted), clipped to clip.
  void NoteInto(RectF* bounds, const RectF& clip) {
    bounds_ = bounds;
    clip_ = clip;
  }
  void SetDry(bool dry) { dry_ = dry; }

  int OutputWidth() const override { return device_->OutputWidth(); }
  int OutputHeight() const override { return device_->OutputHeight(); }
  TextureId CreateTexture(int width, int height, const void* rgbaPixels) override {
    return device_->CreateTexture(width, height, rgbaPixels);
  }
  void UpdateTexture(TextureId texture, const void* rgbaPixels) override { device_->UpdateTexture(texture, rgbaPixels); }
  void DestroyTexture(TextureId texture) override { device_->DestroyTexture(texture); }
  bool TextureSize(TextureId texture, int* width, int* height) const override {
    return device_->TextureSize(texture, width, height);
  }
  TextureId CreateReloadableTexture(int width, int height, const void* rgbaPixels, TextureReload reload) override {
    return device_->CreateReloadableTexture(width, height, rgbaPixels, std::move(reload));
  }
  void SetTextureBudget(size_t bytes) override { device_->SetTextureBudget(bytes); }
  TextureMemory TextureBytes() const override { return device_->TextureBytes(); }
  void Clear(Color color) override;
  void FillRect(const RectF& rect, Color color) override;
  void DrawTexture(TextureId texture, const RectF& source, const RectF& destination, Color tint,
                   float rotationDegrees = 0) override;
  void SetClip(const RectF* clip) override {
    if (!dry_) device_->SetClip(clip);
  }
  void Present() override { device_->Present(); }
  bool KeepsFrame() const override { return device_->KeepsFrame(); }
  void PresentArea(const RectF& area) override { device_->PresentArea(area); }
  Status SavePNG(const std::string& path) override { return device_->SavePNG(path); }

 private:
  void Note(const RectF& rect);

  RenderDevice* device_ = nullptr;
  RectF* bounds_ = nullptr;
  RectF clip_;
  bool dry_ = false;
};

}  // namespace engine::ui
