// The UI skin: chat bubbles, name tag, choice button and panels. These are nine-slice pictures:
// the corners (the borders of art.tsv) stay as drawn and the middle stretches, so every shape
// keeps its rounding and tail inside the border region.
#include <algorithm>

#include "artgen/Motifs.h"

namespace artgen {
namespace {

float W(const Canvas& c) { return static_cast<float>(c.Width()); }
float H(const Canvas& c) { return static_cast<float>(c.Height()); }

// A bubble body from x0 to x1 with a small tail at the top on the side of `tail_left`.
void PaintBubble(Canvas& c, const Paint& paint, bool tail_left) {
  const float w = W(c), h = H(c), tail = h * 0.16f, radius = h * 0.34f;
  const float x0 = tail_left ? tail : 0, x1 = tail_left ? w : w - tail;
  const Shape body = RoundedBox((x0 + x1) / 2, h / 2, (x1 - x0) / 2, h / 2 - 1, radius);
  const Shape tip = tail_left ? Triangle(0, 1, x0 + radius * 0.9f, 1, x0 + 2, h * 0.42f)
                              : Triangle(w, 1, x1 - radius * 0.9f, 1, x1 - 2, h * 0.42f);
  c.Fill(body | tip, paint);
}

}  // namespace

void DrawBubbleLeft(Canvas& c, MotifContext& m) { PaintBubble(c, Solid(m.palette.light), true); }

void DrawBubbleRight(Canvas& c, MotifContext& m) {
  PaintBubble(c, Linear(0, 0, m.palette.accent.Shade(0.12f), 0, H(c), m.palette.accent), false);
}

void DrawBubbleCenter(Canvas& c, MotifContext& m) {
  const float w = W(c), h = H(c);
  // The corner radius stays inside the 32-pixel borders, so the stretched middle keeps the shape.
  c.Fill(RoundedBox(w / 2, h / 2, w / 2, h / 2, h * 0.375f), m.palette.deep.WithAlpha(0.55f));
}

void DrawNameTag(Canvas& c, MotifContext& m) {
  const float w = W(c), h = H(c);
  c.Fill(RoundedBox(w / 2, h / 2, w / 2, h / 2, h * 0.39f), m.palette.mid.WithAlpha(0.85f));
}

void DrawChoiceButton(Canvas& c, MotifContext& m) {
  const Palette& p = m.palette;
  const float w = W(c), h = H(c), r = h * 0.32f, line = std::max(3.0f, h * 0.035f);
  const Shape outer = RoundedBox(w / 2, h / 2, w / 2 - 1, h / 2 - 1, r);
  c.Fill(outer, p.accent);
  c.Fill(RoundedBox(w / 2, h / 2, w / 2 - 1 - line, h / 2 - 1 - line, r - line),
         Linear(0, 0, p.light, 0, h, p.light.Mix(p.mid, 0.12f)));
}

void DrawPanel(Canvas& c, MotifContext& m) {
  const Palette& p = m.palette;
  const float w = W(c), h = H(c), r = h * 0.3f;
  c.Fill(RoundedBox(w / 2, h / 2, w / 2 - 1, h / 2 - 1, r), Linear(0, 0, p.mid, 0, h, p.deep));
  c.Fill(RoundedBox(w / 2, h / 2, w / 2 - 1, h / 2 - 1, r) - RoundedBox(w / 2, h / 2, w / 2 - 3, h / 2 - 3, r - 2),
         p.light.WithAlpha(0.18f));
}

void DrawPopupPanel(Canvas& c, MotifContext& m) {
  const Palette& p = m.palette;
  const float w = W(c), h = H(c), r = h * 0.28f;
  c.Fill(RoundedBox(w / 2, h / 2, w / 2 - 1, h / 2 - 1, r), p.light);
  c.Fill(RoundedBox(w / 2, h / 2, w / 2 - 1, h / 2 - 1, r) - RoundedBox(w / 2, h / 2, w / 2 - 3, h / 2 - 3, r - 2),
         p.mid.WithAlpha(0.25f));
}

void DrawPill(Canvas& c, MotifContext& m) {
  const Palette& p = m.palette;
  const float w = W(c), h = H(c);
  // The label picks the palette colour: deep, mid, glow, accent or light.
  const Color* color = &p.mid;
  if (m.item.label == "deep") color = &p.deep;
  if (m.item.label == "glow") color = &p.glow;
  if (m.item.label == "accent") color = &p.accent;
  if (m.item.label == "light") color = &p.light;
  c.Fill(RoundedBox(w / 2, h / 2, w / 2, h / 2, std::min(w, h) / 2), *color);
}

void DrawKnob(Canvas& c, MotifContext& m) {
  const Palette& p = m.palette;
  const float w = W(c), h = H(c), r = std::min(w, h) * 0.36f;
  c.Shadow(Circle(w / 2, h / 2, r), 0, r * 0.12f, r * 0.35f, 0.45f);
  c.Fill(Circle(w / 2, h / 2, r), Linear(0, h / 2 - r, p.light, 0, h / 2 + r, p.light.Mix(p.mid, 0.15f)));
  c.Fill(Circle(w / 2, h / 2, r * 0.35f), p.accent);
}

}  // namespace artgen
