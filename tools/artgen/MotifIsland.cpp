// Island scene motifs: the lighthouse on its cliff, the harbour, the island from the sea, the
// reef path, the typhoon, the police box, the title and the chapter covers. Their labels are
// "+"-separated words that switch parts on ("lit" lights the lamp, "ferry" moors the ferry ...).
#include <algorithm>
#include <cmath>

#include "artgen/IslandObjects.h"
#include "artgen/IslandScenery.h"
#include "artgen/Motifs.h"
#include "artgen/Scenery.h"

namespace artgen {
namespace {

float W(const Canvas& c) { return static_cast<float>(c.Width()); }
float H(const Canvas& c) { return static_cast<float>(c.Height()); }
float Unit(const Canvas& c) { return std::min(W(c), H(c)) / 1080.0f; }
bool Has(const MotifContext& m, std::string_view word) { return LabelHas(m.item.label, word); }

// Dark storm clouds rolling over the top of the picture, down to `bottom`.
void PaintStormClouds(Canvas& c, const Palette& p, Random& r, float bottom) {
  const float w = W(c), s = Unit(c);
  for (int i = 0; i < 18; ++i) {
    const float x = r.Range(-0.1f * w, 1.1f * w), y = r.Range(-0.05f * bottom, bottom * 0.9f);
    const float rx = r.Range(180, 420) * s, ry = rx * r.Range(0.3f, 0.5f);
    c.Fill(Ellipse(x, y, rx, ry), p.deep.Mix(p.mid, r.Range(0.1f, 0.5f)).WithAlpha(0.85f));
    c.Fill(Ellipse(x - rx * 0.2f, y - ry * 0.4f, rx * 0.6f, ry * 0.3f), p.mid.Mix(p.glow, 0.2f).WithAlpha(0.12f));
  }
}

// Sky and sea of a scene: stars at night, the full moon when asked, the sun low for "sunrise".
void PaintSkyAndSea(Canvas& c, MotifContext& m, float horizon, float light_x, float roughness) {
  const Palette& p = m.palette;
  const float s = Unit(c);
  PaintSky(c, p, horizon);
  if (!Has(m, "day") && !Has(m, "sunrise")) PaintStars(c, p, m.random, horizon * 0.7f, 50);
  if (Has(m, "moon")) PaintMoon(c, p, light_x, horizon * 0.3f, 120 * s);
  if (Has(m, "sunrise") || Has(m, "day")) {
    c.Glow(Circle(light_x, horizon - 20 * s, 60 * s), p.glow.WithAlpha(0.6f), 320 * s);
    c.Fill(Circle(light_x, horizon, 70 * s) & Rect(0, 0, W(c), horizon), p.glow.Mix(p.light, 0.5f));
  }
  PaintSea(c, p, m.random, horizon, light_x, roughness);
}

}  // namespace

void DrawLighthouse(Canvas& c, MotifContext& m) {
  const Palette& p = m.palette;
  const float w = W(c), h = H(c), s = Unit(c);
  const float horizon = h * 0.62f;
  PaintSkyAndSea(c, m, horizon, w * 0.3f, 0);
  // The cliff on the right, the tower on its edge, the beam over the open sea.
  const Color rock = p.deep.Shade(-0.35f).Mix(p.mid, 0.15f);
  const float top = horizon - h * 0.08f;
  PaintCliff(c, p, m.random, w * 0.55f, w * 1.2f, top, h * 1.02f, rock);
  PaintLighthouse(c, p, w * 0.7f, top + 4 * s, std::min(h * 0.42f, w * 0.75f), Has(m, "lit"), -1);
  PaintVignette(c, 0.4f);
}

void DrawHarbour(Canvas& c, MotifContext& m) {
  const Palette& p = m.palette;
  const float w = W(c), h = H(c), s = Unit(c);
  const float horizon = h * 0.55f;
  const bool low = Has(m, "low");
  PaintSkyAndSea(c, m, horizon, w * 0.5f, 0);
  // The headland across the bay with the lighthouse, and the village on the shore.
  const Color far = p.deep.Mix(p.mid, 0.3f);
  PaintCliff(c, p, m.random, w * 0.72f, w * 1.1f, horizon - h * 0.06f, horizon + 4 * s, far);
  PaintLighthouse(c, p, w * 0.82f, horizon - h * 0.06f + 2 * s, h * (Has(m, "lit") ? 0.26f : 0.14f), Has(m, "lit"), -1);
  c.Fill(Ellipse(w * 0.2f, horizon + 6 * s, w * 0.45f, h * 0.04f) & Rect(0, 0, w, horizon + 2 * s), far);
  for (int i = 0; i < 6; ++i) {
    PaintHouse(c, p, w * (0.02f + 0.08f * static_cast<float>(i)), horizon + 2 * s, 70 * s, far.Shade(0.08f), i % 2 == 0);
  }
  if (low) {  // the tide is out: wet sand and rocks below the pier
    c.Fill(Rect(0, h * 0.78f, w, h * 0.22f), Linear(0, h * 0.78f, p.mid.Mix(p.deep, 0.6f), 0, h, p.deep.Shade(-0.4f)));
    for (int i = 0; i < 14; ++i) {
      c.Fill(Ellipse(m.random.Range(0, w), m.random.Range(h * 0.8f, h), m.random.Range(20, 60) * s, m.random.Range(8, 18) * s),
             p.deep.Shade(-0.5f));
    }
  }
  if (Has(m, "leaving")) PaintFerry(c, p, w * 0.56f, horizon + 50 * s, 200 * s, p.deep.Mix(p.light, 0.3f));  // out in the bay
  // The pier from the left, boats moored along it.
  const float deck = h * 0.74f;
  const Color wood = p.deep.Shade(-0.45f);
  if (Has(m, "ferry")) PaintFerry(c, p, w * 0.5f, deck + 40 * s, w * 0.66f, p.deep.Mix(p.light, 0.5f));  // moored behind the pier
  PaintPier(c, p, -10, w * 0.62f, deck, h, wood, true);
  if (!Has(m, "ferry") && !low) {
    PaintBoat(c, p, w * 0.78f, deck + 30 * s, 150 * s, p.deep.Mix(p.light, 0.25f));
  }
  if (!low) PaintBoat(c, p, w * 0.3f, deck + 70 * s, 170 * s, p.deep.Mix(p.accent, 0.3f));
  if (Has(m, "deck")) {  // seen from the ferry: its rail across the foreground
    const float rail = h * 0.84f;
    c.Fill(Rect(0, rail, w, h - rail), Linear(0, rail, p.mid.Mix(p.deep, 0.55f), 0, h, p.deep.Shade(-0.5f)));
    c.Fill(Rect(0, rail, w, 6 * s), p.glow.WithAlpha(0.35f));  // the last light on the deck's edge
    c.Fill(Capsule(-10, rail - 110 * s, w + 10, rail - 110 * s, 16 * s), p.light.Mix(p.deep, 0.35f));
    c.Fill(Capsule(-10, rail - 55 * s, w + 10, rail - 55 * s, 7 * s), p.light.Mix(p.deep, 0.5f));
    for (float x = 40 * s; x < w; x += 150 * s) c.Fill(Capsule(x, rail - 110 * s, x, rail, 10 * s), p.light.Mix(p.deep, 0.45f));
  }
  PaintVignette(c, 0.45f);
}

void DrawIsland(Canvas& c, MotifContext& m) {
  const Palette& p = m.palette;
  const float w = W(c), h = H(c), s = Unit(c);
  const float horizon = h * 0.6f;
  PaintSkyAndSea(c, m, horizon, w * 0.35f, 0);
  // The island: a long green hill with the village along its foot and the cliff at its end.
  const Color land = p.deep.Mix(p.mid, 0.25f).Shade(-0.15f);
  c.Fill(Ellipse(w * 0.4f, horizon + 10 * s, w * 0.55f, h * 0.13f) & Rect(0, 0, w, horizon + 6 * s), land);
  c.Fill(Ellipse(w * 0.15f, horizon + 10 * s, w * 0.3f, h * 0.2f) & Rect(0, 0, w, horizon + 6 * s), land.Shade(-0.1f));
  const float top = horizon - h * 0.12f;
  PaintCliff(c, p, m.random, w * 0.72f, w * 0.9f, top, horizon + 6 * s, land.Shade(-0.2f));
  PaintLighthouse(c, p, w * 0.8f, top + 2 * s, h * 0.17f, Has(m, "lit"), -1);
  for (int i = 0; i < 7; ++i) {
    const float x = w * (0.12f + 0.075f * static_cast<float>(i));
    PaintHouse(c, p, x, horizon + 4 * s, m.random.Range(50, 75) * s, land.Shade(0.1f), i % 3 == 1);
  }
  if (Has(m, "rain")) {
    c.FillAll(Solid(p.mid.WithAlpha(0.15f)));
    PaintRain(c, p, m.random, static_cast<int>(400 * w * h / (1080.0f * 1920.0f)) + 40);
  }
  PaintVignette(c, 0.45f);
}

void DrawReef(Canvas& c, MotifContext& m) {
  const Palette& p = m.palette;
  const float w = W(c), h = H(c), s = Unit(c);
  const float horizon = h * 0.45f;
  const bool drown = Has(m, "drown");
  PaintSkyAndSea(c, m, horizon, w * 0.6f, 0.3f);
  if (!drown) {
    const float top = horizon - h * 0.1f;
    PaintCliff(c, p, m.random, w * 0.62f, w * 1.1f, top, horizon + 6 * s, p.deep.Shade(-0.3f));
    PaintLighthouse(c, p, w * 0.78f, top + 2 * s, h * 0.2f, false, -1);
  }
  // Flat stones in a line from the viewer to the headland, the tide running over them.
  for (int i = 0; i < 11; ++i) {
    const float t = static_cast<float>(i) / 10;
    const float y = h * 0.98f - (h * 0.98f - horizon - 20 * s) * std::pow(t, 0.7f);
    const float x = w * (0.35f + 0.35f * t) + m.random.Range(-30, 30) * s * (1 - t);
    const float rx = (140 - 110 * t) * s, ry = rx * 0.32f;
    c.Fill(Ellipse(x, y, rx, ry), p.mid.Mix(p.deep, 0.45f));
    c.Fill(Ellipse(x - rx * 0.2f, y - ry * 0.3f, rx * 0.6f, ry * 0.35f), p.light.WithAlpha(0.12f));
    const float cover = drown ? 0.85f : 0.35f + 0.4f * (1 - t);
    c.Fill(Ellipse(x, y + ry * 0.2f, rx * 1.1f, ry * 0.9f), p.mid.Shade(-0.3f).WithAlpha(cover * 0.7f));
    c.Fill(Ring(x, y, rx * 0.9f, 3 * s) & Rect(0, y, w, ry * 2), p.light.WithAlpha(0.35f));
  }
  if (drown) {  // dark water closing in from every side, one last light under it
    c.Glow(Circle(w * 0.45f, h * 0.8f, 10 * s), p.glow.WithAlpha(0.4f), 90 * s);
    c.FillAll(Radial(w / 2, h * 0.7f, std::max(w, h) * 0.55f, p.deep.WithAlpha(0.1f), p.deep.Shade(-0.6f).WithAlpha(0.8f)));
  }
  PaintRain(c, p, m.random, 120);
  PaintVignette(c, 0.55f);
}

void DrawTyphoon(Canvas& c, MotifContext& m) {
  const Palette& p = m.palette;
  const float w = W(c), h = H(c), s = Unit(c);
  const float horizon = h * 0.5f;
  PaintSky(c, p, horizon);
  const float bolt_x = w * m.random.Range(0.3f, 0.5f);
  PaintStormClouds(c, p, m.random, horizon * 0.7f);
  PaintLightning(c, p, m.random, bolt_x, horizon * 0.15f, horizon);
  PaintSea(c, p, m.random, horizon, w * 0.4f, 1.0f);
  if (Has(m, "ferry")) {  // the ferry's lights, small and far out
    const float fx = w * 0.62f, fy = horizon + 14 * s;
    c.Glow(Circle(fx, fy, 12 * s), p.glow.WithAlpha(0.7f), 90 * s);
    for (int i = -4; i <= 4; ++i) c.Fill(Circle(fx + static_cast<float>(i) * 16 * s, fy, 5 * s), p.glow.Mix(p.light, 0.4f));
    c.Glow(Circle(fx + 80 * s, fy - 6 * s, 5 * s), p.accent.WithAlpha(0.9f), 26 * s);
    c.Glow(Circle(fx - 10 * s, fy - 30 * s, 4 * s), p.light.WithAlpha(0.9f), 22 * s);
  } else {
    PaintCliff(c, p, m.random, w * 0.78f, w * 1.2f, horizon - h * 0.07f, horizon + 20 * s, p.deep.Shade(-0.4f));
    PaintLighthouse(c, p, w * 0.86f, horizon - h * 0.07f + 2 * s, h * 0.14f, false, -1);
  }
  PaintRain(c, p, m.random, static_cast<int>(700 * w * h / (1080.0f * 1920.0f)) + 60);
  PaintVignette(c, 0.6f);
}

void DrawPoliceBox(Canvas& c, MotifContext& m) {
  const Palette& p = m.palette;
  const float w = W(c), h = H(c), s = Unit(c);
  const float ground = h * 0.72f;
  PaintSky(c, p, ground);
  PaintStars(c, p, m.random, ground * 0.5f, 40);
  c.Fill(Rect(0, ground, w, h - ground), Linear(0, ground, p.mid.Mix(p.deep, 0.5f), 0, h, p.deep.Shade(-0.5f)));
  // The small one-storey police box with its sign, lit door and blue lamp on the roof.
  const float bx = w * 0.5f, bw = w * 0.62f, bh = w * 0.36f;
  const Color wall = p.light.Mix(p.mid, 0.55f);
  c.Shadow(Rect(bx - bw / 2, ground - bh, bw, bh), 0, 20 * s, 40 * s, 0.5f);
  c.Fill(Rect(bx - bw / 2, ground - bh, bw, bh), Linear(bx - bw / 2, 0, wall, bx + bw / 2, 0, wall.Shade(-0.3f)));
  c.Fill(Rect(bx - bw / 2 - 20 * s, ground - bh - 30 * s, bw + 40 * s, 34 * s), p.deep.Mix(p.mid, 0.3f));
  const Shape sign = RoundedBox(bx, ground - bh + 60 * s, bw * 0.3f, 34 * s, 8 * s);
  c.Fill(sign, Color{0.12f, 0.24f, 0.55f, 1});
  // The sign shows the police star, not words: the picture serves every language.
  c.Fill(Star(bx, ground - bh + 60 * s, 24 * s, 0.45f), p.light);
  c.Fill(Circle(bx, ground - bh + 60 * s, 6 * s), Color{0.12f, 0.24f, 0.55f, 1});
  const Shape door = Rect(bx - bw * 0.1f, ground - bh * 0.62f, bw * 0.2f, bh * 0.62f);
  c.Glow(door, p.glow.WithAlpha(0.4f), 120 * s);
  c.Fill(door, Linear(0, ground - bh * 0.62f, p.glow.Mix(p.light, 0.5f), 0, ground, p.glow));
  for (int side = -1; side <= 1; side += 2) {
    const Shape win = Rect(bx + static_cast<float>(side) * bw * 0.3f - bw * 0.09f, ground - bh * 0.6f, bw * 0.18f, bh * 0.28f);
    c.Fill(win, p.glow.Mix(p.deep, 0.35f));
  }
  const float lamp_y = ground - bh - 60 * s;
  c.Fill(Rect(bx - 6 * s, lamp_y, 12 * s, 30 * s), p.deep);
  c.Glow(Circle(bx, lamp_y, 18 * s), Color{0.3f, 0.55f, 1.0f, 0.8f}, 140 * s);
  c.Fill(Circle(bx, lamp_y, 18 * s), Color{0.7f, 0.85f, 1.0f, 1});
  // A street lamp, and its pool of light on the wet road.
  const float lx = w * 0.1f;
  c.Fill(Capsule(lx, ground + 40 * s, lx, ground - bh * 1.3f, 8 * s), p.deep.Shade(-0.4f));
  c.Glow(Circle(lx, ground - bh * 1.3f, 12 * s), p.glow.WithAlpha(0.7f), 90 * s);
  c.Fill(Ellipse(lx + 40 * s, ground + 80 * s, 200 * s, 30 * s), p.glow.WithAlpha(0.15f));
  c.Fill(Ellipse(bx, ground + 90 * s, bw * 0.3f, 30 * s), p.glow.WithAlpha(0.12f));
  PaintRain(c, p, m.random, static_cast<int>(300 * w * h / (1080.0f * 1920.0f)) + 30);
  PaintVignette(c, 0.5f);
}

void DrawTitle(Canvas& c, MotifContext& m) {
  const Palette& p = m.palette;
  const float w = W(c), h = H(c), s = Unit(c);
  const float horizon = h * 0.66f;
  PaintSky(c, p, horizon);
  PaintStars(c, p, m.random, horizon * 0.5f, 60);
  c.Glow(Circle(w * 0.25f, horizon, 60 * s), p.glow.WithAlpha(0.55f), 420 * s);  // the sun just gone
  PaintSea(c, p, m.random, horizon, w * 0.25f, 0);
  const float top = horizon - h * 0.09f;
  PaintCliff(c, p, m.random, w * 0.55f, w * 1.2f, top, h * 1.02f, p.deep.Shade(-0.4f));
  PaintLighthouse(c, p, w * 0.72f, top + 4 * s, h * 0.3f, true, -1);
  // Two message bubbles over the sea, and the name of the game.
  const float y0 = h * 0.45f;  // below the beam
  c.Shadow(RoundedBox(w * 0.3f, y0, 200 * s, 56 * s, 56 * s), 0, 10 * s, 30 * s, 0.3f);
  c.Fill(RoundedBox(w * 0.3f, y0, 200 * s, 56 * s, 56 * s), p.light.WithAlpha(0.9f));
  c.Fill(RoundedBox(w * 0.27f, y0, 130 * s, 10 * s, 5 * s), p.mid.WithAlpha(0.5f));
  c.Fill(RoundedBox(w * 0.36f, y0 + 150 * s, 150 * s, 56 * s, 56 * s), p.accent.WithAlpha(0.9f));
  for (int i = 0; i < 3; ++i) c.Fill(Circle(w * 0.36f - 50 * s + static_cast<float>(i) * 50 * s, y0 + 150 * s, 12 * s), p.light.WithAlpha(0.9f));
  const float ty = h * 0.14f;
  c.Glow(RoundedBox(w / 2, ty, 300 * s, 60 * s, 60 * s), p.accent.WithAlpha(0.35f), 120 * s);
  m.lettering.DrawCentred(c, m.item.label, w / 2, ty, static_cast<int>(150 * s), p.light);
  PaintVignette(c, 0.4f);
}

void DrawCover(Canvas& c, MotifContext& m) {
  const Palette& p = m.palette;
  const float w = W(c), h = H(c), s = Unit(c);
  const float t = h / 450.0f;
  // Chapter 1 the ferry, 2 the tide table, 3 the lamp.
  if (m.item.label == "2") {
    c.FillAll(Linear(0, 0, p.deep.Mix(p.mid, 0.3f), w, h, p.deep.Shade(-0.3f)));
    PaintTideTable(c, p, m.random, w * 0.6f, h * 0.52f, w * 0.3f, h * 0.42f, true);
  } else if (m.item.label == "3") {
    c.FillAll(Radial(w * 0.6f, h * 0.55f, w * 0.7f, p.mid.Mix(p.glow, 0.25f), p.deep.Shade(-0.5f)));
    for (int k = 0; k < 4; ++k) c.Fill(Rect(w * (0.2f + 0.2f * static_cast<float>(k)), 0, 8 * t, h), p.deep.Shade(-0.4f).WithAlpha(0.7f));
    PaintBrassLamp(c, p, w * 0.6f, h * 0.92f, h * 0.75f, true);
    PaintRain(c, p, m.random, 60);
  } else {
    const float horizon = h * 0.62f;
    PaintSky(c, p, horizon);
    PaintStars(c, p, m.random, horizon * 0.6f, 30);
    PaintSea(c, p, m.random, horizon, w * 0.5f, 0);
    c.Fill(Ellipse(w * 0.85f, horizon + 4 * s, w * 0.25f, h * 0.08f) & Rect(0, 0, w, horizon + 2 * s), p.deep.Shade(-0.2f));
    PaintLighthouse(c, p, w * 0.9f, horizon - h * 0.06f, h * 0.18f, false, -1);
    PaintFerry(c, p, w * 0.5f, h * 0.78f, w * 0.42f, p.deep.Mix(p.light, 0.55f));
  }
  // The chapter numeral in a lit ring at the top left.
  const float cx = 90 * t, cy = 90 * t;
  c.Fill(Circle(cx, cy, 58 * t), p.deep.WithAlpha(0.6f));
  c.Fill(Ring(cx, cy, 58 * t, 5 * t), p.glow);
  m.lettering.DrawCentred(c, m.item.label, cx, cy, static_cast<int>(50 * t), p.light);
  c.Fill(Rect(0, h - 8 * t, w, 8 * t), p.accent);
  PaintVignette(c, 0.35f);
}

}  // namespace artgen
