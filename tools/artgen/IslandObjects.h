#pragma once
// Objects of the island story drawn at any place and size, shared by the scene motifs, the chat
// pictures, the archive items and the covers: the tide table, the brass oil lamp, a phone.
#include "artgen/ArtList.h"
#include "artgen/Canvas.h"
#include "artgen/Random.h"

namespace artgen {

// A printed monthly tide table (box centred on cx, cy, half sizes hw, hh) with moon phases in
// the day cells; `circled` rings the full-moon day in red.
void PaintTideTable(Canvas& c, const Palette& p, Random& r, float cx, float cy, float hw, float hh, bool circled);
// The brass oil lamp standing at (cx, base), `size` tall; lit: a flame and a warm glow.
void PaintBrassLamp(Canvas& c, const Palette& p, float cx, float base, float size, bool lit);
// A phone lying face up (centre, half sizes); its screen is left for the caller to fill.
Shape PhoneScreen(float cx, float cy, float hw, float hh);
void PaintPhoneBody(Canvas& c, const Palette& p, float cx, float cy, float hw, float hh);

}  // namespace artgen
