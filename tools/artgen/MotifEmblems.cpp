// Emblem motifs: achievement medals, archive items, banners, badges and flat UI icons.
// The label of the art list names the glyph (see Glyphs.h).
#include <algorithm>
#include <cmath>

#include "artgen/Glyphs.h"
#include "artgen/IslandScenery.h"
#include "artgen/Motifs.h"
#include "artgen/Scenery.h"

namespace artgen {
namespace {

float W(const Canvas& c) { return static_cast<float>(c.Width()); }
float H(const Canvas& c) { return static_cast<float>(c.Height()); }

// A name for which Glyph returns nothing draws nothing, and the background stays as it was.
void PaintGlyph(Canvas& c, const std::string& name, float cx, float cy, float s, const Paint& paint) {
  if (auto g = Glyph(name, cx, cy, s)) c.Fill(*g, paint);
}

// Paints from back to front, so the order of the fills matters; locked changes only the colours,
// not the layout.
void PaintMedal(Canvas& c, const Palette& p, const std::string& glyph, bool locked) {
  const float w = W(c), h = H(c), r = std::min(w, h) * 0.46f, cx = w / 2, cy = h / 2;
  const Color face = locked ? p.mid.Mix(Color{0.5f, 0.5f, 0.55f, 1}, 0.6f) : p.accent;
  const Color rim = locked ? Color{0.62f, 0.63f, 0.68f, 1} : p.glow;
  c.Shadow(Circle(cx, cy, r), 0, r * 0.05f, r * 0.12f, 0.4f);
  // The rim is a full disc; the face at 0.84 r covers its middle and leaves a band 0.16 r wide.
  c.Fill(Circle(cx, cy, r), Linear(cx, cy - r, rim.Shade(0.25f), cx, cy + r, rim.Shade(-0.3f)));
  c.Fill(Circle(cx, cy, r * 0.84f), Radial(cx - r * 0.3f, cy - r * 0.35f, r * 1.4f, face.Shade(0.3f), face.Shade(-0.35f)));
  c.Fill(Ring(cx, cy, r * 0.72f, r * 0.025f), p.light.WithAlpha(0.35f));
  // A dark copy slightly lower goes first, so the glyph on top of it looks raised.
  PaintGlyph(c, glyph, cx, cy + r * 0.04f, r * 0.46f, Solid(Color{0, 0, 0, 0.25f}));
  PaintGlyph(c, glyph, cx, cy, r * 0.46f, Solid(locked ? p.light.WithAlpha(0.75f) : p.light));
  // A shine across the upper left.
  c.Fill(Circle(cx, cy, r * 0.84f) & Ellipse(cx - r * 0.35f, cy - r * 0.55f, r * 0.6f, r * 0.28f), p.light.WithAlpha(0.14f));
}

}  // namespace

void DrawMedal(Canvas& c, MotifContext& m) { PaintMedal(c, m.palette, m.item.label, false); }

// Without a label the medal shows a padlock name, "lock"; with one it keeps its own glyph in the
// greyed colours.
void DrawLocked(Canvas& c, MotifContext& m) { PaintMedal(c, m.palette, m.item.label.empty() ? "lock" : m.item.label, true); }

void DrawRelic(Canvas& c, MotifContext& m) {
  const Palette& p = m.palette;
  // Lengths are given for a 512 pixel short side: at 256, s is 0.5 and the 10 pixel margin becomes
  // 5.
  const float w = W(c), h = H(c), s = std::min(w, h) / 512.0f;
  const Shape card = RoundedBox(w / 2, h / 2, w / 2 - 10 * s, h / 2 - 10 * s, 48 * s);
  c.Shadow(card, 0, 6 * s, 16 * s, 0.35f);
  c.Fill(card, Linear(0, 0, p.mid, w * 0.4f, h, p.deep));
  c.Glow(Circle(w / 2, h * 0.47f, 90 * s), p.glow.WithAlpha(0.3f), 140 * s);
  for (int i = 0; i < 10; ++i) {  // sparkles
    // The draws from m.random happen in this order, x, y, size, alpha; reordering them changes the
    // picture.
    const float x = m.random.Range(w * 0.12f, w * 0.88f), y = m.random.Range(h * 0.12f, h * 0.88f);
    const float size = m.random.Range(5, 11) * s, alpha = m.random.Range(0.3f, 0.7f);
    c.Fill(Star(x, y, size, 0.35f), p.light.WithAlpha(alpha));
  }
  PaintGlyph(c, m.item.label, w / 2, h * 0.47f + 8 * s, 150 * s, Solid(Color{0, 0, 0, 0.3f}));
  PaintGlyph(c, m.item.label, w / 2, h * 0.47f, 150 * s, Linear(0, h * 0.2f, p.light, 0, h * 0.75f, p.glow));
  c.Fill(RoundedBox(w / 2, h * 0.86f, 110 * s, 5 * s, 3 * s), p.accent);
  // The border is the card minus a box inset 6 * s further, and the corner radius drops by the
  // same 6, from 48 to 42, so the band keeps its width round the corners.
  c.Fill(card - RoundedBox(w / 2, h / 2, w / 2 - 16 * s, h / 2 - 16 * s, 42 * s),
         p.glow.WithAlpha(0.55f));
}

void DrawBanner(Canvas& c, MotifContext& m) {
  const Palette& p = m.palette;
  const float w = W(c), h = H(c), s = h / 300.0f;
  c.FillAll(Linear(0, 0, p.deep, w, h, p.mid.Mix(p.accent, 0.35f)));
  PaintStars(c, p, m.random, h * 0.6f, 40);
  // The island's shore: sea, a low hill with a few lit windows and the lighthouse on its cliff.
  PaintSea(c, p, m.random, h * 0.72f, w * 0.3f, 0);
  // The ellipse reaches below the horizon at 0.72 h; the clip at 0.73 h keeps its lower part off
  // the sea.
  c.Fill(Ellipse(w * 0.42f, h * 0.74f, w * 0.3f, h * 0.12f) & Rect(0, 0, w, h * 0.73f), p.deep.Shade(-0.3f));
  for (int i = 0; i < 5; ++i) c.Fill(Rect(w * (0.22f + 0.08f * static_cast<float>(i)), h * 0.67f, 6 * s, 6 * s), p.glow.WithAlpha(0.8f));
  // The cliff comes before the tower, whose base sits one pixel below the cliff top so that no gap
  // shows between them.
  PaintCliff(c, p, m.random, w * 0.56f, w * 0.64f, h * 0.6f, h * 0.74f, p.deep.Shade(-0.35f));
  PaintLighthouse(c, p, w * 0.6f, h * 0.6f + 1, h * 0.32f, true, -1);
  PaintBokeh(c, p, m.random, 0, h, 8, 40 * s);
  // The emblem is painted after the scenery and bokeh, and its half-transparent disc dims them
  // behind the glyph.
  c.Glow(Circle(w * 0.84f, h / 2, 70 * s), p.glow.WithAlpha(0.35f), 90 * s);
  c.Fill(Circle(w * 0.84f, h / 2, 95 * s), p.deep.WithAlpha(0.55f));
  c.Fill(Ring(w * 0.84f, h / 2, 95 * s, 5 * s), p.glow);
  PaintGlyph(c, m.item.label, w * 0.84f, h / 2, 55 * s, Solid(p.light));
  // Both bars start at 0.06 w: 0.2 - 0.14 here and 0.16 - 0.1 for the shorter one below, so a
  // change to a width needs a matching change to its centre.
  c.Fill(RoundedBox(w * 0.2f, h * 0.5f, w * 0.14f, 8 * s, 4 * s), p.light.WithAlpha(0.85f));
  c.Fill(RoundedBox(w * 0.16f, h * 0.5f + 40 * s, w * 0.1f, 6 * s, 3 * s), p.light.WithAlpha(0.45f));
  PaintVignette(c, 0.3f);
}

void DrawBadge(Canvas& c, MotifContext& m) {
  const Palette& p = m.palette;
  const float w = W(c), h = H(c), r = std::min(w, h) * 0.46f;
  c.Fill(Circle(w / 2, h / 2, r), Linear(0, 0, p.accent.Shade(0.2f), 0, h, p.accent.Shade(-0.25f)));
  PaintGlyph(c, m.item.label, w / 2, h / 2, r * 0.55f, Solid(p.light));
}

// Paints no background, so the canvas keeps its content around the glyph.
void DrawGlyphIcon(Canvas& c, MotifContext& m) {
  const float w = W(c), h = H(c);
  PaintGlyph(c, m.item.label, w / 2, h / 2, std::min(w, h) * 0.4f, Solid(m.palette.light));
}

void DrawTicketIcon(Canvas& c, MotifContext& m) {
  const Palette& p = m.palette;
  const float w = W(c), h = H(c), s = std::min(w, h) * 0.42f;
  // Calls Glyph directly instead of PaintGlyph because the shadow and the fill need the same
  // shape.
  if (auto g = Glyph(m.item.label, w / 2, h / 2, s)) {
    c.Shadow(*g, 0, s * 0.06f, s * 0.12f, 0.35f);
    c.Fill(*g, Linear(0, h * 0.2f, p.glow.Shade(0.15f), 0, h * 0.8f, p.accent));
  }
}

}  // namespace artgen
