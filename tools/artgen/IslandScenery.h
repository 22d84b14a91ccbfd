#pragma once
// Pieces of the island scenes shared by the motifs: the sea (calm or stormy), cliffs, the white
// lighthouse and its beam, low island houses, boats and the ferry, a pier, lightning and rain on
// glass. Sizes are in pixels; the motifs scale them by the picture's size.
#include <string_view>

#include "artgen/ArtList.h"
#include "artgen/Canvas.h"
#include "artgen/Random.h"

namespace artgen {

// True when the "+"-separated label holds `word` ("lit+ferry" has "lit" and "ferry").
bool LabelHas(const std::string& label, std::string_view word);

// Sea from `horizon` down. roughness 0 is a calm sea with a glittering path of light below
// light_x; 1 is a storm sea with breaking crests.
void PaintSea(Canvas& c, const Palette& p, Random& r, float horizon, float light_x, float roughness);
// A dark headland: its flat top at `top` from x0 to x1, falling to `foot` in rocky steps.
void PaintCliff(Canvas& c, const Palette& p, Random& r, float x0, float x1, float top, float foot, const Color& body);
// The lighthouse standing at (x, base), `height` tall; lit: the lamp glows and a beam sweeps
// towards `beam_dx` (-1 left, +1 right).
void PaintLighthouse(Canvas& c, const Palette& p, float x, float base, float height, bool lit, float beam_dx);
// A low island house with a curved tiled roof standing at (x, base); one window lit or dark.
void PaintHouse(Canvas& c, const Palette& p, float x, float base, float width, const Color& body, bool lit);
// The island ferry at (x, waterline), `length` long, its windows lit.
void PaintFerry(Canvas& c, const Palette& p, float x, float waterline, float length, const Color& body);
// A small fishing boat with a mast at (x, waterline).
void PaintBoat(Canvas& c, const Palette& p, float x, float waterline, float length, const Color& body);
// A pier from x0 to x1 at deck height y, on posts down to `foot`, with lamp posts.
void PaintPier(Canvas& c, const Palette& p, float x0, float x1, float y, float foot, const Color& body, bool lamps);
// A forked bolt from (x, top) down to `bottom`, with a glow.
void PaintLightning(Canvas& c, const Palette& p, Random& r, float x, float top, float bottom);
// Drops and runs of rain on a window pane (the box x, y, w, h).
void PaintRainOnGlass(Canvas& c, const Palette& p, Random& r, float x, float y, float w, float h);

}  // namespace artgen
