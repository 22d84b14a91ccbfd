#pragma once
// The six characters drawn as people: skin, hair, eyes, brows, mouth and clothes in flat shapes
// with soft shading, in the style of the island scenes. The style is the character's number
// minus one: 0 Dain (a short bob, the yellow raincoat), 1 Seha (messy black hair, a navy
// roll-neck under a dark coat), 2 Mirae (auburn hair tied up in a coral scarf, a green cardigan),
// 3 Gang (the police cap and uniform), 4 Cheon (slicked hair, a charcoal suit and red tie),
// 5 Wol (an old woman with a grey bun, round glasses and a violet shawl, her lantern in hand).
#include <string_view>

#include "artgen/ArtList.h"
#include "artgen/Canvas.h"

namespace artgen {

// What the face shows; the art list's label names it ("calm" when it names none of these).
enum class Expression { Calm, Smile, Tender, Sad, Worried, Surprised };
Expression ExpressionNamed(std::string_view label);

// How much of the person shows: head and shoulders, or down to the waist with the arms.
enum class Framing { Bust, HalfLength };

// Paints the person with the head centred on (cx, hy), the head half as wide as u; the body
// reaches down to `bottom`.
void PaintPerson(Canvas& c, const Palette& p, float cx, float hy, float u, float bottom, int style,
                 Expression expression, Framing framing);

}  // namespace artgen
