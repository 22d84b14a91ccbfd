/*
 * Colour arithmetic and setters that skip equal values and ask for the smallest redraw that the
 * graphic's drawing allows.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

namespace engine::ui {

Color Multiply(Color a, Color b) {
  // Adding 127 rounds to the nearest step, and white stays neutral: (200 * 255 + 127) / 255 is
  // 200.
  auto mul = [](uint8_t x, uint8_t y) { return static_cast<uint8_t>((x * y + 127) / 255); };
  return {mul(a.r, b.r), mul(a.g, b.g), mul(a.b, b.b), mul(a.a, b.a)};
}

void Graphic::SetColor(Color color) {
  if (color == color_) return;
  color_ = color;
  OnColorChanged();
  MarkColorChanged();
}

void Graphic::MarkColorChanged() const {
  if (DrawsInsideRect()) {
    MarkRepainted();
  } else {
    MarkChanged();
  }
}

void Graphic::SetAlpha(float alpha) {
  Color c = color_;
  c.a = static_cast<uint8_t>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f + 0.5f);
  SetColor(c);
}

void Graphic::SetTint(Color tint) {
  if (tint == tint_) return;
  tint_ = tint;
  MarkColorChanged();
}

}  // namespace engine::ui
