#pragma once
// Pieces of the night-city scenes shared by the motifs: sky, moon, stars, city lights, skyline,
// rain, water, hills. Sizes are given relative to the picture, so one motif draws at any size.
#include "artgen/ArtList.h"
#include "artgen/Canvas.h"
#include "artgen/Random.h"

namespace artgen {

// Sky from deep (top) to mid, warming to glow just above `horizon` (a y in pixels).
void PaintSky(Canvas& c, const Palette& p, float horizon);
void PaintStars(Canvas& c, const Palette& p, Random& r, float bottom, int count);
void PaintMoon(Canvas& c, const Palette& p, float cx, float cy, float radius);
// Soft out-of-focus city lights.
void PaintBokeh(Canvas& c, const Palette& p, Random& r, float top, float bottom, int count, float size);
// A row of buildings standing on `base`, heights between lo and hi (pixels), lit windows.
void PaintSkyline(Canvas& c, const Palette& p, Random& r, float base, float lo, float hi, const Color& body,
                  float window_chance);
void PaintRain(Canvas& c, const Palette& p, Random& r, int count);
// Water from `horizon` down, with the light of a moon at x = moon_x reflected.
void PaintWater(Canvas& c, const Palette& p, Random& r, float horizon, float moon_x);
void PaintHills(Canvas& c, const Palette& p, Random& r, float horizon);
// Darkens the corners a little, the common finish of every scene.
void PaintVignette(Canvas& c, float strength);

}  // namespace artgen
