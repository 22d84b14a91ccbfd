#pragma once
// DrawBackend on SDL_Renderer: a window's GPU renderer, or SDL's software renderer on an
// offscreen surface (headless pictures; needs no video driver at all).
#include <memory>

#include "engine/platform/sdl/DrawBackend.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace engine::sdl {

class SdlRendererBackend final : public DrawBackend {
 public:
  // A hardware renderer for the window; null when there is none (or it cannot be made).
  static std::unique_ptr<SdlRendererBackend> HardwareForWindow(SDL_Window* window);
  // SDL's software renderer for the window, for a window surface pixman cannot draw into.
  static std::unique_ptr<SdlRendererBackend> SoftwareForWindow(SDL_Window* window);
  // SDL's software renderer drawing into a picture of the given size.
  static std::unique_ptr<SdlRendererBackend> Offscreen(int width, int height);
  ~SdlRendererBackend() override;

  int OutputWidth() const override;
  int OutputHeight() const override;
  NativeTexture* Make(int width, int height, const void* rgbaPixels) override;
  void Update(NativeTexture* texture, int width, int height, const void* rgbaPixels) override;
  void Destroy(NativeTexture* texture) override;
  NativeTexture* MakeScaled(NativeTexture* texture, const PixelRect& source, int width, int height) override;
  void Draw(NativeTexture* texture, const PixelRect* source, const PixelRect& at, Color tint, bool opaque) override;
  void DrawTurned(NativeTexture* texture, const PixelRect* source, const RectF& at, Color tint, bool opaque,
                  float degrees) override;
  void Clear(Color color) override;
  void Fill(const RectF& rect, Color color) override;
  void SetClip(const PixelRect* clip) override;
  void Show() override;
  bool ShowArea(const PixelRect& area) override;
  bool KeepsFrame() const override { return keepsFrame_; }
  bool ScalesAhead() const override { return scalesAhead_; }
  std::vector<uint8_t> ReadPixels() override;
  Status SavePNG(const std::string& path) override;

 private:
  SdlRendererBackend(SDL_Renderer* renderer, SDL_Surface* surface);

  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // offscreen only; owned
  bool keepsFrame_ = false;         // software rendering: the pixels stay between frames
  bool scalesAhead_ = false;        // a software renderer on a window
};

}  // namespace engine::sdl
