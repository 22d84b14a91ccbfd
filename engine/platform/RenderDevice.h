#pragma once
// The drawing surface: a window's renderer or an offscreen picture. Coordinates are output
// pixels with the origin at the top left. Textures are owned by the device and named by id.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace engine {

struct Color {
  uint8_t r = 255;
  uint8_t g = 255;
  uint8_t b = 255;
  uint8_t a = 255;
  bool operator==(const Color&) const = default;
};

struct RectF {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
};

// The overlap of two rectangles (zero-sized when they do not meet).
inline RectF Intersect(const RectF& a, const RectF& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

inline bool IsEmpty(const RectF& r) { return r.width <= 0 || r.height <= 0; }

// The smallest rectangle holding both (an empty one adds nothing).
inline RectF Union(const RectF& a, const RectF& b) {
  if (IsEmpty(a)) return b;
  if (IsEmpty(b)) return a;
  const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const float x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
  return {x0, y0, x1 - x0, y1 - y0};
}

using TextureId = uint32_t;
inline constexpr TextureId kNoTexture = 0;

// The pixels of a texture made again after the device freed it (8-bit RGBA, row after row).
struct TexturePixels {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};
// Fills the pixels of a freed texture again; false when they cannot be had (the texture then
// draws nothing until it is updated).
using TextureReload = std::function<bool(TexturePixels& pixels)>;

// What the device holds in textures, in bytes of pixels.
struct TextureMemory {
  size_t resident = 0;     // every texture whose pixels are held now
  size_t reloadable = 0;   // of those, the ones the device may free (made with a reload)
  size_t derived = 0;      // copies the device keeps to draw faster (scaled pictures)
  size_t freed = 0;        // textures freed so far to stay within the budget
  size_t reloaded = 0;     // freed textures made again because they were drawn
};

class RenderDevice {
 public:
  virtual ~RenderDevice() = default;

  virtual int OutputWidth() const = 0;
  virtual int OutputHeight() const = 0;

  // Pixels are 8-bit RGBA, row after row, non-premultiplied.
  virtual TextureId CreateTexture(int width, int height, const void* rgbaPixels) = 0;
  virtual void UpdateTexture(TextureId texture, const void* rgbaPixels) = 0;
  virtual void DestroyTexture(TextureId texture) = 0;
  virtual bool TextureSize(TextureId texture, int* width, int* height) const = 0;
  // A texture the device may free while it is off screen, once its reloadable textures pass
  // the budget, and make again from reload when it is next drawn (same id, same size). Without
  // pixels (null) it is made from reload when first drawn; a device that cannot wait makes it
  // now. reload runs on the main thread inside DrawTexture and must stay valid until
  // DestroyTexture: its owner destroys the texture before it goes. The default keeps the
  // texture like any other.
  virtual TextureId CreateReloadableTexture(int width, int height, const void* rgbaPixels, TextureReload reload) {
    if (rgbaPixels || !reload) return CreateTexture(width, height, rgbaPixels);
    TexturePixels pixels;
    if (!reload(pixels)) return kNoTexture;
    return CreateTexture(pixels.width, pixels.height, pixels.rgba.data());
  }
  // Bytes of reloadable textures kept before the least recently drawn of those not drawn in the
  // last frame are freed (checked as each frame ends); 0 keeps everything.
  virtual void SetTextureBudget(size_t bytes) { (void)bytes; }
  virtual TextureMemory TextureBytes() const { return {}; }

  virtual void Clear(Color color) = 0;
  virtual void FillRect(const RectF& rect, Color color) = 0;
  // Draws part of a texture (a zero-sized source means all of it), tinted by color
  // (alpha included), rotated by degrees clockwise around the destination's centre.
  virtual void DrawTexture(TextureId texture, const RectF& source, const RectF& destination, Color tint,
                           float rotationDegrees = 0) = 0;
  virtual void SetClip(const RectF* clip) = 0;

  // Ends the frame: shows it in a window; keeps it for SavePNG offscreen.
  virtual void Present() = 0;
  // True when the pixels of the last frame stay in place for the next one (a software
  // renderer), so a frame may redraw only part of the picture.
  virtual bool KeepsFrame() const { return false; }
  // Ends a frame that redrew only `area` (output pixels); shows at least that part. Such a frame
  // still draws everything on screen, clipped away outside the area (the canvas draws its whole
  // tree), so what it did not draw is off screen, as after a whole frame.
  virtual void PresentArea(const RectF& area) {
    (void)area;
    Present();
  }
  // Saves the last finished frame as a PNG file.
  virtual Status SavePNG(const std::string& path) = 0;

  // Fills and texture draws made so far (frame statistics).
  uint64_t DrawCalls() const { return drawCalls_; }

 protected:
  void CountDrawCall() { ++drawCalls_; }

 private:
  uint64_t drawCalls_ = 0;
};

}  // namespace engine
