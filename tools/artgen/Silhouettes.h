#pragma once
// The six characters as flat silhouettes, as the scenes show them from afar (People.h draws
// them close up), each with its own mark: 0 Dain's bob and raincoat
// hood, 1 Seha's messy hair, roll-neck and tall frame, 2 Mirae's hair tied up in a scarf, 3 Gang's
// police cap, 4 Cheon's slicked hair and suit collar, 5 Wol, an old woman with a bun and a lantern.
// The style is the character's number minus one (th_03, prof_03 and portrait_03 are all Mirae).
#include <string>

#include "artgen/ArtList.h"
#include "artgen/Canvas.h"

namespace artgen {

// The digits at the end of a picture's name (prof_03 -> 3), or 0.
int CharacterNumber(const std::string& name);

// Head and shoulders, head centred on (cx, hy), head half-width u.
Shape BustShape(float cx, float hy, float u, int style);
// Standing figure, feet about 10.9 u below the head's centre.
Shape FigureShape(float cx, float hy, float u, int style);
// The silhouette with a lit rim on its upper left and a darker body.
void PaintSilhouette(Canvas& c, const Palette& p, const Shape& shape, float u);
// The character's marks in colour over a painted bust or figure (scarf, cap badge, lapels,
// hood lining, lantern).
void PaintBustDetails(Canvas& c, const Palette& p, float cx, float hy, float u, int style);
void PaintFigureDetails(Canvas& c, const Palette& p, float cx, float hy, float u, int style);

}  // namespace artgen
