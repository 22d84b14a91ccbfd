/*
 * Builds each shape as a function that holds its own copies of the numbers, paired with a box
 * worked out from the same numbers. The operators copy the distance functions of their operands,
 * so a combined shape outlives them, and one query runs through every part. Taking min or max
 * keeps the edge in place, but further off the result can understate the true distance.
 */
#include "artgen/Shape.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace artgen {
namespace {

float Length(float x, float y) { return std::sqrt(x * x + y * y); }

// Projects the point onto the segment and clamps to its ends: for (13, 4) and the segment (0,
// 0)-(10, 0), h drops from 1.3 to 1 and the distance is 5. A segment of no length counts as a
// point, which avoids dividing by zero.
float SegmentDistance(float px, float py, float ax, float ay, float bx, float by) {
  const float pax = px - ax, pay = py - ay, bax = bx - ax, bay = by - ay;
  const float len2 = bax * bax + bay * bay;
  const float h = len2 > 0 ? std::clamp((pax * bax + pay * bay) / len2, 0.0f, 1.0f) : 0.0f;
  return Length(pax - bax * h, pay - bay * h);
}

// Signed distance to a closed polygon (even-odd inside test).
template <size_t N>
float PolygonDistance(const std::array<float, 2 * N>& v, float px, float py) {
  float d = 1e30f;
  bool inside = false;
  // j starts at the last vertex, so the closing edge is tested too.
  for (size_t i = 0, j = N - 1; i < N; j = i++) {
    const float xi = v[2 * i], yi = v[2 * i + 1], xj = v[2 * j], yj = v[2 * j + 1];
    d = std::min(d, SegmentDistance(px, py, xi, yi, xj, yj));
    // Flips for each edge crossed to the right of the point. The first test skips horizontal
    // edges, so the division by yj - yi never meets zero, and a shared vertex is not counted
    // twice.
    if (((yi > py) != (yj > py)) && (px < (xj - xi) * (py - yi) / (yj - yi) + xi)) inside = !inside;
  }
  return inside ? -d : d;
}

Box Union(const Box& a, const Box& b) {
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// Boxes that don't overlap give an inverted one: spans 0..5 and 10..15 yield x0 = 10, x1 = 5.
Box Intersection(const Box& a, const Box& b) {
  return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

}  // namespace

Shape Circle(float cx, float cy, float r) {
  return {[=](float x, float y) { return Length(x - cx, y - cy) - r; }, {cx - r, cy - r, cx + r, cy + r}};
}

Shape Ellipse(float cx, float cy, float rx, float ry) {
  // Scaled-circle distance: exact on the axes, close enough elsewhere for soft art.
  const float m = std::min(rx, ry);
  // Both radii are divisors and must not be zero.
  return {[=](float x, float y) { return (Length((x - cx) / rx, (y - cy) / ry) - 1.0f) * m; },
          {cx - rx, cy - ry, cx + rx, cy + ry}};
}

Shape RoundedBox(float cx, float cy, float hw, float hh, float radius) {
  // The radius can't exceed either half size, or the straight sides would turn negative.
  radius = std::min({radius, hw, hh});
  return {[=](float x, float y) {
            const float qx = std::abs(x - cx) - hw + radius;
            const float qy = std::abs(y - cy) - hh + radius;
            // The first term measures outside the inner box left by the radius, the second inside
            // it. With hw 5, hh 2 and radius 1, the centre gives 0 - 1 - 1 = -2, the distance to
            // the nearest side.
            return Length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
          },
          {cx - hw, cy - hh, cx + hw, cy + hh}};
}

Shape Rect(float x, float y, float w, float h) { return RoundedBox(x + w / 2, y + h / 2, w / 2, h / 2, 0); }

Shape Capsule(float ax, float ay, float bx, float by, float width) {
  const float r = width / 2;
  return {[=](float x, float y) { return SegmentDistance(x, y, ax, ay, bx, by) - r; },
          {std::min(ax, bx) - r, std::min(ay, by) - r, std::max(ax, bx) + r, std::max(ay, by) + r}};
}

Shape Triangle(float ax, float ay, float bx, float by, float cx, float cy) {
  const std::array<float, 6> v{ax, ay, bx, by, cx, cy};
  return {[=](float x, float y) { return PolygonDistance<3>(v, x, y); },
          {std::min({ax, bx, cx}), std::min({ay, by, cy}), std::max({ax, bx, cx}), std::max({ay, by, cy})}};
}

// The points must follow the outline in either direction; a crossing order gives a bow tie.
Shape Quad(float ax, float ay, float bx, float by, float cx, float cy, float dx, float dy) {
  const std::array<float, 8> v{ax, ay, bx, by, cx, cy, dx, dy};
  return {[=](float x, float y) { return PolygonDistance<4>(v, x, y); },
          {std::min({ax, bx, cx, dx}), std::min({ay, by, cy, dy}), std::max({ax, bx, cx, dx}),
           std::max({ay, by, cy, dy})}};
}

Shape Ring(float cx, float cy, float r, float width) {
  const float hw = width / 2;
  return {[=](float x, float y) { return std::abs(Length(x - cx, y - cy) - r) - hw; },
          {cx - r - hw, cy - r - hw, cx + r + hw, cy + r + hw}};
}

Shape Star(float cx, float cy, float r, float inner_ratio) {
  std::array<float, 20> v{};
  for (int i = 0; i < 10; ++i) {
    // Starts straight up, as y grows downward, and steps 36 degrees between outer and inner
    // points. Keep inner_ratio at 1 or below, since the bounds reach only r.
    const float angle = -1.5707963f + static_cast<float>(i) * 0.62831853f;
    const float rr = (i % 2 == 0) ? r : r * inner_ratio;
    v[2 * i] = cx + rr * std::cos(angle);
    v[2 * i + 1] = cy + rr * std::sin(angle);
  }
  return {[=](float x, float y) { return PolygonDistance<10>(v, x, y); }, {cx - r, cy - r, cx + r, cy + r}};
}

Shape Offset(const Shape& s, float dx, float dy) {
  auto d = s.distance;
  return {[=](float x, float y) { return d(x - dx, y - dy); },
          {s.bounds.x0 + dx, s.bounds.y0 + dy, s.bounds.x1 + dx, s.bounds.y1 + dy}};
}

Shape operator|(const Shape& a, const Shape& b) {
  auto da = a.distance, db = b.distance;
  return {[=](float x, float y) { return std::min(da(x, y), db(x, y)); }, Union(a.bounds, b.bounds)};
}

Shape operator&(const Shape& a, const Shape& b) {
  auto da = a.distance, db = b.distance;
  return {[=](float x, float y) { return std::max(da(x, y), db(x, y)); }, Intersection(a.bounds, b.bounds)};
}

Shape operator-(const Shape& a, const Shape& b) {
  auto da = a.distance, db = b.distance;
  // Negating b swaps its inside and outside. Cutting never enlarges a, so its bounds still hold.
  return {[=](float x, float y) { return std::max(da(x, y), -db(x, y)); }, a.bounds};
}

}  // namespace artgen
