#pragma once
// A picture being drawn: a float RGBA buffer with straight alpha, painted with "over" blending.
// Everything here is plain arithmetic in a fixed order, so the same calls give the same pixels
// on every run (the committed art is checked against a fresh drawing).
#include <functional>
#include <vector>

#include "artgen/Color.h"
#include "artgen/Shape.h"

struct SDL_Surface;

namespace artgen {

// A paint gives the colour at a pixel centre.
using Paint = std::function<Color(float x, float y)>;

Paint Solid(const Color& c);
// A linear gradient from colour a at point (ax, ay) to colour b at point (bx, by).
Paint Linear(float ax, float ay, const Color& a, float bx, float by, const Color& b);
// A radial gradient: colour `inner` at the centre to `outer` at radius r.
Paint Radial(float cx, float cy, float r, const Color& inner, const Color& outer);

class Canvas {
 public:
  Canvas(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }

  // Blends colour c over the pixel with extra coverage (0..1).
  void Blend(int x, int y, const Color& c, float coverage);
  // Paints every pixel (over what is there).
  void FillAll(const Paint& paint);
  // Paints the inside of a shape, anti-aliased over one pixel at the edge.
  void Fill(const Shape& shape, const Paint& paint);
  void Fill(const Shape& shape, const Color& color) { Fill(shape, Solid(color)); }
  // A soft glow: colour c over the whole shape, fading out from its edge over `spread` pixels.
  void Glow(const Shape& shape, const Color& c, float spread);
  // A soft shadow of a shape, moved by (dx, dy).
  void Shadow(const Shape& shape, float dx, float dy, float spread, float alpha);

  const Color& At(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }

  // A new 32-bit RGBA surface with the picture (the caller frees it).
  SDL_Surface* ToSurface() const;

 private:
  template <typename CoverageFn>
  void Cover(const Box& box, CoverageFn coverage, const Paint& paint);

  int width_;
  int height_;
  std::vector<Color> pixels_;
};

}  // namespace artgen
