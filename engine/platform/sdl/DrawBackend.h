#pragma once
// What SdlRenderDevice asks of whatever puts pixels on screen: making, scaling and drawing
// textures, fills, the clip and the frame's showing. The device keeps the bookkeeping (ids, the
// texture budget, reloads, scaled copies); a backend only holds pixels and draws them. Two exist:
// SDL's renderer (a GPU, or SDL's software renderer for offscreen pictures) and pixman drawing
// straight into a window's surface or a picture (the window without a GPU).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "engine/platform/DeviceFacts.h"
#include "engine/platform/RenderDevice.h"

namespace engine::sdl {

// A texture as a backend holds it; only its backend knows what is inside.
struct NativeTexture;

class DrawBackend {
 public:
  virtual ~DrawBackend() = default;

  virtual int OutputWidth() const = 0;
  virtual int OutputHeight() const = 0;

  // A texture of 8-bit RGBA pixels, non-premultiplied (null pixels: contents undefined until
  // updated); null when it cannot be made (logged).
  virtual NativeTexture* Make(int width, int height, const void* rgbaPixels) = 0;
  virtual void Update(NativeTexture* texture, int width, int height, const void* rgbaPixels) = 0;
  virtual void Destroy(NativeTexture* texture) = 0;
  // A texture of its own holding `source` of texture scaled to width x height, filtered, with no
  // tint; null when it cannot be made.
  virtual NativeTexture* MakeScaled(NativeTexture* texture, const PixelRect& source, int width, int height) = 0;

  // Draws `source` of texture (null: all of it) into `at` (whole pixels), tinted by tint (alpha
  // included). `opaque` says every drawn pixel is opaque, so it may be copied, not blended.
  virtual void Draw(NativeTexture* texture, const PixelRect* source, const PixelRect& at, Color tint, bool opaque) = 0;
  // The same into a rectangle off whole pixels, turned by degrees clockwise around its centre.
  virtual void DrawTurned(NativeTexture* texture, const PixelRect* source, const RectF& at, Color tint, bool opaque,
                          float degrees) = 0;
  // Clears the whole output, the clip notwithstanding.
  virtual void Clear(Color color) = 0;
  virtual void Fill(const RectF& rect, Color color) = 0;
  virtual void SetClip(const PixelRect* clip) = 0;

  // Shows the whole frame (a window), or finishes the picture (offscreen).
  virtual void Show() = 0;
  // Shows at least `area` (inside the output) of a frame that redrew only that; false when the
  // backend could not, and showed nothing.
  virtual bool ShowArea(const PixelRect& area) = 0;
  // True when the output keeps its pixels from one frame to the next.
  virtual bool KeepsFrame() const = 0;
  // True when drawing a picture at another size each frame costs much more than keeping a
  // scaled copy and copying it one to one (software drawing into a window).
  virtual bool ScalesAhead() const = 0;
  // The one colour of every pixel of `source` of texture (non-premultiplied), when they are all
  // the same and the backend can tell; a stretched part of one colour is then drawn as a fill.
  virtual std::optional<Color> UniformColor(NativeTexture* texture, const PixelRect& source) {
    (void)texture;
    (void)source;
    return std::nullopt;
  }
  // What has been drawn so far, as 8-bit RGBA rows (tests; the window's too).
  virtual std::vector<uint8_t> ReadPixels() = 0;
  virtual Status SavePNG(const std::string& path) = 0;
};

}  // namespace engine::sdl
