// Indoor motifs of the island story: Grandma's house, the harbour café, the lamp room, the spiral
// stairs, the gallery at sunrise, the dream of the tide table, a lamp in a dark window and the
// monologue at the window. Windows show an island scene drawn by another motif.
#include <algorithm>
#include <cmath>

#include "artgen/IslandObjects.h"
#include "artgen/IslandScenery.h"
#include "artgen/Motifs.h"
#include "artgen/Scenery.h"
#include "artgen/Silhouettes.h"

namespace artgen {
namespace {

float W(const Canvas& c) { return static_cast<float>(c.Width()); }
float H(const Canvas& c) { return static_cast<float>(c.Height()); }
float Unit(const Canvas& c) { return std::min(W(c), H(c)) / 1080.0f; }
bool Has(const MotifContext& m, std::string_view word) { return LabelHas(m.item.label, word); }

// Draws motif `fn` with `label` into the box (x, y, w, h) of the picture: the view out of a window.
void PaintView(Canvas& c, MotifContext& m, MotifFn fn, const std::string& label, float x, float y, float w, float h) {
  Canvas view(std::max(1, static_cast<int>(w)), std::max(1, static_cast<int>(h)));
  ArtItem item = m.item;
  item.label = label;
  MotifContext inner{item, m.palette, m.random, m.lettering};
  fn(view, inner);
  for (int vy = 0; vy < view.Height(); ++vy) {
    for (int vx = 0; vx < view.Width(); ++vx) c.Blend(static_cast<int>(x) + vx, static_cast<int>(y) + vy, view.At(vx, vy), 1.0f);
  }
}

// A window frame with a cross bar around the box.
void PaintFrame(Canvas& c, const Color& frame, float x, float y, float w, float h, float bar) {
  c.Fill(Rect(x - bar, y - bar, w + 2 * bar, bar), frame);
  c.Fill(Rect(x - bar, y + h, w + 2 * bar, bar * 1.6f), frame);
  c.Fill(Rect(x - bar, y, bar, h), frame);
  c.Fill(Rect(x + w, y, bar, h), frame);
  c.Fill(Rect(x + w / 2 - bar / 2, y, bar, h), frame);
  c.Fill(Rect(x, y + h * 0.45f - bar / 2, w, bar * 0.7f), frame);
}

// Grandma's room at night: wooden walls, a rain-streaked window onto the dark island.
void PaintHouseRoom(Canvas& c, MotifContext& m, float wx, float wy, float ww, float wh) {
  const Palette& p = m.palette;
  const float w = W(c), h = H(c), s = Unit(c);
  c.FillAll(Linear(0, 0, p.deep.Mix(p.glow, 0.12f), 0, h, p.deep.Shade(-0.35f)));
  for (float x = 0; x < w; x += 90 * s) c.Fill(Rect(x, 0, 3 * s, h * 0.75f), p.deep.Shade(-0.3f).WithAlpha(0.5f));
  PaintView(c, m, DrawLighthouse, "night", wx, wy, ww, wh);
  PaintRainOnGlass(c, p, m.random, wx, wy, ww, wh);
  PaintFrame(c, p.deep.Shade(-0.5f), wx, wy, ww, wh, 16 * s);
  c.Fill(Rect(0, h * 0.75f, w, h * 0.25f), Linear(0, h * 0.75f, p.mid.Mix(p.deep, 0.55f).Mix(p.glow, 0.1f), 0, h, p.deep.Shade(-0.5f)));
}

// The open sea with the sun just up: the view from the top of the tower.
void DrawSunriseSea(Canvas& c, MotifContext& m) {
  const Palette& p = m.palette;
  const float w = W(c), h = H(c), s = Unit(c);
  const float horizon = h * 0.62f;
  PaintSky(c, p, horizon);
  c.Glow(Circle(w * 0.62f, horizon, 80 * s), p.glow.WithAlpha(0.65f), 420 * s);
  c.Fill(Circle(w * 0.62f, horizon, 90 * s) & Rect(0, 0, w, horizon), p.glow.Mix(p.light, 0.55f));
  PaintSea(c, p, m.random, horizon, w * 0.62f, 0);
}

}  // namespace

void DrawHouse(Canvas& c, MotifContext& m) {
  const Palette& p = m.palette;
  const float w = W(c), h = H(c), s = Unit(c);
  PaintHouseRoom(c, m, w * 0.12f, h * 0.14f, w * 0.5f, h * 0.32f);
  // The tide table pinned on the wall, a low table with Grandma's phone, a warm lamp.
  PaintTideTable(c, p, m.random, w * 0.8f, h * 0.34f, w * 0.14f, h * 0.1f, true);
  c.Fill(Circle(w * 0.8f, h * 0.245f, 8 * s), Color{0.84f, 0.16f, 0.18f, 1});
  c.Glow(Circle(w * 0.2f, h * 0.66f, 30 * s), p.glow.WithAlpha(0.35f), 300 * s);
  c.Fill(RoundedBox(w * 0.5f, h * 0.8f, w * 0.36f, 16 * s, 6 * s), p.glow.Mix(p.deep, 0.6f));
  c.Fill(Rect(w * 0.18f, h * 0.8f, 20 * s, h * 0.06f) | Rect(w * 0.8f, h * 0.8f, 20 * s, h * 0.06f), p.deep.Shade(-0.4f));
  c.Glow(RoundedBox(w * 0.55f, h * 0.8f - 20 * s, 50 * s, 10 * s, 5 * s), p.accent.WithAlpha(0.5f), 50 * s);
  c.Fill(RoundedBox(w * 0.55f, h * 0.8f - 20 * s, 50 * s, 10 * s, 5 * s), p.deep.Shade(-0.6f));
  PaintVignette(c, 0.5f);
}

void DrawMonologue(Canvas& c, MotifContext& m) {
  const Palette& p = m.palette;
  const float w = W(c), h = H(c);
  PaintHouseRoom(c, m, w * 0.15f, h * 0.12f, w * 0.7f, h * 0.5f);
  // Dain seen from behind, looking out at the dark lighthouse.
  const float u = w * 0.12f, hy = h * 0.66f;
  const Shape back = BustShape(w * 0.5f, hy, u, 0);
  c.Glow(back, p.glow.WithAlpha(0.25f), u * 0.6f);
  c.Fill(back, p.deep.Shade(-0.6f));
  c.Fill(Ellipse(w * 0.5f, hy + 1.75f * u, 1.25f * u, 0.5f * u), Color{0.62f, 0.5f, 0.14f, 1});  // the raincoat hood
  PaintVignette(c, 0.5f);
}

void DrawCafe(Canvas& c, MotifContext& m) {
  const Palette& p = m.palette;
  const float w = W(c), h = H(c), s = Unit(c);
  c.FillAll(Linear(0, 0, p.glow.Mix(p.deep, 0.55f), 0, h, p.deep.Mix(p.glow, 0.1f).Shade(-0.3f)));
  // The big window over the window seat, the lighthouse out on its cliff.
  const float wx = w * 0.08f, wy = h * 0.16f, ww = w * 0.84f, wh = h * 0.36f;
  PaintView(c, m, DrawLighthouse, "day", wx, wy, ww, wh);
  PaintFrame(c, p.deep.Mix(p.glow, 0.2f).Shade(-0.3f), wx, wy, ww, wh, 18 * s);
  // Pendant lamps.
  for (int i = 0; i < 3; ++i) {
    const float x = w * (0.25f + 0.25f * static_cast<float>(i));
    c.Fill(Capsule(x, 0, x, h * 0.1f, 3 * s), p.deep);
    c.Glow(Circle(x, h * 0.11f, 20 * s), p.glow.WithAlpha(0.6f), 140 * s);
    c.Fill(Ellipse(x, h * 0.105f, 50 * s, 26 * s) & Rect(x - 60 * s, 0, 120 * s, h * 0.105f), p.accent.Mix(p.deep, 0.3f));
  }
  // The window seat: bench, cushions, a small table with a cup and salt bread.
  const float seat = h * 0.6f;
  c.Fill(Rect(wx - 18 * s, wy + wh + 28 * s, ww + 36 * s, seat - wy - wh), p.deep.Mix(p.glow, 0.25f).Shade(-0.2f));
  c.Fill(RoundedBox(w * 0.5f, seat, w * 0.44f, 30 * s, 16 * s), p.accent.Mix(p.light, 0.25f));
  c.Fill(RoundedBox(w * 0.3f, seat - 60 * s, 90 * s, 50 * s, 24 * s), p.accent.Mix(p.light, 0.45f));
  c.Fill(RoundedBox(w * 0.7f, seat - 60 * s, 90 * s, 50 * s, 24 * s), p.mid.Mix(p.light, 0.35f));
  const float table = h * 0.72f;
  c.Fill(RoundedBox(w * 0.5f, table, w * 0.3f, 14 * s, 7 * s), p.glow.Mix(p.deep, 0.5f));
  c.Fill(Rect(w * 0.5f - 10 * s, table, 20 * s, h * 0.12f), p.deep.Shade(-0.3f));
  c.Fill(RoundedBox(w * 0.42f, table - 40 * s, 34 * s, 30 * s, 8 * s), p.light);
  c.Fill(Ring(w * 0.42f + 40 * s, table - 42 * s, 14 * s, 7 * s), p.light);
  c.Fill(Ellipse(w * 0.58f, table - 26 * s, 60 * s, 22 * s), Linear(0, table - 48 * s, Color{0.93f, 0.74f, 0.42f, 1}, 0, table, Color{0.72f, 0.46f, 0.2f, 1}));
  c.Fill(Rect(0, h * 0.86f, w, h * 0.14f), p.deep.Shade(-0.45f));
  PaintVignette(c, 0.4f);
}

void DrawLampRoom(Canvas& c, MotifContext& m) {
  const Palette& p = m.palette;
  const float w = W(c), h = H(c), s = Unit(c);
  const bool sunrise = Has(m, "sunrise");
  // Outside the glass: the storm, or the calm sea at sunrise.
  const float gy = h * 0.08f, gh = h * 0.62f;
  PaintView(c, m, sunrise ? DrawSunriseSea : DrawTyphoon, sunrise ? "" : "ferry", 0, gy, w, gh);
  if (!sunrise) PaintRainOnGlass(c, p, m.random, 0, gy, w, gh);
  // Brass-framed panes, the floor below them, the lamp in the middle.
  const Color brass{0.55f, 0.40f, 0.18f, 1};
  c.Fill(Rect(0, 0, w, gy), p.deep.Shade(-0.4f));
  c.Fill(Rect(0, gy + gh, w, h - gy - gh), Linear(0, gy + gh, p.deep.Mix(brass, 0.3f), 0, h, p.deep.Shade(-0.5f)));
  for (int k = 0; k <= 4; ++k) c.Fill(Rect(w * 0.25f * static_cast<float>(k) - 10 * s, gy, 20 * s, gh), brass.Shade(-0.3f));
  c.Fill(Rect(0, gy + gh * 0.5f, w, 12 * s), brass.Shade(-0.3f));
  c.Fill(Rect(0, gy + gh - 10 * s, w, 24 * s), brass);
  c.Fill(Ellipse(w / 2, h * 0.9f, w * 0.35f, h * 0.04f), brass.Shade(-0.4f));
  PaintBrassLamp(c, p, w / 2, h * 0.9f, h * 0.34f, !Has(m, "unlit"));
  PaintVignette(c, 0.45f);
}

void DrawStairs(Canvas& c, MotifContext& m) {
  const Palette& p = m.palette;
  const float w = W(c), h = H(c), s = Unit(c);
  const bool lamp = Has(m, "lamp");
  // The inside of the tower: a curved wall and the steps of the spiral rising across it.
  c.FillAll(Linear(0, 0, p.mid.Mix(p.deep, 0.5f), w, 0, p.deep.Shade(-0.5f)));
  c.Fill(Ellipse(w * 0.5f, h * 0.5f, w * 0.38f, h * 0.6f), p.mid.Mix(p.deep, 0.3f).WithAlpha(0.5f));
  for (int i = 0; i < 16; ++i) {
    const float t = static_cast<float>(i) / 15;
    const float a = t * 5.4f;
    const float x = w * 0.5f + std::cos(a) * w * 0.36f, y = h * (0.98f - 0.95f * t);
    const float depth = 0.5f + 0.5f * std::sin(a);
    c.Fill(Quad(w * 0.5f, y - 6 * s, x, y - 40 * s, x, y, w * 0.5f, y + 14 * s),
           p.light.Mix(p.mid, 0.6f).Shade(-0.5f * (1 - depth)).WithAlpha(0.9f));
    c.Fill(Rect(std::min(x, w * 0.5f), y, std::fabs(x - w * 0.5f), 8 * s), p.deep.Shade(-0.3f));
  }
  c.Fill(Rect(w * 0.5f - 14 * s, 0, 28 * s, h), p.deep.Shade(-0.4f));  // the newel post
  // The climber on the stairs: Dain with a torch, or Grandma with her lamp in a dream.
  const int style = lamp ? 5 : 0;
  const float u = w * 0.032f, cx = w * 0.66f, hy = h * 0.52f;
  const float feet = hy + 10.9f * u;  // the step the climber stands on
  c.Fill(Quad(w * 0.5f, feet - 8 * s, w * 0.88f, feet - 16 * s, w * 0.88f, feet + 6 * s, w * 0.5f, feet + 12 * s),
         p.light.Mix(p.mid, 0.5f).WithAlpha(0.95f));
  c.Fill(Rect(w * 0.5f, feet + 6 * s, w * 0.38f, 8 * s), p.deep.Shade(-0.3f));
  if (lamp) {
    c.Glow(Circle(cx + 3.0f * u, hy + 4.9f * u, 0.5f * u), p.glow.WithAlpha(0.6f), 16 * u);
  } else {
    c.Fill(Triangle(cx - 1.8f * u, hy + 4.0f * u, cx - 16 * u, hy - 6 * u, cx - 12 * u, hy + 6 * u), p.light.WithAlpha(0.25f));
  }
  PaintSilhouette(c, p, FigureShape(cx, hy, u, style), u);
  PaintFigureDetails(c, p, cx, hy, u, style);
  if (lamp) {
    for (int i = 0; i < 24; ++i) c.Fill(Star(m.random.Range(0, w), m.random.Range(0, h), m.random.Range(4, 10) * s, 0.35f), p.light.WithAlpha(0.4f));
  }
  PaintVignette(c, 0.55f);
}

void DrawGallery(Canvas& c, MotifContext& m) {
  const Palette& p = m.palette;
  const float w = W(c), h = H(c), s = Unit(c);
  // Sunrise over the sea from the top of the tower; Dain and the taller Seha at the rail.
  DrawSunriseSea(c, m);
  c.Fill(Rect(0, 0, w * 0.18f, h), Linear(0, 0, p.light.Mix(p.mid, 0.3f).WithAlpha(0.5f), w * 0.18f, 0, p.deep.WithAlpha(0.7f)));
  const float u = w * 0.05f;
  PaintSilhouette(c, p, FigureShape(w * 0.42f, h * 0.5f, u, 0), u);
  PaintFigureDetails(c, p, w * 0.42f, h * 0.5f, u, 0);
  PaintSilhouette(c, p, FigureShape(w * 0.58f, h * 0.5f - 1.6f * u, u * 1.12f, 1), u * 1.12f);
  const float rail = h * 0.78f;
  c.Fill(Capsule(-10, rail, w + 10, rail, 14 * s), p.deep.Shade(-0.5f));
  c.Fill(Rect(0, rail + 120 * s, w, h), p.deep.Shade(-0.55f));
  for (float x = 30 * s; x < w; x += 80 * s) c.Fill(Capsule(x, rail, x, rail + 120 * s, 6 * s), p.deep.Shade(-0.5f));
  PaintVignette(c, 0.4f);
}

void DrawLap(Canvas& c, MotifContext& m) {
  const Palette& p = m.palette;
  const float w = W(c), h = H(c), s = Unit(c);
  // A child on her grandmother's lap, the tide table open between them, in a lamp's glow.
  c.FillAll(Radial(w * 0.5f, h * 0.5f, std::max(w, h) * 0.7f, p.mid.Mix(p.glow, 0.2f), p.deep.Shade(-0.4f)));
  c.Glow(Circle(w * 0.5f, h * 0.55f, 200 * s), p.glow.WithAlpha(0.3f), 300 * s);
  const float u = w * 0.07f;
  const Shape grandma = BustShape(w * 0.42f, h * 0.3f, u, 5) | Ellipse(w * 0.5f, h * 0.85f, w * 0.34f, h * 0.12f);
  PaintSilhouette(c, p, grandma, u);
  const Shape child = BustShape(w * 0.58f, h * 0.52f, u * 0.62f, 0);
  PaintSilhouette(c, p, child, u * 0.62f);
  PaintTideTable(c, p, m.random, w * 0.52f, h * 0.78f, w * 0.16f, h * 0.09f, true);
  for (int i = 0; i < 20; ++i) c.Fill(Star(m.random.Range(0, w), m.random.Range(0, h * 0.5f), m.random.Range(4, 9) * s, 0.35f), p.light.WithAlpha(0.45f));
  PaintVignette(c, 0.45f);
}

void DrawLampWindow(Canvas& c, MotifContext& m) {
  const Palette& p = m.palette;
  const float w = W(c), h = H(c), s = Unit(c);
  // A dark wall in the rain and one window with a lamp glowing behind it.
  c.FillAll(Linear(0, 0, p.deep, 0, h, p.deep.Shade(-0.5f)));
  for (float y = 0; y < h; y += 60 * s) c.Fill(Rect(0, y, w, 3 * s), p.mid.WithAlpha(0.15f));
  const float wx = w * 0.3f, wy = h * 0.25f, ww = w * 0.4f, wh = h * 0.45f;
  c.Glow(Rect(wx, wy, ww, wh), p.glow.WithAlpha(0.35f), 160 * s);
  c.Fill(Rect(wx, wy, ww, wh), Radial(w / 2, wy + wh * 0.7f, wh, p.glow.Mix(p.light, 0.2f), p.glow.Mix(p.deep, 0.6f)));
  PaintBrassLamp(c, p, w / 2, wy + wh - 10 * s, wh * 0.5f, true);
  PaintRainOnGlass(c, p, m.random, wx, wy, ww, wh);
  PaintFrame(c, p.deep.Shade(-0.5f), wx, wy, ww, wh, 14 * s);
  PaintRain(c, p, m.random, 200);
  PaintVignette(c, 0.5f);
}

}  // namespace artgen
