#pragma once
// What a graphic needs to draw itself: the device, the canvas-to-pixel mapping, the alpha of
// the canvas groups above it and the clip of the masks above it.
#include <cmath>
#include <numbers>

#include "engine/node/Geometry.h"
#include "engine/platform/RenderDevice.h"

namespace engine::ui {

struct DrawContext {
  RenderDevice* device = nullptr;
  // The device textures are made on and belong to (the platform's renderer); `device` may be a
  // recorder in front of it (Canvas). Null: `device` itself.
  RenderDevice* owner = nullptr;
  RenderDevice* Owner() const { return owner ? owner : device; }
  float scale = 1;          // pixels per canvas unit
  float left = 0;           // pixel position of the canvas's left edge
  float top = 0;            // pixel position of the canvas's top edge
  float canvasHeight = 0;   // canvas units
  float alpha = 1;          // product of the canvas groups above
  TextureId white = kNoTexture;  // a 1 x 1 white texture, for plain rectangles that are turned

  // A canvas rectangle (y-up) as a pixel rectangle (y-down).
  RectF ToPixels(const Rect& r) const {
    return {left + r.x * scale, top + (canvasHeight - r.YMax()) * scale, r.width * scale, r.height * scale};
  }
  // The destination to draw a picture turned counter-clockwise by degrees about its pivot
  // (fractions of the rectangle, y-up): the device turns about the destination's centre, so the
  // centre is moved to where the turn about the pivot puts it.
  static RectF TurnedAboutPivot(RectF dest, Vec2 pivot, float degrees) {
    if (degrees == 0) return dest;
    const float px = dest.x + pivot.x * dest.width, py = dest.y + (1 - pivot.y) * dest.height;
    const float dx = dest.x + dest.width / 2 - px, dy = dest.y + dest.height / 2 - py;
    const float a = degrees * std::numbers::pi_v<float> / 180;
    const float c = std::cos(a), s = std::sin(a);
    // Counter-clockwise on screen, where y grows downwards.
    const float cx = px + dx * c + dy * s, cy = py - dx * s + dy * c;
    dest.x = cx - dest.width / 2;
    dest.y = cy - dest.height / 2;
    return dest;
  }
  // A colour with the groups' alpha applied.
  Color Faded(Color c) const {
    const float a = static_cast<float>(c.a) * alpha;
    c.a = static_cast<uint8_t>(a < 0 ? 0 : (a > 255 ? 255 : a + 0.5f));
    return c;
  }
};

}  // namespace engine::ui
