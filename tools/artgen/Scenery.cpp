/*
 * Paints each scene layer straight onto the canvas over what is already there, so the order of
 * calls decides what covers what; PaintSky fills the whole canvas and belongs first. The painters
 * that take a Random share the caller's generator, so one draw added, dropped or moved changes
 * what is painted from it afterwards. Stars, skyline, rain and water scale their fixed sizes by
 * the shorter side over 1080.
 */
#include "artgen/Scenery.h"

#include <algorithm>
#include <cmath>

namespace artgen {

void PaintSky(Canvas& c, const Palette& p, float horizon) {
  const float w = static_cast<float>(c.Width());
  c.FillAll(Linear(0, 0, p.deep, 0, horizon, p.mid));
  // A warm band of city glow above the horizon, and the ground below it.
  c.Fill(Rect(0, horizon * 0.55f, w, horizon * 0.45f), Linear(0, horizon * 0.55f, p.glow.WithAlpha(0), 0, horizon, p.glow.WithAlpha(0.45f)));
  c.Fill(Rect(0, horizon, w, static_cast<float>(c.Height()) - horizon), p.deep.Shade(-0.35f));
}

void PaintStars(Canvas& c, const Palette& p, Random& r, float bottom, int count) {
  const float s = std::min(c.Width(), c.Height()) / 1080.0f;
  for (int i = 0; i < count; ++i) {
    const float x = r.Range(0, static_cast<float>(c.Width()));
    const float y = r.Range(0, bottom);
    // The 0.4 floor keeps stars visible in small pictures: with a shorter side of 270, s is 0.25
    // and the smallest radius would be 0.3 pixels instead of 0.48.
    const float size = r.Range(1.2f, 3.2f) * std::max(s, 0.4f);
    c.Fill(Circle(x, y, size), p.light.WithAlpha(r.Range(0.35f, 0.9f)));
  }
}

void PaintMoon(Canvas& c, const Palette& p, float cx, float cy, float radius) {
  c.Glow(Circle(cx, cy, radius), p.light.WithAlpha(0.35f), radius * 1.6f);
  // The far rim lies about 1.42 radii from the shifted gradient centre, close to the gradient's
  // 1.4, so the shading spans the whole disc.
  c.Fill(Circle(cx, cy, radius), Radial(cx - radius * 0.3f, cy - radius * 0.3f, radius * 1.4f, p.light, p.glow.Mix(p.light, 0.5f)));
}

void PaintBokeh(Canvas& c, const Palette& p, Random& r, float top, float bottom, int count, float size) {
  for (int i = 0; i < count; ++i) {
    const float x = r.Range(0, static_cast<float>(c.Width()));
    const float y = r.Range(top, bottom);
    const float rad = size * r.Range(0.5f, 1.4f);
    const Color col = (i % 3 == 0 ? p.accent : p.glow).WithAlpha(r.Range(0.12f, 0.3f));
    c.Glow(Circle(x, y, rad * 0.6f), col, rad * 0.5f);
  }
}

void PaintSkyline(Canvas& c, const Palette& p, Random& r, float base, float lo, float hi, const Color& body,
                  float window_chance) {
  const float w = static_cast<float>(c.Width());
  const float s = std::min(c.Width(), c.Height()) / 1080.0f;
  // Starting up to 60 s left of the edge lets the picture cut into the first building instead of
  // always beginning with a whole one.
  float x = -r.Range(0, 60) * s;
  while (x < w) {
    const float bw = r.Range(70, 190) * s;
    const float bh = r.Range(lo, hi);
    const float top = base - bh;
    c.Fill(Rect(x, top, bw - 4 * s, bh + 2), body);
    if (r.Unit() < 0.3f) {  // an antenna with a red light
      const float ax = x + bw * 0.5f;
      c.Fill(Capsule(ax, top, ax, top - 40 * s, 4 * s), body);
      c.Glow(Circle(ax, top - 40 * s, 4 * s), p.accent.WithAlpha(0.8f), 10 * s);
    }
    const float ww = 12 * s, wh = 18 * s, gap = 14 * s;
    // A grid cell spends one draw on the lit test and a lit one spends another on brightness, so
    // changing window_chance also reshapes the buildings further right. With s = 1 and bw = 100,
    // columns start at 14, 40 and 66.
    for (float wy = top + gap; wy + wh < base - gap; wy += wh + gap) {
      for (float wx = x + gap; wx + ww < x + bw - gap; wx += ww + gap) {
        if (r.Unit() < window_chance) c.Fill(Rect(wx, wy, ww, wh), p.glow.WithAlpha(r.Range(0.5f, 0.95f)));
      }
    }
    x += bw;
  }
}

void PaintRain(Canvas& c, const Palette& p, Random& r, int count) {
  const float s = std::min(c.Width(), c.Height()) / 1080.0f;
  for (int i = 0; i < count; ++i) {
    // Drops lean right and fall downward, so some start beyond the left and top edges to keep
    // those edges from looking bare.
    const float x = r.Range(-50, static_cast<float>(c.Width()));
    const float y = r.Range(-50, static_cast<float>(c.Height()));
    const float len = r.Range(30, 80) * s;
    c.Fill(Capsule(x, y, x + len * 0.18f, y + len, 2.0f * s), p.light.WithAlpha(r.Range(0.12f, 0.3f)));
  }
}

void PaintWater(Canvas& c, const Palette& p, Random& r, float horizon, float moon_x) {
  const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
  const float s = std::min(c.Width(), c.Height()) / 1080.0f;
  c.Fill(Rect(0, horizon, w, h - horizon), Linear(0, horizon, p.mid.Shade(-0.2f), 0, h, p.deep.Shade(-0.4f)));
  for (float y = horizon + 8 * s; y < h; y += r.Range(10, 26) * s) {
    // The reflection widens towards the viewer: with s = 1, 100 pixels below the horizon gives a
    // spread of 55.
    const float spread = (y - horizon) * 0.35f + 20 * s;
    const float x = moon_x + r.Range(-spread, spread) * 0.3f;
    const float len = r.Range(0.3f, 1.0f) * spread;
    c.Fill(Capsule(x - len, y, x + len, y, 3 * s), p.light.WithAlpha(r.Range(0.15f, 0.4f)));
  }
}

void PaintHills(Canvas& c, const Palette& p, Random& r, float horizon) {
  const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
  for (int layer = 0; layer < 3; ++layer) {
    const Color col = p.mid.Mix(p.deep, 0.35f + 0.3f * static_cast<float>(layer));
    const float y = horizon + static_cast<float>(layer) * (h - horizon) * 0.25f;
    for (int k = 0; k < 3; ++k) {
      const float cx = r.Range(0, w);
      // The centre is 0.3 h below y and the half height 0.32 h, so each crest rises just 0.02 h
      // above its layer's line.
      c.Fill(Ellipse(cx, y + h * 0.3f, w * r.Range(0.45f, 0.8f), h * 0.32f), col);
    }
  }
}

void PaintVignette(Canvas& c, float strength) {
  const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
  // Half the diagonal, so full strength is reached at the corners: 500 for an 800 by 600 picture.
  const float r = std::sqrt(w * w + h * h) * 0.5f;
  c.FillAll(Radial(w / 2, h / 2, r, Color{0, 0, 0, 0}, Color{0, 0, 0, strength}));
}

}  // namespace artgen
