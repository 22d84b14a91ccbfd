/*
 * Paints shapes into a float pixel buffer and converts the result to an SDL surface. The fills,
 * glows and shadows all go through Cover, which asks a coverage function how much of each pixel to
 * paint and a paint for its colour, then leaves the mixing to Blend. Later calls lie over earlier
 * ones, so the order of drawing matters. Values stay floats until ToSurface rounds them to bytes.
 */
#include "artgen/Canvas.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace artgen {

Paint Solid(const Color& c) {
  return [c](float, float) { return c; };
}

Paint Linear(float ax, float ay, const Color& a, float bx, float by, const Color& b) {
  const float dx = bx - ax, dy = by - ay;
  // The floor avoids dividing by zero when both points coincide. Otherwise t is the position
  // projected on the line: from x 0 to x 100, a pixel at x 25 gets 2500 / 10000 = 0.25.
  const float len2 = std::max(dx * dx + dy * dy, 1e-6f);
  return [=](float x, float y) {
    const float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / len2, 0.0f, 1.0f);
    return a.Mix(b, t);
  };
}

Paint Radial(float cx, float cy, float r, const Color& inner, const Color& outer) {
  return [=](float x, float y) {
    const float t = std::clamp(std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) / r, 0.0f, 1.0f);
    return inner.Mix(outer, t);
  };
}

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, Color{0, 0, 0, 0}) {}

void Canvas::Blend(int x, int y, const Color& c, float coverage) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const float sa = std::clamp(c.a * coverage, 0.0f, 1.0f);
  if (sa <= 0) return;
  Color& d = pixels_[static_cast<size_t>(y) * width_ + x];
  const float out_a = sa + d.a * (1 - sa);
  if (out_a <= 0) return;
  // With straight alpha, colours are weighted by their alpha and divided by the total. Half-opaque
  // over half-opaque gives alpha 0.75, with the new colour counting 0.5 / 0.75, or two thirds.
  const float keep = d.a * (1 - sa);
  d.r = (c.r * sa + d.r * keep) / out_a;
  d.g = (c.g * sa + d.g * keep) / out_a;
  d.b = (c.b * sa + d.b * keep) / out_a;
  d.a = out_a;
}

template <typename CoverageFn>
void Canvas::Cover(const Box& box, CoverageFn coverage, const Paint& paint) {
  const int x0 = std::max(0, static_cast<int>(std::floor(box.x0)));
  const int y0 = std::max(0, static_cast<int>(std::floor(box.y0)));
  const int x1 = std::min(width_, static_cast<int>(std::ceil(box.x1)) + 1);
  const int y1 = std::min(height_, static_cast<int>(std::ceil(box.y1)) + 1);
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      // Coverage and paint are sampled at the pixel's centre, hence the half.
      const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
      const float k = coverage(px, py);
      if (k > 0) Blend(x, y, paint(px, py), k);
    }
  }
}

void Canvas::FillAll(const Paint& paint) {
  Cover(Box{0, 0, static_cast<float>(width_), static_cast<float>(height_)}, [](float, float) { return 1.0f; },
        paint);
}

void Canvas::Fill(const Shape& shape, const Paint& paint) {
  const auto& d = shape.distance;
  // Distance is negative inside the shape. Coverage is 1 from half a pixel inside, 0.5 on the edge
  // and 0 from half a pixel outside; the box grows so that those outer pixels are visited.
  Cover(shape.bounds.Grow(1), [&d](float x, float y) { return std::clamp(0.5f - d(x, y), 0.0f, 1.0f); }, paint);
}

void Canvas::Glow(const Shape& shape, const Color& c, float spread) {
  const auto& d = shape.distance;
  Cover(
      shape.bounds.Grow(spread),
      [&d, spread](float x, float y) {
        const float t = std::clamp(1.0f - d(x, y) / spread, 0.0f, 1.0f);
        // Squaring makes the fade softer: full at the edge, a quarter at half the spread.
        return t * t;
      },
      Solid(c));
}

// The shadow also darkens the area under the shape, so draw it before the shape itself.
void Canvas::Shadow(const Shape& shape, float dx, float dy, float spread, float alpha) {
  Glow(Offset(shape, dx, dy), Color{0, 0, 0, alpha}, spread);
}

SDL_Surface* Canvas::ToSurface() const {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  auto to_byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  for (int y = 0; y < height_; ++y) {
    // Rows are stepped by pitch, since SDL may pad them beyond four bytes per pixel.
    auto* row = static_cast<Uint8*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
    for (int x = 0; x < width_; ++x) {
      const Color& c = pixels_[static_cast<size_t>(y) * width_ + x];
      row[4 * x + 0] = to_byte(c.r);
      row[4 * x + 1] = to_byte(c.g);
      row[4 * x + 2] = to_byte(c.b);
      row[4 * x + 3] = to_byte(c.a);
    }
  }
  return s;
}

}  // namespace artgen
