/*
 * Paints the pieces of a coastal scene onto a canvas, each from a palette and a position. Within a
 * function, fills run from back to front, and a glow goes down before the solid shape it
 * surrounds. The sea, cliff, pier, lightning and rain use Scale to keep details in proportion to
 * the canvas, while the lighthouse, house, ferry and boat scale with their own size argument.
 * Functions taking a Random draw from the caller's generator, so the number and order of draws
 * affect what is painted afterwards. LabelHas stands apart and tests a label for a word.
 */
#include "artgen/IslandScenery.h"

#include <algorithm>
#include <cmath>

namespace artgen {
namespace {

// Gives 1 on a canvas whose shorter side is 1080 and 0.5 at 540, so lengths multiplied by it keep
// their share of the picture.
float Scale(const Canvas& c) { return std::min(c.Width(), c.Height()) / 1080.0f; }

}  // namespace

// Splits the label at each '+' and compares whole pieces, case included: "night+sea" has "sea" but
// not "se". An empty label counts as one empty piece.
bool LabelHas(const std::string& label, std::string_view word) {
  size_t start = 0;
  // The <= lets the empty piece after a trailing '+' be tested; after the last piece start becomes
  // size + 1 and the loop ends.
  while (start <= label.size()) {
    size_t end = label.find('+', start);
    if (end == std::string::npos) end = label.size();
    if (std::string_view(label).substr(start, end - start) == word) return true;
    start = end + 1;
  }
  return false;
}

void PaintSea(Canvas& c, const Palette& p, Random& r, float horizon, float light_x, float roughness) {
  const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height()), s = Scale(c);
  c.Fill(Rect(0, horizon, w, h - horizon),
         Linear(0, horizon, p.mid.Mix(p.glow, 0.15f * (1 - roughness)), 0, h, p.deep.Shade(-0.45f)));
  // Wave lines get longer and brighter towards the viewer; the light path narrows to the horizon.
  for (float y = horizon + 6 * s; y < h; y += r.Range(9, 24) * s * (1 + (y - horizon) / h)) {
    const float depth = (y - horizon) / std::max(1.0f, h - horizon);
    const float spread = (y - horizon) * 0.4f + 24 * s;
    const float x = light_x + r.Range(-spread, spread) * 0.35f;
    const float len = r.Range(0.25f, 0.9f) * spread;
    c.Fill(Capsule(x - len, y, x + len, y, (2 + 3 * depth) * s), p.glow.Mix(p.light, 0.5f).WithAlpha(r.Range(0.12f, 0.38f) * (1 - roughness * 0.6f)));
    // These fainter streaks ignore the light and scatter over the full width.
    const float ox = r.Range(0, w), olen = r.Range(20, 90) * s * (0.4f + depth);
    c.Fill(Capsule(ox - olen, y, ox + olen, y, (1.5f + 2 * depth) * s), p.light.WithAlpha(0.05f + 0.08f * roughness));
  }
  // A calm sea ends here and takes no further draws from r.
  if (roughness <= 0) return;
  // Breaking crests: dark swells topped with foam.
  const int rows = 6;
  for (int k = 0; k < rows; ++k) {
    const float t = static_cast<float>(k + 1) / rows;
    // Squaring t crowds the rows towards the horizon: the third of six has t = 0.5 and lies a
    // quarter of the way down, the last on the bottom edge.
    const float y = horizon + (h - horizon) * t * t;
    const float amp = (18 + 70 * t) * s * roughness;
    float x = -r.Range(0, 200) * s;
    while (x < w) {
      const float span = r.Range(160, 360) * s * (0.5f + t);
      const float cy = y + r.Range(-0.5f, 0.5f) * amp;
      c.Fill(Ellipse(x + span / 2, cy + amp * 0.6f, span * 0.6f, amp), p.deep.Shade(-0.3f).Mix(p.mid, 0.25f));
      // Foam along the crest, thinner where it spills down the swell's face.
      c.Fill(Ellipse(x + span / 2, cy - amp * 0.3f, span * 0.3f, amp * 0.12f), p.light.WithAlpha(0.3f + 0.2f * t));
      c.Fill(Ellipse(x + span * 0.62f, cy - amp * 0.1f, span * 0.2f, amp * 0.28f), p.light.WithAlpha(0.08f + 0.08f * t));
      // A swell reaches 0.1 of its span past each end, so even the widest step of 1.1 leaves no
      // horizontal gap between neighbours.
      x += span * r.Range(0.8f, 1.1f);
    }
  }
}

