// Object motifs: the chat pictures and archive items of the island story, each one thing on a
// dark table or wall (tide table, fuse box, cut wires, salt bread, business card, log sheet,
// lighthouse log, forecast map, ferry ticket, brass key, phone, selfie).
#include <algorithm>
#include <cmath>

#include "artgen/Glyphs.h"
#include "artgen/IslandObjects.h"
#include "artgen/IslandScenery.h"
#include "artgen/Motifs.h"
#include "artgen/People.h"
#include "artgen/Scenery.h"
#include "artgen/Silhouettes.h"

namespace artgen {
namespace {

// Paints still lifes, one per Draw function: a table, wall or other background first, then the
// object from its shadow upwards, and a vignette last. Later fills cover earlier ones, so the
// order of statements is the stacking order. Positions are mostly fractions of the canvas width
// and height, while strokes and small details are scaled by Unit. Variation comes from the random
// source in the motif context, so adding, dropping or moving a draw changes the values that the
// draws after it receive. The label affects only the phone motif, where it picks between two
// screens.
float W(const Canvas& c) { return static_cast<float>(c.Width()); }
float H(const Canvas& c) { return static_cast<float>(c.Height()); }
// The scale is 1 when the shorter side is 512 pixels, so a 1024 by 2048 canvas gives 2. Taking the
// shorter side keeps circles round and strokes in proportion on wide and tall canvases alike.
float Unit(const Canvas& c) { return std::min(W(c), H(c)) / 512.0f; }
bool Has(const MotifContext& m, std::string_view word) { return LabelHas(m.item.label, word); }

// These four are fixed rather than taken from the palette, so paper, ink, red and gold start from
// the same colours in every picture.
const Color kPaper{0.95f, 0.93f, 0.86f, 1};
const Color kInk{0.16f, 0.18f, 0.26f, 1};
const Color kRed{0.84f, 0.16f, 0.18f, 1};
const Color kGold{0.90f, 0.72f, 0.32f, 1};

// A wooden table top under a soft lamp light.
void PaintTable(Canvas& c, MotifContext& m) {
  const Palette& p = m.palette;
  const float w = W(c), h = H(c), s = Unit(c);
  // The light sits left of and above the middle. On a square canvas the farthest corner is about
  // 0.81 sides away, so a radius of 0.8 spreads the falloff over nearly the whole table.
  c.FillAll(Radial(w * 0.45f, h * 0.4f, std::max(w, h) * 0.8f, p.mid.Mix(p.glow, 0.25f), p.deep.Shade(-0.4f)));
  // Each pass draws a new step, so the seams are unevenly spaced. A canvas 512 high with a scale
  // of 1 gets about ten of them. Their number depends on the canvas shape, and so does the number
  // of random values used up before the object itself is drawn.
  for (float y = m.random.Range(10, 40) * s; y < h; y += m.random.Range(30, 70) * s) {
    c.Fill(Rect(0, y, w, 2 * s), p.deep.WithAlpha(0.25f));
  }
}

// Lines of handwriting inside a box.
void PaintHandwriting(Canvas& c, Random& r, float x, float y, float w, float h, float line, const Color& ink) {
  // The spacing is the loop step, so line must be above zero. A row is written wherever its start
  // lies above y + h, which means the last row can reach slightly below the box.
  for (float ly = y; ly < y + h; ly += line) {
    float lx = x;
    // Each row stops at 60 to 100 percent of the width, which gives the ragged right margin of
    // real writing.
    const float end = x + w * r.Range(0.6f, 1.0f);
    while (lx < end) {
      const float word = r.Range(0.05f, 0.16f) * w;
      // The last word is cut at the row's end so that it can't run past the margin. The end of the
      // stroke shifts up or down by at most a twentieth of the line spacing, enough to look
      // written by hand. With words of 5 to 16 percent and gaps of 3 percent, a row holds roughly
      // 4 to 13 words.
      c.Fill(Capsule(lx, ly, std::min(lx + word, end), ly + r.Range(-1, 1) * line * 0.05f, line * 0.1f), ink);
      lx += word + w * 0.03f;
    }
  }
}

}  // namespace

void DrawTideTableMotif(Canvas& c, MotifContext& m) {
  const float w = W(c), h = H(c);
  // The table goes first because it fills the whole canvas and would wipe out anything painted
  // earlier.
  PaintTable(c, m);
  PaintTideTable(c, m.palette, m.random, w / 2, h / 2, w * 0.4f, h * 0.4f, true);
  PaintVignette(c, 0.35f);
}

void DrawFuseBox(Canvas& c, MotifContext& m) {
  const Palette& p = m.palette;
  const float w = W(c), h = H(c), s = Unit(c);
  c.FillAll(Linear(0, 0, p.mid.Mix(p.deep, 0.4f), 0, h, p.deep.Shade(-0.4f)));
  // A grey metal box, its door open, rows of switches and the cut cables hanging from its foot.
  const float hw = w * 0.3f, hh = h * 0.36f, cx = w / 2, cy = h * 0.44f;
  c.Shadow(RoundedBox(cx, cy, hw, hh, 10 * s), 10 * s, 14 * s, 24 * s, 0.5f);
  c.Fill(RoundedBox(cx, cy, hw, hh, 10 * s), Linear(cx - hw, 0, Color{0.62f, 0.65f, 0.7f, 1}, cx + hw, 0, Color{0.4f, 0.42f, 0.48f, 1}));
  c.Fill(RoundedBox(cx, cy, hw * 0.88f, hh * 0.88f, 6 * s), Color{0.2f, 0.22f, 0.27f, 1});
  for (int row = 0; row < 2; ++row) {
    for (int k = 0; k < 5; ++k) {
      // Columns run from 0.7 hw left of the centre to 0.7 hw right of it, since 4 * 0.35 is 1.4.
      // Rows lie at -0.5 hh and +0.05 hh, which leaves the lower part of the box empty.
      const float x = cx - hw * 0.7f + static_cast<float>(k) * hw * 0.35f, y = cy - hh * 0.5f + static_cast<float>(row) * hh * 0.55f;
      c.Fill(RoundedBox(x, y, hw * 0.1f, hh * 0.16f, 3 * s), Color{0.85f, 0.86f, 0.88f, 1});
      // Since y grows downwards, levers in odd columns sit low and those in even columns sit high.
      // The row plays no part, so both rows show the same pattern.
      c.Fill(RoundedBox(x, y + (k % 2 ? 1.0f : -1.0f) * hh * 0.06f, hw * 0.06f, hh * 0.05f, 2 * s), kInk);
    }
  }
  const Color wires[3] = {kRed, Color{0.15f, 0.45f, 0.85f, 1}, Color{0.95f, 0.8f, 0.2f, 1}};
  for (int k = 0; k < 3; ++k) {
    // The cables start at the foot of the box, which is at 0.44 + 0.36 = 0.80 of the height. The
    // cut then falls between 0.86 and 0.90.
    const float x = cx - hw * 0.3f + static_cast<float>(k) * hw * 0.3f, top = cy + hh;
    const float cut = top + h * m.random.Range(0.06f, 0.1f);
    c.Fill(Capsule(x, top, x, cut, 11 * s), wires[k]);
    // The lower piece is shifted sideways by up to 40 units and starts 30 units below the cut, so
    // the two ends never line up as one cable. It continues past the bottom edge.
    const float lx = x + m.random.Range(-40, 40) * s;
    c.Fill(Capsule(lx, cut + 30 * s, lx + m.random.Range(-30, 30) * s, h + 10, 11 * s), wires[k].Shade(-0.2f));
    c.Fill(Circle(x, cut + 6 * s, 5 * s) | Circle(lx, cut + 24 * s, 5 * s), Color{0.85f, 0.6f, 0.35f, 1});  // bare copper
  }
  PaintVignette(c, 0.4f);
}

void DrawWires(Canvas& c, MotifContext& m) {
  const Palette& p = m.palette;
  const float w = W(c), h = H(c), s = Unit(c);
  PaintTable(c, m);
  // Three cables snipped clean through, a spark at one end.
  const Color wires[3] = {kRed, Color{0.15f, 0.45f, 0.85f, 1}, Color{0.95f, 0.8f, 0.2f, 1}};
  for (int k = 0; k < 3; ++k) {
    // The cables lie at 0.32, 0.50 and 0.68 of the height. The middle one shares its height with
    // the spark painted after the loop, so the two must be moved together.
    const float y = h * (0.32f + 0.18f * static_cast<float>(k));
    const float gap = w * m.random.Range(0.46f, 0.54f);
    // The outer ends lie 10 pixels beyond the canvas so that the cables seem to run on. The cut
    // ends stand 36 units apart, with the right one 8 units lower, and the copper dots reuse the
    // same offsets.
    c.Fill(Capsule(-10, y - 30 * s, gap - 18 * s, y, 14 * s), wires[k]);
    c.Fill(Capsule(gap + 18 * s, y + 8 * s, w + 10, y + 40 * s, 14 * s), wires[k].Shade(-0.15f));
    c.Fill(Circle(gap - 18 * s, y, 7 * s) | Circle(gap + 18 * s, y + 8 * s, 7 * s), Color{0.88f, 0.6f, 0.32f, 1});
  }
  // The spark's place is fixed and doesn't follow the random cut. It comes after the loop so that
  // no cable covers it.
  c.Glow(Circle(w * 0.47f, h * 0.5f, 6 * s), p.glow.WithAlpha(0.9f), 40 * s);
  c.Fill(Star(w * 0.47f, h * 0.5f, 18 * s, 0.3f), p.light);
  PaintVignette(c, 0.4f);
}

void DrawBread(Canvas& c, MotifContext& m) {
  const float w = W(c), h = H(c), s = Unit(c);
  PaintTable(c, m);
  // Salt bread rolls on a baking tray, flakes of salt on top.
  c.Shadow(RoundedBox(w / 2, h / 2, w * 0.4f, h * 0.3f, 12 * s), 8 * s, 12 * s, 20 * s, 0.5f);
  c.Fill(RoundedBox(w / 2, h / 2, w * 0.4f, h * 0.3f, 12 * s), Linear(0, 0, Color{0.55f, 0.56f, 0.6f, 1}, w, h, Color{0.3f, 0.31f, 0.35f, 1}));
  const float rx = w * 0.08f, ry = h * 0.05f;
  for (int i = 0; i < 6; ++i) {
    // The remainder gives the column and the integer division gives the row, so both must be
    // worked out before the cast. Roll 4 is in column 1, row 1, at 0.50 of the width and 0.59 of
    // the height.
    const float x = w * (0.32f + 0.18f * static_cast<float>(i % 3)), y = h * (0.41f + 0.18f * static_cast<float>(i / 3));
    c.Fill(Ellipse(x, y, rx, ry), Linear(0, y - ry, Color{0.9f, 0.66f, 0.32f, 1}, 0, y + ry, Color{0.62f, 0.36f, 0.14f, 1}));
    c.Fill(Capsule(x - rx * 0.6f, y - ry * 0.1f, x + rx * 0.6f, y - ry * 0.3f, 3 * s), Color{0.97f, 0.85f, 0.6f, 0.6f});
    for (int k = 0; k < 6; ++k) {
      // Grains stay within 0.6 of both half-axes and above the middle. The extreme case gives 0.36
      // + 0.36 = 0.72, below 1, so the centre of each grain lies on its roll.
      c.Fill(Circle(x + m.random.Range(-rx, rx) * 0.6f, y - ry * m.random.Range(0.1f, 0.6f), 2 * s), kPaper);
    }
  }
  PaintVignette(c, 0.35f);
}

void DrawBusinessCard(Canvas& c, MotifContext& m) {
  const Palette& p = m.palette;
  const float w = W(c), h = H(c), s = Unit(c);
  PaintTable(c, m);
  // A black card with gold-foil lettering, a glint across the foil.
  const float hw = w * 0.36f, hh = hw * 0.58f, cx = w / 2, cy = h / 2;
  // The half-height comes from the half-width, not from the canvas height, so the card keeps its
  // proportions on any canvas.
  c.Shadow(RoundedBox(cx, cy, hw, hh, 8 * s), 8 * s, 12 * s, 20 * s, 0.6f);
  c.Fill(RoundedBox(cx, cy, hw, hh, 8 * s), Linear(cx - hw, cy - hh, Color{0.1f, 0.1f, 0.13f, 1}, cx + hw, cy + hh, Color{0.18f, 0.18f, 0.22f, 1}));
  // Subtracting a slightly smaller box leaves only a thin frame. On a 512 square it is about 3.7
  // pixels wide at the sides and 3.2 at the top and bottom, so it looks even.
  c.Fill(RoundedBox(cx, cy, hw * 0.92f, hh * 0.88f, 6 * s) - RoundedBox(cx, cy, hw * 0.9f, hh * 0.85f, 5 * s), kGold.WithAlpha(0.8f));
  // The gradient is laid across the whole card and shared by the ring, the bar and the rules, so
  // the sheen brightens from left to right as if over one sheet of foil.
  const Paint foil = Linear(cx - hw, cy, kGold.Shade(-0.2f), cx + hw, cy, kGold.Shade(0.4f));
  // A foil monogram ring and a rule stand for the name, so the card reads in every language.
  c.Fill(Ring(cx, cy - hh * 0.18f, hh * 0.2f, 4 * s), foil);
  c.Fill(RoundedBox(cx, cy - hh * 0.18f, hh * 0.03f, hh * 0.13f, 1 * s), foil);
  c.Fill(RoundedBox(cx, cy + hh * 0.3f, hw * 0.5f, 3 * s, 1.5f * s), foil);
  c.Fill(RoundedBox(cx, cy + hh * 0.48f, hw * 0.35f, 2.5f * s, 1.2f * s), foil);
  c.Fill(Star(cx + hw * 0.6f, cy - hh * 0.5f, 12 * s, 0.3f), p.light.WithAlpha(0.8f));
  PaintVignette(c, 0.35f);
}

void DrawLogSheet(Canvas& c, MotifContext& m) {
  const float w = W(c), h = H(c), s = Unit(c);
  PaintTable(c, m);
  // A ruled sheet: a date column, times, and hand-written notes of each outage.
  const float hw = w * 0.38f, hh = h * 0.42f, cx = w / 2, cy = h / 2;
  c.Shadow(Rect(cx - hw, cy - hh, 2 * hw, 2 * hh), 6 * s, 10 * s, 18 * s, 0.5f);
  c.Fill(Rect(cx - hw, cy - hh, 2 * hw, 2 * hh), kPaper);
  c.Fill(Rect(cx - hw, cy - hh, 2 * hw, hh * 0.14f), kInk.WithAlpha(0.15f));
  // The spacing is shared by the rules and both columns of writing. The first rule lies one line
  // below the header band, which ends at -0.86 hh, and the sheet gets 16 rules, from -0.75 hh to
  // 0.90 hh.
  const float line = hh * 0.11f;
  for (float y = cy - hh * 0.86f + line; y < cy + hh; y += line) c.Fill(Rect(cx - hw, y, 2 * hw, 1.2f * s), Color{0.4f, 0.55f, 0.8f, 0.5f});
  c.Fill(Rect(cx - hw * 0.55f, cy - hh, 1.5f * s, 2 * hh), kRed.WithAlpha(0.6f));
  // Starting 0.6 of a line below the band puts each row 0.4 of a line above its rule. A height of
  // 1.7 hh gives 16 rows, matching the rules. The dates end by -0.59 hw and the notes start at
  // -0.48 hw, so neither crosses the red margin at -0.55 hw.
  PaintHandwriting(c, m.random, cx - hw * 0.92f, cy - hh * 0.86f + line * 0.6f, hw * 0.33f, hh * 1.7f, line, kInk.WithAlpha(0.8f));
  PaintHandwriting(c, m.random, cx - hw * 0.48f, cy - hh * 0.86f + line * 0.6f, hw * 1.35f, hh * 1.7f, line, kInk.WithAlpha(0.65f));
  c.Fill(Ring(cx + hw * 0.2f, cy + hh * 0.2f, line * 0.9f, 2.5f * s), kRed.WithAlpha(0.8f));
  PaintVignette(c, 0.35f);
}

void DrawLogBook(Canvas& c, MotifContext& m) {
  const Palette& p = m.palette;
  const float w = W(c), h = H(c), s = Unit(c);
  PaintTable(c, m);
  // The keeper's log open on two pages, a lighthouse stamped in the corner.
  const float hw = w * 0.4f, hh = h * 0.3f, cx = w / 2, cy = h * 0.52f;
  // The cover is 8 units larger than the pages on each side, so a rim of it stays visible once
  // they are painted.
  c.Shadow(RoundedBox(cx, cy, hw + 8 * s, hh + 8 * s, 6 * s), 6 * s, 12 * s, 22 * s, 0.5f);
  c.Fill(RoundedBox(cx, cy, hw + 8 * s, hh + 8 * s, 6 * s), Color{0.35f, 0.18f, 0.12f, 1});
  // Each page stops 2 units short of the middle, leaving a strip of cover 4 units wide as the
  // spine. Both gradients darken towards it, which makes the pages seem to curve inwards.
  c.Fill(Rect(cx - hw, cy - hh, hw - 2 * s, 2 * hh), Linear(cx - hw, 0, kPaper, cx, 0, kPaper.Shade(-0.12f)));
  c.Fill(Rect(cx + 2 * s, cy - hh, hw - 2 * s, 2 * hh), Linear(cx, 0, kPaper.Shade(-0.12f), cx + hw, 0, kPaper));
  const float line = hh * 0.14f;
  PaintHandwriting(c, m.random, cx - hw * 0.9f, cy - hh * 0.75f, hw * 0.8f, hh * 1.55f, line, kInk.WithAlpha(0.7f));
  // The right page starts writing at -0.2 hh instead of -0.75 hh, to leave room for the stamp
  // centred near -0.45 hh. Both pages end at 0.8 hh.
  PaintHandwriting(c, m.random, cx + hw * 0.1f, cy - hh * 0.2f, hw * 0.8f, hh * 1.0f, line, kInk.WithAlpha(0.7f));
  const float lx = cx + hw * 0.5f, ly = cy - hh * 0.45f;
  c.Fill(Quad(lx - 6 * s, ly - 28 * s, lx + 6 * s, ly - 28 * s, lx + 10 * s, ly + 20 * s, lx - 10 * s, ly + 20 * s), p.accent.Mix(kInk, 0.4f));
  c.Fill(Rect(lx - 8 * s, ly - 36 * s, 16 * s, 8 * s), p.accent.Mix(kInk, 0.4f));
  PaintVignette(c, 0.35f);
}

void DrawForecast(Canvas& c, MotifContext& m) {
  const Palette& p = m.palette;
  const float w = W(c), h = H(c), s = Unit(c);
  // A weather map: sea, the coast, the storm's spiral and its track of circles towards the island.
  c.FillAll(Linear(0, 0, Color{0.12f, 0.3f, 0.5f, 1}, w, h, Color{0.06f, 0.16f, 0.3f, 1}));
  for (float x = 0; x < w; x += 60 * s) c.Fill(Rect(x, 0, 1 * s, h), p.light.WithAlpha(0.12f));
  for (float y = 0; y < h; y += 60 * s) c.Fill(Rect(0, y, w, 1 * s), p.light.WithAlpha(0.12f));
  const Color land{0.35f, 0.55f, 0.35f, 1};
  c.Fill(Ellipse(w * 0.82f, h * 0.22f, w * 0.25f, h * 0.3f) | Ellipse(w * 0.6f, h * 0.05f, w * 0.2f, h * 0.12f), land);
  c.Fill(Ellipse(w * 0.7f, h * 0.6f, 14 * s, 8 * s), land.Shade(0.2f));  // the island
  const float sx = w * 0.3f, sy = h * 0.72f;
  for (int k = 0; k < 4; ++k) {  // the track, widening cone of likely paths
    const float t = static_cast<float>(k) / 3;
    // With t at 0, 1/3, 2/3 and 1, the rings go from the storm at (0.30 w, 0.72 h) to (0.70 w,
    // 0.60 h), the island's centre, while the radius grows from 30 to 70 units. Moving the island
    // means changing these factors too.
    c.Fill(Ring(sx + (w * 0.4f - 0) * t, sy - h * 0.12f * t, (30 + 40 * t) * s, 2.5f * s), p.light.WithAlpha(0.7f));
  }
  c.Glow(Circle(sx, sy, 40 * s), kRed.WithAlpha(0.5f), 80 * s);
  for (int arm = 0; arm < 2; ++arm) {
    for (int i = 0; i < 16; ++i) {
      // The second arm is turned by half a circle. Along each arm the distance grows from 6 to
      // 73.5 units and the dots shrink from 9 to 3. The dot radius would turn negative at i = 23,
      // so a longer arm needs a smaller decrease.
      const float a = static_cast<float>(i) * 0.35f + static_cast<float>(arm) * 3.14159f, r = (6 + static_cast<float>(i) * 4.5f) * s;
      c.Fill(Circle(sx + r * std::cos(a), sy + r * std::sin(a), (9 - static_cast<float>(i) * 0.4f) * s), p.light.WithAlpha(0.8f));
    }
  }
  c.Fill(Circle(sx, sy, 8 * s), kRed);
  PaintVignette(c, 0.3f);
}

void DrawFerryTicket(Canvas& c, MotifContext& m) {
  const Palette& p = m.palette;
  const float w = W(c), h = H(c), s = Unit(c);
  PaintTable(c, m);
  // A paper ticket with a torn stub, a little ferry printed on it.
  const float hw = w * 0.38f, hh = hw * 0.45f, cx = w / 2, cy = h / 2;
  Shape ticket = Rect(cx - hw, cy - hh, 2 * hw, 2 * hh);
  // The holes are cut out of the shape itself, so the shadow and the paper fill both follow them.
  // They mark off the stub at 0.45 hw.
  for (int k = 0; k < 8; ++k) ticket = ticket - Circle(cx + hw * 0.45f, cy - hh + static_cast<float>(k) * hh * 0.29f, 3 * s);
  c.Shadow(ticket, 6 * s, 10 * s, 18 * s, 0.5f);
  c.Fill(ticket, Linear(cx - hw, 0, kPaper, cx + hw, 0, kPaper.Mix(p.glow, 0.2f)));
  c.Fill(Rect(cx - hw, cy - hh, 2 * hw, hh * 0.35f), p.accent.Mix(kInk, 0.2f));
  // The band carries a printed sun over waves, not the island's name.
  c.Fill(Circle(cx - hw * 0.25f, cy - hh * 0.8f, hh * 0.08f), kPaper);
  c.Fill(RoundedBox(cx - hw * 0.25f, cy - hh * 0.7f, hh * 0.22f, 1.5f * s, 1 * s), kPaper);
  PaintFerry(c, p, cx - hw * 0.25f, cy + hh * 0.35f, hw * 0.9f, kInk.Mix(p.mid, 0.4f));
  // The water line is painted after the ferry and ends at 0.4 hw, just before the holes, so the
  // print stays on the main part of the ticket.
  c.Fill(Rect(cx - hw * 0.9f, cy + hh * 0.45f, hw * 1.3f, 2 * s), Color{0.2f, 0.4f, 0.7f, 0.6f});
  c.Fill(Rect(cx + hw * 0.58f, cy - hh * 0.3f, hw * 0.3f, hh * 0.12f) | Rect(cx + hw * 0.58f, cy, hw * 0.22f, hh * 0.12f), kInk.WithAlpha(0.6f));
  PaintVignette(c, 0.35f);
}

void DrawBrassKey(Canvas& c, MotifContext& m) {
  const Palette& p = m.palette;
  const float w = W(c), h = H(c), s = Unit(c);
  PaintTable(c, m);
  // An old brass key on a cord, lying at a slant.
  const Color brass{0.82f, 0.62f, 0.26f, 1};
  const Paint metal = Linear(0, h * 0.3f, brass.Shade(0.4f), 0, h * 0.7f, brass.Shade(-0.4f));
  const float cx = w * 0.35f, cy = h * 0.42f;
  // The first two corners of each tooth lie on the shaft's centre line, so no gap opens between
  // them. At x = 160 that line is at 30 + 120 * 120 / 170, about 115. If the shaft moves, the
  // teeth must move with it.
  const Shape key = (Ring(cx, cy, 50 * s, 22 * s) | Circle(cx, cy, 12 * s)) | Capsule(cx + 40 * s, cy + 30 * s, cx + 210 * s, cy + 150 * s, 18 * s) |
                    Quad(cx + 160 * s, cy + 115 * s, cx + 185 * s, cy + 133 * s, cx + 150 * s, cy + 183 * s, cx + 125 * s, cy + 165 * s) |
                    Quad(cx + 195 * s, cy + 140 * s, cx + 215 * s, cy + 154 * s, cx + 190 * s, cy + 190 * s, cx + 170 * s, cy + 176 * s);
  c.Shadow(key, 6 * s, 10 * s, 14 * s, 0.55f);
  c.Fill(key - Circle(cx, cy, 12 * s), metal);
  // The cord starts at (-30, -40), exactly 50 units from the centre, which is the radius given to
  // the key's ring. Being painted after the metal, it lies over the bow.
  c.Fill(Capsule(cx - 30 * s, cy - 40 * s, cx - 150 * s, cy - 160 * s, 4 * s), p.accent.Mix(p.deep, 0.3f));
  c.Fill(Star(cx + 20 * s, cy - 30 * s, 14 * s, 0.3f), p.light.WithAlpha(0.8f));
  PaintVignette(c, 0.35f);
}

void DrawPhoneMotif(Canvas& c, MotifContext& m) {
  const Palette& p = m.palette;
  const float w = W(c), h = H(c), s = Unit(c);
  PaintTable(c, m);
  const float hh = h * 0.4f, hw = hh * 0.5f, cx = w / 2, cy = h / 2;
  PaintPhoneBody(c, p, cx, cy, hw, hh);
  // The screen shape also serves as a mask: parts that might reach past the glass are intersected
  // with it before filling.
  const Shape screen = PhoneScreen(cx, cy, hw, hh);
  if (Has(m, "letter")) {  // a long message from Grandma on the screen
    c.Fill(screen, Linear(0, cy - hh, p.light, 0, cy + hh, p.light.Mix(p.glow, 0.3f)));
    c.Fill(Rect(cx - hw * 0.9f, cy - hh * 0.9f, hw * 1.8f, hh * 0.14f) & screen, p.mid);
    c.Fill(RoundedBox(cx - hw * 0.05f, cy + hh * 0.05f, hw * 0.75f, hh * 0.62f, hw * 0.12f), Color{0.92f, 0.93f, 0.96f, 1});
    // The writing begins 0.1 hw inside the bubble's left edge and ends at least as far from its
    // right edge. At 0.09 hh per line it comes to 12 rows.
    PaintHandwriting(c, m.random, cx - hw * 0.7f, cy - hh * 0.45f, hw * 1.3f, hh * 1.0f, hh * 0.09f, kInk.WithAlpha(0.55f));
    // The heart is filled only if Glyph returns a shape. Without one, the message is still
    // complete.
    if (auto heart = Glyph("heart", cx + hw * 0.55f, cy + hh * 0.78f, hw * 0.1f)) c.Fill(*heart, p.accent);
  } else {  // the lighthouse wallpaper behind a cracked glass
    c.Fill(screen, Linear(0, cy - hh, p.deep, 0, cy + hh * 0.3f, p.mid.Mix(p.glow, 0.4f)));
    // The dark ground starts at 0.3 hh, where the sky gradient ends, and the lighthouse is placed
    // just below that edge.
    c.Fill(Rect(cx - hw, cy + hh * 0.3f, 2 * hw, hh * 0.6f) & screen, p.deep.Shade(-0.3f));
    PaintLighthouse(c, p, cx + hw * 0.2f, cy + hh * 0.32f, hh * 0.7f, true, -0.25f);  // a short beam, inside the screen
    float x = cx - hw * 0.3f, y = cy - hh * 0.2f;
    for (int k = 0; k < 9; ++k) {
      // Nine cracks 0.7 radians apart cover 5.6 of the 6.28 radians in a circle, so they spread
      // almost evenly around the impact. The jitter of 0.2 keeps them from looking regular.
      const float a = static_cast<float>(k) * 0.7f + m.random.Range(-0.2f, 0.2f);
      const float len = m.random.Range(0.4f, 1.1f) * hw;
      // A crack can be 1.1 hw long and starts 0.3 hw left of the middle, so it could reach 1.4 hw,
      // well outside the phone. The mask cuts it off at the glass.
      c.Fill(Capsule(x, y, x + len * std::cos(a), y + len * std::sin(a), 1.6f * s) & screen, p.light.WithAlpha(0.7f));
    }
  }
  PaintVignette(c, 0.35f);
}

void DrawSelfie(Canvas& c, MotifContext& m) {
  const Palette& p = m.palette;
  const float w = W(c), h = H(c), s = Unit(c);
  // Mirae and Grandma cheek to cheek in the café, a salt bread held up between them.
  c.FillAll(Linear(0, 0, p.glow.Mix(p.mid, 0.4f), w, h, p.mid.Mix(p.deep, 0.4f)));
  for (int i = 0; i < 6; ++i) c.Glow(Circle(m.random.Range(0, w), m.random.Range(0, h * 0.5f), 10 * s), p.glow.WithAlpha(0.3f), 30 * s);
  const float u = h * 0.13f;
  // The right-hand person is slightly smaller and painted first, so the left-hand one is in front
  // where they overlap. The styles 5 and 2 count from zero, as in the portraits, which pass the
  // character number minus one.
  PaintPerson(c, p, w * 0.62f, h * 0.46f, u * 0.95f, h, 5, Expression::Smile, Framing::Bust);
  PaintPerson(c, p, w * 0.38f, h * 0.42f, u, h, 2, Expression::Smile, Framing::Bust);
  const float bx = w * 0.5f, by = h * 0.8f;
  c.Fill(Ellipse(bx, by, u * 1.1f, u * 0.6f), Linear(0, by - u * 0.6f, Color{0.92f, 0.68f, 0.34f, 1}, 0, by + u * 0.6f, Color{0.64f, 0.38f, 0.15f, 1}));
  // The salt is kept to the upper half of the bread and inside its outline, by the same reasoning
  // as for the rolls on the tray.
  for (int k = 0; k < 6; ++k) c.Fill(Circle(bx + m.random.Range(-0.6f, 0.6f) * u, by - u * m.random.Range(0.1f, 0.4f), 1.6f * s), kPaper);
  PaintVignette(c, 0.3f);
}

}  // namespace artgen
