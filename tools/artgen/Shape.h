#pragma once
// Shapes as signed distance functions in pixels (negative inside), with a bounding box, so the
// canvas can cover them with exact anti-aliased edges. Shapes combine with | (union),
// & (intersection) and - (cut away).
#include <functional>

namespace artgen {

struct Box {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  Box Grow(float by) const { return {x0 - by, y0 - by, x1 + by, y1 + by}; }
};

struct Shape {
  std::function<float(float, float)> distance;
  Box bounds;
};

Shape Circle(float cx, float cy, float r);
Shape Ellipse(float cx, float cy, float rx, float ry);
// A box centred on (cx, cy) with half sizes hw, hh and rounded corners of radius `radius`.
Shape RoundedBox(float cx, float cy, float hw, float hh, float radius);
Shape Rect(float x, float y, float w, float h);
// A line from a to b with round caps, `width` thick.
Shape Capsule(float ax, float ay, float bx, float by, float width);
Shape Triangle(float ax, float ay, float bx, float by, float cx, float cy);
// A convex or concave quadrilateral a-b-c-d (one polygon, so no seam inside).
Shape Quad(float ax, float ay, float bx, float by, float cx, float cy, float dx, float dy);
// A ring: the band between radius r - width/2 and r + width/2.
Shape Ring(float cx, float cy, float r, float width);
// A five-pointed star with outer radius r.
Shape Star(float cx, float cy, float r, float inner_ratio = 0.45f);
// The same shape moved by (dx, dy).
Shape Offset(const Shape& s, float dx, float dy);

Shape operator|(const Shape& a, const Shape& b);
Shape operator&(const Shape& a, const Shape& b);
Shape operator-(const Shape& a, const Shape& b);

}  // namespace artgen
