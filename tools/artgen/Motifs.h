/*
 * Gives every motif one signature, so that a caller can pick one at run time and call it without
 * knowing which it got. The caller looks a name up with FindMotif, checks the pointer, then passes
 * the canvas to draw on and a MotifContext with the rest of the input. Results go to the canvas,
 * as the functions return nothing.
 */
#pragma once
// Motifs: the kinds of picture the art generator can draw. A row of art.tsv names one; the motif
// draws it at the row's size in the row's palette, with the row's label (text or glyph name).
#include <string_view>

#include "artgen/ArtList.h"
#include "artgen/Canvas.h"
#include "artgen/Lettering.h"
#include "artgen/Random.h"

namespace artgen {

// Holds references only, so each must be bound when the context is made, and the objects must
// outlive the drawing call.
struct MotifContext {
  // The label's meaning depends on the motif: DrawPill reads it as a colour name and uses mid for
  // one it doesn't know.
  const ArtItem& item;
  const Palette& palette;
  Random& random;
  Lettering& lettering;
};

using MotifFn = void (*)(Canvas&, MotifContext&);

// The motif of that name, or nullptr.
MotifFn FindMotif(std::string_view name);

// The motifs, one group per file.
void DrawSkyline(Canvas&, MotifContext&);
void DrawRain(Canvas&, MotifContext&);
void DrawSea(Canvas&, MotifContext&);
void DrawRoom(Canvas&, MotifContext&);
void DrawHills(Canvas&, MotifContext&);
void DrawDream(Canvas&, MotifContext&);
void DrawShatter(Canvas&, MotifContext&);
void DrawTitle(Canvas&, MotifContext&);
void DrawCover(Canvas&, MotifContext&);
void DrawError(Canvas&, MotifContext&);

void DrawLighthouse(Canvas&, MotifContext&);
void DrawHarbour(Canvas&, MotifContext&);
void DrawIsland(Canvas&, MotifContext&);
void DrawReef(Canvas&, MotifContext&);
void DrawTyphoon(Canvas&, MotifContext&);
void DrawPoliceBox(Canvas&, MotifContext&);

void DrawHouse(Canvas&, MotifContext&);
void DrawCafe(Canvas&, MotifContext&);
void DrawLampRoom(Canvas&, MotifContext&);
void DrawStairs(Canvas&, MotifContext&);
void DrawGallery(Canvas&, MotifContext&);
void DrawLap(Canvas&, MotifContext&);
void DrawLampWindow(Canvas&, MotifContext&);

void DrawTideTableMotif(Canvas&, MotifContext&);
void DrawFuseBox(Canvas&, MotifContext&);
void DrawWires(Canvas&, MotifContext&);
void DrawBread(Canvas&, MotifContext&);
void DrawBusinessCard(Canvas&, MotifContext&);
void DrawLogSheet(Canvas&, MotifContext&);
void DrawLogBook(Canvas&, MotifContext&);
void DrawForecast(Canvas&, MotifContext&);
void DrawFerryTicket(Canvas&, MotifContext&);
void DrawBrassKey(Canvas&, MotifContext&);
void DrawPhoneMotif(Canvas&, MotifContext&);
void DrawSelfie(Canvas&, MotifContext&);

void DrawBust(Canvas&, MotifContext&);
void DrawAvatar(Canvas&, MotifContext&);
void DrawFigure(Canvas&, MotifContext&);
void DrawMonologue(Canvas&, MotifContext&);
void DrawWallpaper(Canvas&, MotifContext&);
void DrawLockThumb(Canvas&, MotifContext&);

void DrawMedal(Canvas&, MotifContext&);
void DrawLocked(Canvas&, MotifContext&);
void DrawRelic(Canvas&, MotifContext&);
void DrawBanner(Canvas&, MotifContext&);
void DrawBadge(Canvas&, MotifContext&);
void DrawGlyphIcon(Canvas&, MotifContext&);
void DrawTicketIcon(Canvas&, MotifContext&);

// The tail takes 0.16 of the height: on a 200 by 100 canvas the body runs from x = 16 to 200.
void DrawBubbleLeft(Canvas&, MotifContext&);
void DrawBubbleRight(Canvas&, MotifContext&);
// The radius is 0.375 of the height, so it stays within 32 pixels up to a height of 85.
void DrawBubbleCenter(Canvas&, MotifContext&);
void DrawNameTag(Canvas&, MotifContext&);
// The outline is an accent box showing around a smaller light one, at least 3 pixels wide.
void DrawChoiceButton(Canvas&, MotifContext&);
void DrawPanel(Canvas&, MotifContext&);
void DrawPopupPanel(Canvas&, MotifContext&);
void DrawPill(Canvas&, MotifContext&);
void DrawKnob(Canvas&, MotifContext&);

}  // namespace artgen
