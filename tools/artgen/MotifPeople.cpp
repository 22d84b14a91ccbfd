// People motifs: the characters' portraits, thumbnails, half-length figures and profile
// wallpapers. Each character is drawn as a person (People.h) with a rim of light in its own
// colour; who it is follows the picture's number (the digits at the end of its name), the
// expression the art list's label.
#include <algorithm>
#include <cmath>
#include <string>

#include "artgen/Glyphs.h"
#include "artgen/Motifs.h"
#include "artgen/People.h"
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
  const float u = w * 0.17f;
  const int style = CharacterNumber(m.item.name) - 1;
  PaintMoonBehind(c, p, w / 2, h * 0.3f, w * 0.3f, style);
  PaintPerson(c, p, w / 2, h * 0.36f, u, h, style, ExpressionNamed(m.item.label), Framing::Bust);
  PaintVignette(c, 0.35f);
}

void DrawAvatar(Canvas& c, MotifContext& m) {
  const Palette& p = m.palette;
  const float w = W(c), h = H(c), r = std::min(w, h) / 2 - 2;
  // The face in a disc: drawn on its own canvas, then kept inside the disc.
  Canvas face(c.Width(), c.Height());
  face.FillAll(Radial(w / 2, h * 0.35f, r * 1.3f, p.accent.Mix(p.light, 0.25f), p.mid));
  const int style = CharacterNumber(m.item.name) - 1;
  if (style == 5) face.Fill(Circle(w / 2, h * 0.3f, r * 0.55f), p.light.Mix(p.glow, 0.3f).WithAlpha(0.6f));
  PaintPerson(face, p, w / 2, h * 0.44f, w * 0.2f, h, style, ExpressionNamed(m.item.label), Framing::Bust);
  const Shape disc = Circle(w / 2, h / 2, r);
  auto inside = [&face](float x, float y) {
    return face.At(std::clamp(static_cast<int>(x), 0, face.Width() - 1), std::clamp(static_cast<int>(y), 0, face.Height() - 1));
  };
  c.Fill(disc, inside);
  c.Fill(Ring(w / 2, h / 2, r - 2, 4 * w / 160), p.light.WithAlpha(0.85f));
}

// The focused dialog's portrait: the person down to the waist, the head in the upper fifth.
void DrawFigure(Canvas& c, MotifContext& m) {
  const Palette& p = m.palette;
  const float w = W(c), h = H(c);
  const int style = CharacterNumber(m.item.name) - 1;
  const float u = w * 0.165f, hy = h * 0.2f;
  PaintMoonBehind(c, p, w / 2, hy, w * 0.3f, style);
  PaintPerson(c, p, w / 2, hy, u, h, style, ExpressionNamed(m.item.label), Framing::HalfLength);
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
