/*
 * Paints props onto a canvas back to front: later fills cover earlier ones, so the order of the
 * calls matters. Lengths derive from the size arguments, so an object keeps its proportions at any
 * scale. The phone is split in two: PaintPhoneBody draws the case and a dark screen, and
 * PhoneScreen gives the same screen outline to a caller that wants to fill it afterwards.
 */
#include "artgen/IslandObjects.h"

#include <algorithm>
#include <cmath>

namespace artgen {
namespace {

const Color kPaper{0.95f, 0.93f, 0.86f, 1};
const Color kInk{0.16f, 0.18f, 0.26f, 1};
const Color kRed{0.84f, 0.16f, 0.18f, 1};
const Color kBrass{0.80f, 0.60f, 0.26f, 1};

}  // namespace

void PaintTideTable(Canvas& c, const Palette& p, Random& r, float cx, float cy, float hw, float hh, bool circled) {
  const Shape sheet = RoundedBox(cx, cy, hw, hh, hw * 0.02f);
  c.Shadow(sheet, hw * 0.03f, hw * 0.05f, hw * 0.08f, 0.45f);
  c.Fill(sheet, Linear(cx - hw, cy - hh, kPaper, cx + hw, cy + hh, kPaper.Mix(p.glow, 0.15f)));
  // Header band and a wave line under it.
  c.Fill(Rect(cx - hw * 0.9f, cy - hh * 0.9f, hw * 1.8f, hh * 0.16f), p.mid.Mix(kInk, 0.3f));
  for (int i = 0; i < 6; ++i) {
    const float x = cx - hw * 0.8f + static_cast<float>(i) * hw * 0.3f;
    // Only the part below each ring's centre is kept, giving a row of six cups.
    c.Fill(Ring(x, cy - hh * 0.82f, hh * 0.03f, hh * 0.012f) & Rect(x - hw, cy - hh * 0.82f, 2 * hw, hh), kPaper.WithAlpha(0.8f));
  }
  // Seven columns by five rows of day cells: a moon phase and two tide bars in each.
  const float gx = cx - hw * 0.88f, gy = cy - hh * 0.66f, cw = hw * 1.76f / 7, ch = hh * 1.5f / 5;
  for (int row = 0; row < 5; ++row) {
    for (int col = 0; col < 7; ++col) {
      const int day = row * 7 + col;
      const float x = gx + static_cast<float>(col) * cw, y = gy + static_cast<float>(row) * ch;
      c.Fill(Rect(x + cw * 0.04f, y + ch * 0.04f, cw * 0.92f, ch * 0.92f), kInk.WithAlpha(0.05f));
      const float mx = x + cw * 0.3f, my = y + ch * 0.3f, mr = std::min(cw, ch) * 0.14f;
      const float phase = std::cos(static_cast<float>(day) * 6.2831853f / 29.5f);  // 1 new, -1 full
      c.Fill(Circle(mx, my, mr), kInk.WithAlpha(0.75f));
      c.Fill(Circle(mx, my, mr * 0.85f) - Circle(mx + mr * 1.7f * (1 + phase) * 0.5f + mr * 0.01f, my, mr * 0.85f), kPaper);
      // One draw per cell sets both bars, which share a foot at 0.85 of the cell height: with hi
      // at 0.9 they rise 0.405 and 0.315 of it. The number of draws does not depend on `circled`.
      const float hi = r.Range(0.3f, 0.9f);
      c.Fill(Rect(x + cw * 0.55f, y + ch * (0.85f - 0.45f * hi), cw * 0.12f, ch * 0.45f * hi), p.accent.Mix(kInk, 0.4f).WithAlpha(0.7f));
      c.Fill(Rect(x + cw * 0.72f, y + ch * (0.85f - 0.35f * hi), cw * 0.12f, ch * 0.35f * hi), p.accent.Mix(kInk, 0.4f).WithAlpha(0.45f));
      for (int k = 0; k < 2; ++k) {
        c.Fill(Rect(x + cw * 0.12f, y + ch * (0.58f + 0.14f * static_cast<float>(k)), cw * 0.36f, ch * 0.05f), kInk.WithAlpha(0.4f));
      }
      // Days count from 0, so 15 falls in the third row, second column.
      if (circled && day == 15) {
        c.Fill(Ring(x + cw / 2, y + ch / 2, std::min(cw, ch) * 0.52f, std::min(cw, ch) * 0.07f), kRed.WithAlpha(0.9f));
      }
    }
  }
}

void PaintBrassLamp(Canvas& c, const Palette& p, float cx, float base, float size, bool lit) {
  // The lamp is laid out in hundredths of its size: at size 200, u is 2 and the ring on top is
  // centred 200 above base.
  const float u = size / 100.0f;
  const Paint brass = Linear(cx - 30 * u, 0, kBrass.Shade(0.35f), cx + 30 * u, 0, kBrass.Shade(-0.4f));
  // The glow goes down first so that the brass and glass are painted over it.
  if (lit) c.Glow(Circle(cx, base - 62 * u, 14 * u), p.glow.WithAlpha(0.55f), 90 * u);
  // Foot, oil font, collar, glass chimney and the cap with its ring.
  c.Fill(Ellipse(cx, base - 4 * u, 26 * u, 5 * u) | Rect(cx - 8 * u, base - 22 * u, 16 * u, 20 * u), brass);
  c.Fill(Ellipse(cx, base - 32 * u, 24 * u, 14 * u), brass);
  c.Fill(RoundedBox(cx, base - 46 * u, 14 * u, 3 * u, 2 * u), brass);
  const Shape chimney = Ellipse(cx, base - 64 * u, 14 * u, 18 * u) | Rect(cx - 7 * u, base - 92 * u, 14 * u, 26 * u);
  // The chimney is translucent and painted before the flame, so the glass does not dim it.
  c.Fill(chimney, Linear(cx - 14 * u, 0, p.light.WithAlpha(0.45f), cx + 14 * u, 0, p.light.WithAlpha(0.15f)));
  if (lit) {
    c.Glow(Ellipse(cx, base - 60 * u, 4 * u, 9 * u), p.glow.Mix(p.light, 0.3f).WithAlpha(0.9f), 10 * u);
    c.Fill(Ellipse(cx, base - 60 * u, 4 * u, 9 * u) | Triangle(cx - 4 * u, base - 60 * u, cx + 4 * u, base - 60 * u, cx, base - 76 * u),
           Linear(0, base - 76 * u, p.light, 0, base - 52 * u, p.glow));
  } else {
    // Unlit, only a short wick shows inside the glass.
    c.Fill(Capsule(cx, base - 50 * u, cx, base - 56 * u, 2 * u), p.deep.Shade(-0.3f));
  }
  c.Fill(RoundedBox(cx, base - 93 * u, 9 * u, 2.5f * u, 1.5f * u), brass);
  c.Fill(Ring(cx, base - 100 * u, 5 * u, 2 * u), brass);
  c.Fill(Ellipse(cx - 8 * u, base - 34 * u, 6 * u, 4 * u), p.light.WithAlpha(0.35f));  // shine on the font
}

Shape PhoneScreen(float cx, float cy, float hw, float hh) {
  return RoundedBox(cx, cy, hw * 0.9f, hh * 0.9f, hw * 0.1f);
}

void PaintPhoneBody(Canvas& c, const Palette& p, float cx, float cy, float hw, float hh) {
  const Shape body = RoundedBox(cx, cy, hw, hh, hw * 0.18f);
  c.Shadow(body, hw * 0.04f, hw * 0.08f, hw * 0.15f, 0.5f);
  c.Fill(body, Linear(cx - hw, cy, p.deep.Shade(-0.5f), cx + hw, cy, p.deep.Shade(-0.2f)));
  // Painted last, so a caller's picture must come after this call or it would be covered.
  c.Fill(PhoneScreen(cx, cy, hw, hh), p.deep.Shade(-0.7f));
}

}  // namespace artgen
