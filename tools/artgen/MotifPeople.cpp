// People motifs: the characters' portraits, thumbnails, standing figures and profile wallpapers.
// Every character is a flat silhouette with a rim of light in its own colour; the hair style
// follows the character's number (the digits at the end of the picture's name).
#include <algorithm>
#include <cmath>
#include <string>

#include "artgen/Glyphs.h"
#include "artgen/Motifs.h"
#include "artgen/Scenery.h"

namespace artgen {
namespace {

float W(const Canvas& c) { return static_cast<float>(c.Width()); }
float H(const Canvas& c) { return static_cast<float>(c.Height()); }

int CharacterNumber(const std::string& name) {
  size_t i = name.size();
  while (i > 0 && name[i - 1] >= '0' && name[i - 1] <= '9') --i;
  return i < name.size() ? std::stoi(name.substr(i)) : 0;
}

// The head and hair of style `style`, head centred on (cx, hy), head half-width u.
Shape HeadShape(float cx, float hy, float u, int style) {
  Shape head = Ellipse(cx, hy, 0.9f * u, 1.05f * u);
  switch (style % 6) {
    case 0:  // short
      return head | (Circle(cx, hy - 0.2f * u, 1.0f * u) & Rect(cx - 2 * u, hy - 2 * u, 4 * u, 1.9f * u));
    case 1:  // long
      return head | Ellipse(cx, hy + 0.8f * u, 1.18f * u, 2.0f * u);
    case 2:  // ponytail
      return head | Circle(cx, hy - 0.15f * u, 0.98f * u) | Circle(cx + 1.05f * u, hy - 0.45f * u, 0.42f * u) |
             Capsule(cx + 1.1f * u, hy - 0.4f * u, cx + 1.3f * u, hy + 0.9f * u, 0.45f * u);
    case 3:  // bob
      return head | (Ellipse(cx, hy + 0.05f * u, 1.16f * u, 1.2f * u) & Rect(cx - 2 * u, hy - 2 * u, 4 * u, 2.85f * u));
    case 4:  // spiky
      return head | Triangle(cx - 1.0f * u, hy - 0.3f * u, cx - 0.4f * u, hy - 1.5f * u, cx, hy - 0.6f * u) |
             Triangle(cx - 0.3f * u, hy - 0.6f * u, cx + 0.2f * u, hy - 1.7f * u, cx + 0.6f * u, hy - 0.5f * u) |
             Triangle(cx + 0.2f * u, hy - 0.5f * u, cx + 0.95f * u, hy - 1.3f * u, cx + 1.0f * u, hy - 0.2f * u);
    default:  // bun
      return head | Circle(cx, hy - 0.15f * u, 0.97f * u) | Circle(cx, hy - 1.25f * u, 0.5f * u);
  }
}

Shape BustShape(float cx, float hy, float u, int style) {
  // Neck, sloping shoulders, and a chest that runs past the bottom of the picture.
  return HeadShape(cx, hy, u, style) | Rect(cx - 0.35f * u, hy + 0.6f * u, 0.7f * u, 1.2f * u) |
         Quad(cx - 0.5f * u, hy + 1.5f * u, cx + 0.5f * u, hy + 1.5f * u, cx + 1.9f * u, hy + 2.5f * u, cx - 1.9f * u,
              hy + 2.5f * u) |
         RoundedBox(cx, hy + 5.0f * u, 2.6f * u, 2.75f * u, 1.1f * u);
}

Shape FigureShape(float cx, float hy, float u, int style) {
  const Shape torso = RoundedBox(cx, hy + 2.3f * u, 1.55f * u, 0.5f * u, 0.45f * u) |
                      Quad(cx - 1.55f * u, hy + 2.2f * u, cx + 1.55f * u, hy + 2.2f * u, cx + 1.0f * u, hy + 6.0f * u,
                           cx - 1.0f * u, hy + 6.0f * u);
  const Shape arms = Capsule(cx - 1.45f * u, hy + 2.3f * u, cx - 1.85f * u, hy + 5.6f * u, 0.55f * u) |
                     Capsule(cx + 1.45f * u, hy + 2.3f * u, cx + 1.85f * u, hy + 5.6f * u, 0.55f * u);
  const Shape legs = Capsule(cx - 0.5f * u, hy + 5.8f * u, cx - 0.6f * u, hy + 10.2f * u, 0.75f * u) |
                     Capsule(cx + 0.5f * u, hy + 5.8f * u, cx + 0.6f * u, hy + 10.2f * u, 0.75f * u);
  return HeadShape(cx, hy, u, style) | Rect(cx - 0.35f * u, hy + 0.6f * u, 0.7f * u, 1.4f * u) | torso | arms | legs;
}

// Draws a silhouette with a lit rim on its upper left and a darker body.
void PaintSilhouette(Canvas& c, const Palette& p, const Shape& shape, float u) {
  c.Glow(shape, p.accent.WithAlpha(0.35f), 0.9f * u);
  c.Fill(Offset(shape, -0.07f * u, -0.05f * u), p.accent.Mix(p.light, 0.35f));
  c.Fill(shape, Linear(0, shape.bounds.y0, p.deep.Mix(p.accent, 0.25f), 0, shape.bounds.y1, p.deep.Shade(-0.4f)));
}

}  // namespace

void DrawBust(Canvas& c, MotifContext& m) {
  const Palette& p = m.palette;
  const float w = W(c), h = H(c);
  c.FillAll(Radial(w * 0.5f, h * 0.35f, h * 0.8f, p.mid, p.deep));
  PaintBokeh(c, p, m.random, 0, h * 0.6f, 12, w * 0.08f);
  const float u = w * 0.14f;
  const int style = CharacterNumber(m.item.name) - 1;
  PaintSilhouette(c, p, BustShape(w / 2, h * 0.4f, u, style), u);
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
  const Shape bust = BustShape(w / 2, h * 0.42f, u, style) & disc;
  c.Fill(bust, Linear(0, 0, p.deep.Mix(p.accent, 0.2f), 0, h, p.deep.Shade(-0.4f)));
  m.lettering.DrawCentred(c, m.item.label, w / 2, h * 0.8f, static_cast<int>(h * 0.15f), p.light);
  c.Fill(Ring(w / 2, h / 2, r - 2, 4 * w / 160), p.light.WithAlpha(0.85f));
}

void DrawFigure(Canvas& c, MotifContext& m) {
  const Palette& p = m.palette;
  const float w = W(c), h = H(c);
  c.Glow(Ellipse(w / 2, h * 0.5f, w * 0.08f, h * 0.3f), p.accent.WithAlpha(0.3f), w * 0.4f);
  const float u = h * 0.085f;
  const int style = CharacterNumber(m.item.name) - 1;
  PaintSilhouette(c, p, FigureShape(w / 2, h * 0.12f, u, style), u);
  m.lettering.DrawCentred(c, m.item.label, w / 2, h * 0.12f + 3.3f * u, static_cast<int>(u * 0.9f), p.accent.Mix(p.light, 0.5f));
}

void DrawMonologue(Canvas& c, MotifContext& m) {
  DrawRoom(c, m);
  const Palette& p = m.palette;
  const float w = W(c), h = H(c);
  const float u = w * 0.13f;
  const Shape back = BustShape(w * 0.5f, h * 0.68f, u, m.random.Int(0, 5));
  c.Glow(back, p.glow.WithAlpha(0.25f), u * 0.6f);
  c.Fill(back, p.deep.Shade(-0.6f));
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