void PaintCliff(Canvas& c, const Palette& p, Random& r, float x0, float x1, float top, float foot, const Color& body) {
  const float s = Scale(c);
  const float drop = foot - top;
  c.Fill(Quad(x0, top, x1, top, x1 + drop * 0.35f, foot, x0 - drop * 0.45f, foot), body);
  // Rocky steps on the seaward faces and a strip of grass on top.
  for (int i = 0; i < 5; ++i) {
    // The steps centre on the slanted sides: for a drop of 400 and t = 0.5 the left one sits 90
    // left of x0, so part of it bulges past the outline.
    const float t = r.Range(0.2f, 0.95f);
    const float y = top + drop * t;
    c.Fill(Ellipse(x0 - drop * 0.45f * t, y, r.Range(30, 70) * s, r.Range(14, 30) * s), body.Shade(-0.12f));
    c.Fill(Ellipse(x1 + drop * 0.35f * t, y, r.Range(30, 70) * s, r.Range(14, 30) * s), body.Shade(-0.12f));
  }
  c.Fill(RoundedBox((x0 + x1) / 2, top + 6 * s, (x1 - x0) / 2 + 10 * s, 12 * s, 10 * s), body.Mix(p.glow, 0.12f));
  c.Fill(Rect(x0, top + 14 * s, x1 - x0, 10 * s), body.Shade(-0.1f).WithAlpha(0.6f));
}

void PaintLighthouse(Canvas& c, const Palette& p, float x, float base, float height, bool lit, float beam_dx) {
  const float hw_base = height * 0.11f, hw_top = height * 0.075f;
  // The heights add up to the full size: tower 0.78, gallery 0.01, lantern 0.12, and the vane ends
  // 0.09 above that, at 1.00.
  const float top = base - height * 0.78f;
  const Color white = p.light.Mix(p.mid, 0.08f), shade = p.light.Mix(p.mid, 0.45f);
  // Tapered tower, lit on its left, with a dark band and a door.
  c.Fill(Quad(x - hw_top, top, x + hw_top, top, x + hw_base, base, x - hw_base, base),
         Linear(x - hw_base, 0, white, x + hw_base, 0, shade));
  const float band_y = top + height * 0.3f;
  c.Fill(Quad(x - hw_top * 1.02f - height * 0.01f, band_y, x + hw_top * 1.02f + height * 0.01f, band_y,
              x + hw_top * 1.05f + height * 0.012f, band_y + height * 0.08f, x - hw_top * 1.05f - height * 0.012f,
              band_y + height * 0.08f),
         p.accent.Mix(p.deep, 0.25f));
  c.Fill(RoundedBox(x, base - height * 0.045f, height * 0.025f, height * 0.045f, height * 0.02f), p.deep.Shade(-0.3f));
  c.Fill(RoundedBox(x, top + height * 0.18f, height * 0.012f, height * 0.025f, height * 0.008f), p.deep.Mix(p.glow, lit ? 0.5f : 0.0f));
  // Gallery, lantern room, dome and vane.
  const float gallery = top - height * 0.01f;
  c.Fill(Rect(x - hw_top * 1.5f, gallery, hw_top * 3.0f, height * 0.025f), p.deep.Shade(-0.2f));
  c.Fill(Rect(x - hw_top * 1.45f, gallery - height * 0.035f, hw_top * 2.9f, height * 0.006f), p.deep.Shade(-0.2f));
  const float lantern_top = gallery - height * 0.12f;
  const Shape glass = Rect(x - hw_top * 0.85f, lantern_top, hw_top * 1.7f, height * 0.12f);
  if (lit) {
    c.Glow(Circle(x, lantern_top + height * 0.06f, height * 0.05f), p.glow.Mix(p.light, 0.4f).WithAlpha(0.7f), height * 0.35f);
    // The beam: a long soft wedge widening away from the lamp.
    const float bx = x + beam_dx * height * 2.6f, by = lantern_top + height * 0.06f;
    const float spread = height * 0.22f;
    c.Fill(Triangle(x, by - height * 0.02f, bx, by - spread, bx, by + spread * 0.6f),
           Linear(x, by, p.light.WithAlpha(0.55f), bx, by, p.light.WithAlpha(0.0f)));
    // The glass covers the start of the beam; the bars and dome then go over the glass.
    c.Fill(glass, Radial(x, lantern_top + height * 0.06f, height * 0.09f, p.light, p.glow));
  } else {
    c.Fill(glass, Linear(0, lantern_top, p.mid.Shade(-0.2f), 0, lantern_top + height * 0.12f, p.deep.Shade(-0.2f)));
  }
  for (int k = -1; k <= 1; ++k) {
    c.Fill(Rect(x + static_cast<float>(k) * hw_top * 0.55f - height * 0.004f, lantern_top, height * 0.008f, height * 0.12f), p.deep.Shade(-0.3f));
  }
  c.Fill(Ellipse(x, lantern_top, hw_top * 1.05f, height * 0.055f) & Rect(x - height, lantern_top - height, 2 * height, height),
         p.accent.Mix(p.deep, 0.35f));
  c.Fill(Capsule(x, lantern_top - height * 0.05f, x, lantern_top - height * 0.09f, height * 0.008f), p.deep.Shade(-0.3f));
}

