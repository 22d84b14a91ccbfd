// People motifs: the characters' portraits, thumbnails, standing figures and profile wallpapers.
// Every character is a flat silhouette with a rim of light in its own colour; the hair style
// follows the character's number (the digits at the end of the picture's name), see Silhouettes.h.
#include <algorithm>
#include <cmath>
#include <string>

#include "artgen/Glyphs.h"
#include "artgen/Motifs.h"
#include "artgen/Scenery.h"
#include "artgen/Silhouettes.h"

namespace artgen {
namespace {

float W(const Canvas& c) { return static_cast<float>(c.Width()); }
float H(const Canvas& c) { return static_cast<float>(c.Height()); }

// Wol stands before a full moon.
void PaintMoonBehind(Canvas& c, const Palette& p, float cx, float cy, float r, int style) {
  if (style != 5) return;
  c.Glow(Circle(cx, cy, r), p.light.WithAlpha(0.4f), r * 0.8f);
  c.Fill(Circle(cx, cy, r), Radial(cx - r * 0.3f, cy - r * 0.3f, r * 1.4f, p.light, p.glow.Mix(p.light, 0.4f)));
}

}  // namespace

void DrawBust(Canvas& c, MotifContext& m) {
  const Palette& p = m.palette;
  const float w = W(c), h = H(c);
  c.FillAll(Radial(w * 0.5f, h * 0.35f, h * 0.8f, p.mid, p.deep));
  PaintBokeh(c, p, m.random, 0, h * 0.6f, 12, w * 0.08f);
  const float u = w * 0.14f;
  const int style = CharacterNumber(m.item.name) - 1;
  PaintMoonBehind(c, p, w / 2, h * 0.3f, w * 0.3f, style);
  PaintSilhouette(c, p, BustShape(w / 2, h * 0.4f, u, style), u);
  PaintBustDetails(c, p, w / 2, h * 0.4f, u, style);
  m.lettering.DrawCentred(c, m.item.label, w / 2, h * 0.82f, static_cast<int>(h * 0.09f), p.accent.Mix(p.light, 0.5f));
  PaintVignette(c, 0.35f);
}

void DrawAvatar(Canvas& c, MotifContext& m) {
  const Palette& p = m.palette;
  const float w = W(c), h = H(c), r = std::min(w, h) / 2 - 2;
  const Shape disc = Circle(w / 2, h / 2, r);
  c.Fill(disc, Radial(w / 2, h * 0.35f, r * 1.3f, p.accent.Mix(p.light, 0.2f), p.mid));
  const float u = w * 0.15f;
  const int style = CharacterNumber(m.item.name) - 1;
  if (style == 5) c.Fill(Circle(w / 2, h * 0.34f, r * 0.55f) & disc, p.light.Mix(p.glow, 0.3f));
  const Shape bust = BustShape(w / 2, h * 0.42f, u, style) & disc;
  c.Fill(bust, Linear(0, 0, p.deep.Mix(p.accent, 0.2f), 0, h, p.deep.Shade(-0.4f)));
  if (style == 0) c.Fill(Ellipse(w / 2, h * 0.42f + 1.75f * u, 1.25f * u, 0.5f * u) - Ellipse(w / 2, h * 0.42f + 1.6f * u, 0.75f * u, 0.4f * u), Color{0.85f, 0.68f, 0.15f, 1});
  if (style == 2) c.Fill(Ellipse(w / 2 + 0.1f * u, h * 0.42f - 0.85f * u, 0.95f * u, 0.22f * u), p.accent.Mix(p.light, 0.15f));
  if (style == 3) c.Fill(Circle(w / 2, h * 0.42f - 0.95f * u, 0.2f * u), Color{0.95f, 0.78f, 0.3f, 1});
  if (style == 4) c.Fill(Triangle(w / 2 - 0.5f * u, h * 0.42f + 1.6f * u, w / 2 + 0.5f * u, h * 0.42f + 1.6f * u, w / 2, h * 0.42f + 2.3f * u), Color{0.94f, 0.95f, 0.97f, 1});
  m.lettering.DrawCentred(c, m.item.label, w / 2, h * 0.8f, static_cast<int>(h * 0.15f), p.light);
  c.Fill(Ring(w / 2, h / 2, r - 2, 4 * w / 160), p.light.WithAlpha(0.85f));
}

void DrawFigure(Canvas& c, MotifContext& m) {
  const Palette& p = m.palette;
  const float w = W(c), h = H(c);
  c.Glow(Ellipse(w / 2, h * 0.5f, w * 0.08f, h * 0.3f), p.accent.WithAlpha(0.3f), w * 0.4f);
  const int style = CharacterNumber(m.item.name) - 1;
  // Everyone stands on the bottom edge; Seha is drawn larger, so he stands a head taller.
  const float u = h * (style == 1 ? 0.08f : 0.072f), hy = h - 10.95f * u;
  const float cx = style == 5 ? w * 0.4f : w / 2;
  PaintMoonBehind(c, p, cx, hy, w * 0.3f, style);
  PaintSilhouette(c, p, FigureShape(cx, hy, u, style), u);
  PaintFigureDetails(c, p, cx, hy, u, style);
  m.lettering.DrawCentred(c, m.item.label, cx, hy + (style == 4 ? 4.6f : 3.5f) * u, static_cast<int>(u * 0.9f), p.accent.Mix(p.light, 0.5f));
}

void DrawWallpaper(Canvas& c, MotifContext& m) {
  const Palette& p = m.palette;
  const float w = W(c), h = H(c), s = std::min(w, h) / 1080.0f;
  c.FillAll(Linear(0, 0, p.deep, w, h, p.mid.Mix(p.accent, 0.3f)));
  for (int i = 0; i < 6; ++i) {
    const float x = m.random.Range(0, w), y = m.random.Range(0, h), r = m.random.Range(150, 420) * s;
    c.Glow(Circle(x, y, r * 0.5f), (i % 2 ? p.accent : p.glow).WithAlpha(0.18f), r);
  }
  // Diagonal bands of light.
  for (int i = 0; i < 4; ++i) {
    const float x = m.random.Range(-0.2f * w, w);
    c.Fill(Capsule(x, -50, x + h * 0.45f, h + 50, m.random.Range(30, 120) * s), p.light.WithAlpha(0.05f));
  }
  // A field of small dots, fading towards the bottom.
  const float step = 54 * s;
  for (float y = step; y < h * 0.55f; y += step) {
    for (float x = step / 2; x < w; x += step) {
      c.Fill(Circle(x, y, 3.2f * s), p.light.WithAlpha(0.16f * (1 - y / (h * 0.55f))));
    }
  }
  m.lettering.DrawCentred(c, m.item.label, w * 0.72f, h * 0.8f, static_cast<int>(420 * s), p.light.WithAlpha(0.07f));
  PaintVignette(c, 0.35f);
}

void DrawLockThumb(Canvas& c, MotifContext& m) {
  const Palette& p = m.palette;
  const float w = W(c), h = H(c), r = std::min(w, h) / 2 - 2;
  c.Fill(Circle(w / 2, h / 2, r), Radial(w / 2, h * 0.35f, r * 1.3f, p.mid, p.deep));
  if (auto g = Glyph("lock", w / 2, h / 2, r * 0.5f)) c.Fill(*g, p.light.WithAlpha(0.8f));
  c.Fill(Ring(w / 2, h / 2, r - 2, 4 * w / 160), p.light.WithAlpha(0.5f));
}

}  // namespace artgen
