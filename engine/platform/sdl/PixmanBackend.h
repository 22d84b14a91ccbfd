#pragma once
// DrawBackend on pixman, drawing straight into a window's surface (a window without a GPU) or
// into a picture. SDL's software renderer blends a pixel in 2 to 7 ns through generic per-pixel
// loops; pixman's SIMD paths blend one in under 1 ns, tinted or not. Textures are held as
// premultiplied 32-bit pixels, made from the device's non-premultiplied RGBA once.
#include <memory>
#include <vector>

#include "engine/platform/sdl/DrawBackend.h"

struct SDL_Surface;
struct SDL_Window;
union pixman_image;
typedef union pixman_image pixman_image_t;
struct pixman_transform;

namespace engine::sdl {

class PixmanBackend final : public DrawBackend {
 public:
  // Draws into the window's surface; null when that surface's pixels are not a 32-bit format
  // pixman draws into (the caller falls back to SDL's renderer).
  static std::unique_ptr<PixmanBackend> ForWindow(SDL_Window* window);
  // Draws into a picture of the given size.
  static std::unique_ptr<PixmanBackend> Offscreen(int width, int height);
  ~PixmanBackend() override;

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
  bool KeepsFrame() const override { return true; }
  bool ScalesAhead() const override { return window_ != nullptr; }
  std::optional<Color> UniformColor(NativeTexture* texture, const PixelRect& source) override;
  std::vector<uint8_t> ReadPixels() override;
  Status SavePNG(const std::string& path) override;

 private:
  PixmanBackend(SDL_Window* window, SDL_Surface* surface);
  // The frame being drawn into: the window's current surface (made again by SDL when the
  // window's size changes) wrapped for pixman, with the clip set. Null when there is none.
  pixman_image_t* Frame();
  // Composites `source` of texture, tinted, into the rectangle `at` of the frame, through
  // `transform` when it is set (from `at` to the source, pixman's fixed point; turned: it turns).
  void Composite(NativeTexture* texture, const PixelRect* source, const PixelRect& at, Color tint, bool opaque,
                 const pixman_transform* transform, bool turned);

  SDL_Window* window_ = nullptr;    // drawn into its surface, or
  SDL_Surface* offscreen_ = nullptr;  // owned
  SDL_Surface* wrapped_ = nullptr;  // the surface frame_ wraps
  pixman_image_t* frame_ = nullptr;
  bool clipped_ = false;
  PixelRect clip_;
  std::vector<uint32_t> scratch_;   // tinted pixels on their way to the frame
};

}  // namespace engine::sdl
