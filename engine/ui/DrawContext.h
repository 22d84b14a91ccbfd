#pragma once
// What a graphic needs to draw itself: the device, the canvas-to-pixel mapping, the alpha of
// the canvas groups above it and the clip of the masks above it.
#include "engine/node/Geometry.h"
#include "engine/platform/RenderDevice.h"

namespace engine::ui {

struct DrawContext {
  RenderDevice* device = nullptr;
  float scale = 1;          // pixels per canvas unit
  float left = 0;           // pixel position of the canvas's left edge
  float top = 0;            // pixel position of the canvas's top edge
  float canvasHeight = 0;   // canvas units
  float alpha = 1;          // product of the canvas groups above

  // A canvas rectangle (y-up) as a pixel rectangle (y-down).
  RectF ToPixels(const Rect& r) const {
    return {left + r.x * scale, top + (canvasHeight - r.YMax()) * scale, r.width * scale, r.height * scale};
  }
  // A colour with the groups' alpha applied.
  Color Faded(Color c) const {
    const float a = static_cast<float>(c.a) * alpha;
    c.a = static_cast<uint8_t>(a < 0 ? 0 : (a > 255 ? 255 : a + 0.5f));
    return c;
  }
};

}  // namespace engine::ui