void PaintHouse(Canvas& c, const Palette& p, float x, float base, float width, const Color& body, bool lit) {
  const float hw = width / 2, wall = width * 0.42f;
  c.Fill(Rect(x - hw * 0.86f, base - wall, hw * 1.72f, wall + 1), body);
  // A low curved roof with upturned eaves.
  const Shape roof = Quad(x - hw * 1.1f, base - wall, x + hw * 1.1f, base - wall, x + hw * 0.7f, base - wall - width * 0.28f,
                          x - hw * 0.7f, base - wall - width * 0.28f) -
                     Ellipse(x, base - wall + width * 0.05f, hw * 1.0f, width * 0.09f);
  // The ellipse cut from the roof hollows its underside by up to 0.04 of the width and leaves the
  // outer ends of the eaves whole.
  c.Fill(roof, body.Shade(-0.25f));
  const Shape window = Rect(x - hw * 0.45f, base - wall * 0.75f, hw * 0.5f, wall * 0.4f);
  if (lit) {
    c.Glow(window, p.glow.WithAlpha(0.5f), width * 0.25f);
    c.Fill(window, p.glow.Mix(p.light, 0.3f));
  } else {
    c.Fill(window, body.Shade(-0.35f));
  }
  c.Fill(Rect(x + hw * 0.25f, base - wall * 0.7f, hw * 0.35f, wall * 0.7f), body.Shade(-0.3f));
}

void PaintFerry(Canvas& c, const Palette& p, float x, float waterline, float length, const Color& body) {
  const float hl = length / 2, u = length / 100.0f;
  c.Fill(Quad(x - hl, waterline - 14 * u, x + hl * 1.05f, waterline - 16 * u, x + hl * 0.88f, waterline, x - hl * 0.92f, waterline), body);
  c.Fill(Rect(x - hl * 0.95f, waterline - 15 * u, length * 0.98f, 2.2f * u), p.accent.Mix(p.deep, 0.2f));
  c.Fill(RoundedBox(x - 6 * u, waterline - 20 * u, hl * 0.75f, 6 * u, 1.5f * u), body.Mix(p.light, 0.55f));
  c.Fill(RoundedBox(x - 12 * u, waterline - 29 * u, hl * 0.45f, 4.5f * u, 1.5f * u), body.Mix(p.light, 0.65f));
  c.Fill(Rect(x + 12 * u, waterline - 40 * u, 6 * u, 12 * u), p.accent.Mix(p.deep, 0.3f));
  for (int i = 0; i < 9; ++i) {
    // Nine windows step by 7.6 u from x - 35 u, so the last ends at x + 29.8 u, inside the deck
    // house, whose right edge is x + 31.5 u.
    const Shape win = Rect(x - hl * 0.7f + static_cast<float>(i) * 7.6f * u, waterline - 22 * u, 4 * u, 3.2f * u);
    c.Glow(win, p.glow.WithAlpha(0.35f), 3 * u);
    c.Fill(win, p.glow.Mix(p.light, 0.4f));
  }
  c.Glow(Circle(x + hl * 0.95f, waterline - 18 * u, 1.2f * u), p.accent.WithAlpha(0.8f), 8 * u);
  c.Glow(Circle(x - 12 * u, waterline - 35 * u, 1.2f * u), p.light.WithAlpha(0.9f), 10 * u);
}

