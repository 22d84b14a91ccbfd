// Night-city scene motifs (skyline, rain, sea, room, hills), the dream and shatter pictures and the
// error image.
#include <algorithm>
#include <cmath>

#include "artgen/Glyphs.h"
#include "artgen/Motifs.h"
#include "artgen/Scenery.h"

namespace artgen {
namespace {

// Paints whole-canvas scenes from back to front, so that each layer covers the one behind it, plus
// a plain error picture. The skyline, the rain and the view from the room share one city painter,
// while the other scenes build their own background. Random values are taken in the order of the
// code, so a new draw in the city painter also changes what its callers paint afterwards. The
// error picture uses no randomness and gets no vignette.
float W(const Canvas& c) { return static_cast<float>(c.Width()); }
float H(const Canvas& c) { return static_cast<float>(c.Height()); }
// The scale is 1 at 1080 pixels on the shorter side, whereas the object motifs use 512. Sizes in
// units can't be copied from one set to the other unchanged.
float Unit(const Canvas& c) { return std::min(W(c), H(c)) / 1080.0f; }

// horizon_at is a fraction of the height of the canvas passed in, not a pixel position, so the
// same call works for a full picture and for a small window.
void CityNight(Canvas& c, MotifContext& m, float horizon_at, bool with_moon = true) {
  const Palette& p = m.palette;
  Random& r = m.random;
  const float h = H(c), s = Unit(c);
  const float horizon = h * horizon_at;
  PaintSky(c, p, horizon);
  // The star count follows the area: 1080 by 1920 gives 60 + 12 = 72, and half that size on both
  // sides gives 15 + 12 = 27. The added 12 keeps small canvases from looking empty.
  PaintStars(c, p, r, horizon * 0.6f, static_cast<int>(60 * W(c) * h / (1080.0f * 1920.0f)) + 12);
  // The moon's place is drawn even when no moon is wanted, so switching it off leaves the random
  // values for the skylines as they were.
  const float moon_x = W(c) * r.Range(0.2f, 0.8f), moon_y = horizon * r.Range(0.15f, 0.3f);
  if (with_moon) PaintMoon(c, p, moon_x, moon_y, 70 * s);
  PaintSkyline(c, p, r, horizon, horizon * 0.12f, horizon * 0.3f, p.mid.Mix(p.deep, 0.55f), 0.12f);
  PaintBokeh(c, p, r, horizon * 0.6f, horizon, 10, 50 * s);
  // The nearer row is darker and comes last, so it covers the feet of the far row and the lights
  // between them.
  PaintSkyline(c, p, r, horizon + 4, horizon * 0.05f, horizon * 0.2f, p.deep.Shade(-0.3f), 0.3f);
}

}  // namespace

void DrawSkyline(Canvas& c, MotifContext& m) {
  // The 0.72 is repeated below as the base of the street lights. Change both together, or the
  // lights will no longer start just under the skyline.
  CityNight(c, m, 0.72f);
  // Street lights on the ground.
  const float s = Unit(c), base = H(c) * 0.72f;
  for (int i = 0; i < 12; ++i) {
    const float x = m.random.Range(0, W(c)), y = m.random.Range(base + 20 * s, H(c));
    c.Glow(Circle(x, y, 6 * s), m.palette.glow.WithAlpha(0.5f), 30 * s);
  }
  PaintVignette(c, 0.45f);
}

void DrawRain(Canvas& c, MotifContext& m) {
  CityNight(c, m, 0.68f);
  // The haze goes over the finished city but under the rain, so the buildings fade while the
  // streaks stay clear.
  c.FillAll(Solid(m.palette.mid.WithAlpha(0.18f)));  // haze
  PaintRain(c, m.palette, m.random, static_cast<int>(500 * W(c) * H(c) / (1080.0f * 1920.0f)) + 40);
  PaintVignette(c, 0.5f);
}

void DrawSea(Canvas& c, MotifContext& m) {
  const Palette& p = m.palette;
  const float horizon = H(c) * 0.58f, s = Unit(c);
  PaintSky(c, p, horizon);
  PaintStars(c, p, m.random, horizon * 0.7f, 50);
  // The moon and the water get the same moon_x, so that both work from one column.
  const float moon_x = W(c) * m.random.Range(0.3f, 0.7f);
  PaintMoon(c, p, moon_x, horizon * 0.45f, 90 * s);
  PaintSkyline(c, p, m.random, horizon, horizon * 0.02f, horizon * 0.07f, p.deep.Shade(-0.2f), 0.25f);
  PaintWater(c, p, m.random, horizon, moon_x);
  PaintVignette(c, 0.45f);
}

void DrawRoom(Canvas& c, MotifContext& m) {
  const Palette& p = m.palette;
  const float w = W(c), h = H(c), s = Unit(c);
  // A dark room with a tall window onto the city, a lamp, and a desk.
  c.FillAll(Linear(0, 0, p.deep.Mix(p.mid, 0.35f), 0, h, p.deep.Shade(-0.3f)));
  const float wx = w * 0.18f, wy = h * 0.12f, ww = w * 0.64f, wh = h * 0.5f;
  // The city is painted on a canvas of the window's size, so its own unit shrinks with it. In a
  // 1080 by 1920 room the view is 691 by 960 and the unit about 0.64. The separate canvas also
  // keeps the city from spilling onto the wall.
  Canvas view(static_cast<int>(ww), static_cast<int>(wh));
  {
    MotifContext inner{m.item, p, m.random, m.lettering};
    CityNight(view, inner, 0.8f);
  }
  for (int y = 0; y < view.Height(); ++y) {
    for (int x = 0; x < view.Width(); ++x) c.Blend(static_cast<int>(wx) + x, static_cast<int>(wy) + y, view.At(x, y), 1.0f);
  }
  const Color frame = p.deep.Shade(-0.5f);
  const float bar = 14 * s;
  // The frame and curtains come after the view is copied in, so they lie over its edges.
  c.Fill(Rect(wx - bar, wy - bar, ww + 2 * bar, bar), frame);
  c.Fill(Rect(wx - bar, wy + wh, ww + 2 * bar, bar * 2), frame);
  c.Fill(Rect(wx - bar, wy, bar, wh), frame);
  c.Fill(Rect(wx + ww, wy, bar, wh), frame);
  c.Fill(Rect(wx + ww / 2 - bar / 2, wy, bar, wh), frame);
  // Curtains.
  c.Fill(RoundedBox(wx - bar, wy + wh * 0.5f, w * 0.07f, wh * 0.56f, 30 * s), Linear(0, 0, p.accent.Mix(p.deep, 0.6f), w * 0.1f, 0, p.accent.Mix(p.deep, 0.8f)));
  c.Fill(RoundedBox(wx + ww + bar, wy + wh * 0.5f, w * 0.07f, wh * 0.56f, 30 * s), Linear(wx + ww, 0, p.accent.Mix(p.deep, 0.8f), w, 0, p.accent.Mix(p.deep, 0.6f)));
  // The lamp's pool of light and the desk.
  const float lamp_x = w * 0.8f, desk_y = h * 0.74f;
  c.Glow(Circle(lamp_x, desk_y - 120 * s, 40 * s), p.glow.WithAlpha(0.35f), 320 * s);
  c.Fill(Triangle(lamp_x - 60 * s, desk_y - 110 * s, lamp_x + 60 * s, desk_y - 110 * s, lamp_x, desk_y - 190 * s), p.glow.Mix(p.light, 0.3f));
  c.Fill(Capsule(lamp_x, desk_y - 110 * s, lamp_x, desk_y, 8 * s), frame);
  c.Fill(Rect(0, desk_y, w, 30 * s), p.mid.Mix(p.deep, 0.6f));
  // The height is measured from desk_y although the box starts 30 units lower, so it extends past
  // the bottom edge and leaves no strip of wall.
  c.Fill(Rect(0, desk_y + 30 * s, w, h - desk_y), p.deep.Shade(-0.45f));
  // A phone glowing on the desk.
  c.Glow(RoundedBox(w * 0.35f, desk_y - 12 * s, 60 * s, 10 * s, 6 * s), p.accent.WithAlpha(0.5f), 40 * s);
  c.Fill(RoundedBox(w * 0.35f, desk_y - 12 * s, 60 * s, 10 * s, 6 * s), p.deep.Shade(-0.6f));
  PaintVignette(c, 0.5f);
}

void DrawHills(Canvas& c, MotifContext& m) {
  const Palette& p = m.palette;
  const float horizon = H(c) * 0.55f, s = Unit(c);
  PaintSky(c, p, horizon + H(c) * 0.1f);
  PaintStars(c, p, m.random, horizon, 80);
  PaintMoon(c, p, W(c) * m.random.Range(0.25f, 0.75f), horizon * 0.35f, 60 * s);
  PaintHills(c, p, m.random, horizon);
  // A lone tree and a path of fireflies.
  const float tx = W(c) * m.random.Range(0.2f, 0.8f), ty = horizon + H(c) * 0.12f;
  c.Fill(Capsule(tx, ty, tx, ty - 160 * s, 18 * s), p.deep.Shade(-0.5f));
  // The lowest point of the middle circle is 110 units above the foot of the tree, so the crown
  // hides the top of the 160-unit trunk.
  c.Fill(Circle(tx, ty - 200 * s, 90 * s) | Circle(tx - 70 * s, ty - 160 * s, 60 * s) | Circle(tx + 70 * s, ty - 160 * s, 60 * s), p.deep.Shade(-0.5f));
  for (int i = 0; i < 20; ++i) {
    const float x = m.random.Range(0, W(c)), y = m.random.Range(horizon, H(c));
    c.Glow(Circle(x, y, 3 * s), p.glow.WithAlpha(0.7f), 14 * s);
  }
  PaintVignette(c, 0.5f);
}

void DrawDream(Canvas& c, MotifContext& m) {
  const Palette& p = m.palette;
  const float w = W(c), h = H(c), s = Unit(c);
  c.FillAll(Linear(0, 0, p.deep, w * 0.3f, h, p.mid));
  PaintStars(c, p, m.random, h, 120);
  // Floating spheres and ribbons of light.
  for (int i = 0; i < 14; ++i) {
    const float x = m.random.Range(0, w), y = m.random.Range(0, h), r = m.random.Range(30, 140) * s;
    const Color col = (i % 2 ? p.accent : p.glow);
    c.Glow(Circle(x, y, r), col.WithAlpha(0.2f), r * 0.8f);
    // The highlight is shifted 0.35 r left and up, about 0.495 r in all. The far rim is therefore
    // 1.495 r away, and a gradient of 1.5 r fades right across the sphere. The low alpha lets
    // whatever lies behind shine through.
    c.Fill(Circle(x, y, r), Radial(x - r * 0.35f, y - r * 0.35f, r * 1.5f, p.light.WithAlpha(0.55f), col.WithAlpha(0.15f)));
  }
  for (int i = 0; i < 3; ++i) {
    const float y = h * (0.3f + 0.2f * static_cast<float>(i));
    // The centre is one radius below y, so the top of the arc touches y. The first ring has its
    // centre at 1.2 h and its top at 0.3 h, and only the upper part of the circle is in view.
    c.Fill(Ring(w * 0.5f, y + h * 0.9f, h * 0.9f, 6 * s), p.light.WithAlpha(0.18f));
  }
  PaintVignette(c, 0.35f);
}

void DrawShatter(Canvas& c, MotifContext& m) {
  const Palette& p = m.palette;
  const float w = W(c), h = H(c), s = Unit(c);
  c.FillAll(Radial(w * 0.5f, h * 0.45f, std::max(w, h) * 0.7f, p.mid, p.deep.Shade(-0.6f)));
  const float cx = w * m.random.Range(0.4f, 0.6f), cy = h * m.random.Range(0.4f, 0.5f);
  c.Glow(Circle(cx, cy, 30 * s), p.accent.WithAlpha(0.6f), 260 * s);
  // Cracks running out from the point of impact, with a few rings between them.
  for (int i = 0; i < 14; ++i) {
    // 0.4488 is a full circle divided by 14, so a different number of cracks needs a different
    // step. The jitter of 0.15 is less than half a step, so neighbouring cracks can't start in
    // swapped order.
    float a = static_cast<float>(i) * 0.4488f + m.random.Range(-0.15f, 0.15f);
    float x = cx, y = cy;
    const int steps = m.random.Int(3, 6);
    for (int k = 0; k < steps; ++k) {
      const float len = m.random.Range(80, 220) * s;
      const float nx = x + len * std::cos(a), ny = y + len * std::sin(a);
      // Each segment starts where the last one ended and is 0.6 units thinner. The width stays
      // positive only up to k = 7, which limits how many steps can be allowed.
      c.Fill(Capsule(x, y, nx, ny, (4.5f - static_cast<float>(k) * 0.6f) * s), p.light.WithAlpha(0.75f));
      x = nx;
      y = ny;
      a += m.random.Range(-0.3f, 0.3f);
    }
  }
  for (int k = 1; k <= 3; ++k) c.Fill(Ring(cx, cy, static_cast<float>(k) * 110 * s, 2.5f * s), p.light.WithAlpha(0.35f));
  PaintVignette(c, 0.6f);
}

void DrawError(Canvas& c, MotifContext& m) {
  const Palette& p = m.palette;
  // The minimum of 8 keeps the loop step above zero on canvases narrower than 8 pixels, where the
  // division gives 0. A width of 1080 gives cells of 135.
  const int cell = std::max(8, c.Width() / 8);
  for (int y = 0; y < c.Height(); y += cell) {
    for (int x = 0; x < c.Width(); x += cell) {
      const bool odd = ((x / cell) + (y / cell)) % 2 != 0;
      c.Fill(Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(cell), static_cast<float>(cell)),
             odd ? p.accent : p.deep);
    }
  }
  const float w = W(c), h = H(c), u = std::min(w, h);
  c.Fill(Circle(w / 2, h / 2, u * 0.3f), p.light);
  if (auto g = Glyph("exclaim", w / 2, h / 2, u * 0.22f)) c.Fill(*g, p.accent);
}

}  // namespace artgen