void PaintBoat(Canvas& c, const Palette& p, float x, float waterline, float length, const Color& body) {
  const float hl = length / 2, u = length / 100.0f;
  c.Fill(Quad(x - hl, waterline - 18 * u, x + hl, waterline - 22 * u, x + hl * 0.75f, waterline, x - hl * 0.8f, waterline), body);
  c.Fill(Rect(x - 10 * u, waterline - 42 * u, 24 * u, 22 * u), body.Mix(p.light, 0.3f));
  c.Fill(Capsule(x + 25 * u, waterline - 20 * u, x + 25 * u, waterline - 90 * u, 2.5f * u), body.Shade(-0.2f));
  // The stay starts just under the masthead and slopes down towards the stern.
  c.Fill(Capsule(x + 25 * u, waterline - 88 * u, x - 40 * u, waterline - 22 * u, 1.2f * u), body.Shade(-0.2f).WithAlpha(0.8f));
  c.Glow(Circle(x + 25 * u, waterline - 90 * u, 2 * u), p.glow.WithAlpha(0.8f), 8 * u);
}

void PaintPier(Canvas& c, const Palette& p, float x0, float x1, float y, float foot, const Color& body, bool lamps) {
  const float s = Scale(c);
  c.Fill(Rect(x0, y, x1 - x0, 16 * s), body);
  // Piles start at deck height, so they show as darker strips across the deck on their way down to
  // foot.
  for (float x = x0 + 20 * s; x < x1; x += 90 * s) c.Fill(Rect(x, y, 12 * s, foot - y), body.Shade(-0.2f));
  if (!lamps) return;
  // Lamps keep 20 scaled units clear of the far end: on a pier 700 units long they stand at 60,
  // 320 and 580.
  for (float x = x0 + 60 * s; x < x1 - 20 * s; x += 260 * s) {
    c.Fill(Capsule(x, y, x, y - 110 * s, 5 * s), body);
    c.Glow(Circle(x, y - 112 * s, 8 * s), p.glow.WithAlpha(0.7f), 50 * s);
    c.Fill(Circle(x, y - 112 * s, 7 * s), p.glow.Mix(p.light, 0.5f));
  }
}

void PaintLightning(Canvas& c, const Palette& p, Random& r, float x, float top, float bottom) {
  const float s = Scale(c);
  float px = x, py = top;
  // Seven equal steps bring the bolt down to bottom, while x drifts by up to 70 scaled units in
  // each.
  const float step = (bottom - top) / 7;
  c.Glow(Capsule(x, top, x, bottom, 30 * s), p.glow.WithAlpha(0.18f), 220 * s);
  for (int i = 0; i < 7; ++i) {
    const float nx = px + r.Range(-70, 70) * s, ny = py + step;
    c.Glow(Capsule(px, py, nx, ny, 4 * s), p.glow.WithAlpha(0.5f), 16 * s);
    c.Fill(Capsule(px, py, nx, ny, (7 - static_cast<float>(i) * 0.6f) * s), p.light);
    // The fork after the third step leans right, the one after the fifth left. Each drops 1.3
    // steps, so the lower one ends at 6.3 of 7 steps, above the bolt's foot.
    if (i == 2 || i == 4) {  // a fork
      const float fx = nx + r.Range(60, 140) * s * (i == 2 ? 1 : -1), fy = ny + step * 1.3f;
      c.Fill(Capsule(nx, ny, fx, fy, 3 * s), p.light.WithAlpha(0.85f));
    }
    px = nx;
    py = ny;
  }
}

void PaintRainOnGlass(Canvas& c, const Palette& p, Random& r, float x, float y, float w, float h) {
  const float s = Scale(c);
  // Dividing by s squared ties the count to the pane's share of the canvas instead of its
  // resolution: a 1080 by 1080 pane at s = 1 gets 729 + 10 drops.
  const int drops = static_cast<int>(w * h / (1600 * s * s)) + 10;
  for (int i = 0; i < drops; ++i) {
    const float dx = x + r.Range(0, w), dy = y + r.Range(0, h), rad = r.Range(2, 6) * s;
    c.Fill(Circle(dx, dy, rad), p.light.WithAlpha(r.Range(0.15f, 0.35f)));
    if (i % 5 == 0) {
      // The trail is shortened to the room left below the drop, so its end point does not pass the
      // pane's lower edge.
      const float len = std::min(r.Range(40, 160) * s, y + h - dy);
      c.Fill(Capsule(dx, dy, dx + r.Range(-6, 6) * s, dy + len, rad * 0.5f), p.light.WithAlpha(0.14f));
    }
  }
}

}  // namespace artgen
