/*
 * Builds each character as one Shape, a union of overlapping parts placed in multiples of u around
 * the head's centre, with y growing downward. HeadShape serves both BustShape and FigureShape;
 * PaintSilhouette paints the result, and the matching details painter goes over it. The details
 * painters repeat the coordinates instead of reading them from the shape, so they need the same
 * cx, hy, u and style, and a part moved in a shape has to be moved in its details too.
 */
#include "artgen/Silhouettes.h"

#include <algorithm>

namespace artgen {
namespace {

const Color kRaincoat{0.98f, 0.80f, 0.18f, 1};
const Color kShirt{0.94f, 0.95f, 0.97f, 1};
const Color kBadge{0.95f, 0.78f, 0.30f, 1};

// Joins the plain head with hair or headgear. The wide Rects only cut an ellipse off at a height,
// as their sides lie beyond it. Style should be 0 to 5: this switch wraps larger numbers, while
// the body code compares style directly.
Shape HeadShape(float cx, float hy, float u, int style) {
  const Shape head = Ellipse(cx, hy, 0.9f * u, 1.05f * u);
  switch (style % 6) {
    case 0:  // Dain: a short bob
      // The hair is cut at hy + 0.85 u and the head reaches hy + 1.05 u, so the chin shows below
      // the bob.
      return head | (Ellipse(cx, hy + 0.05f * u, 1.16f * u, 1.2f * u) & Rect(cx - 2 * u, hy - 2 * u, 4 * u, 2.85f * u));
    case 1:  // Seha: messy hair
      // The triangles' bases sink into the hair circle and their tips lie 1.27 u or more from its
      // centre, beyond its 0.98 u radius, so only the tips stand out as tufts.
      return head | Circle(cx, hy - 0.25f * u, 0.98f * u) |
             Triangle(cx - 1.05f * u, hy - 0.2f * u, cx - 0.7f * u, hy - 1.35f * u, cx - 0.1f * u, hy - 0.8f * u) |
             Triangle(cx - 0.4f * u, hy - 0.9f * u, cx + 0.25f * u, hy - 1.5f * u, cx + 0.5f * u, hy - 0.8f * u) |
             Triangle(cx + 0.2f * u, hy - 0.8f * u, cx + 1.1f * u, hy - 1.15f * u, cx + 1.02f * u, hy - 0.1f * u);
    case 2:  // Mirae: wavy hair tied up on top
      return head | Circle(cx, hy - 0.15f * u, 0.99f * u) | Ellipse(cx + 0.1f * u, hy - 1.15f * u, 0.7f * u, 0.5f * u) |
             Ellipse(cx - 0.55f * u, hy + 0.35f * u, 0.5f * u, 0.75f * u);  // a wavy lock falling loose
    case 3:  // Gang: a police cap with a visor
      // The cap is cut flat at hy - 0.4 u. The visor, shifted right, reaches cx + 1.4 u but stays
      // within the cap on the left, so the face seems turned to the right.
      return head | (Ellipse(cx, hy - 0.55f * u, 1.02f * u, 0.75f * u) & Rect(cx - 2 * u, hy - 2 * u, 4 * u, 1.6f * u)) |
             Ellipse(cx + 0.35f * u, hy - 0.42f * u, 1.05f * u, 0.2f * u);
    case 4:  // Cheon: slicked-back hair
      return head | (Ellipse(cx + 0.1f * u, hy - 0.2f * u, 0.98f * u, 0.95f * u) & Rect(cx - 2 * u, hy - 2 * u, 4 * u, 1.75f * u));
    default:  // Wol: an old woman's bun, head bowed a little
      // A style of -1, from a picture without a number, also lands here, because -1 % 6 is -1.
      return Ellipse(cx, hy + 0.05f * u, 0.88f * u, 1.02f * u) | Circle(cx, hy - 0.1f * u, 0.95f * u) |
             Circle(cx - 0.55f * u, hy - 0.95f * u, 0.5f * u);
  }
}

}  // namespace

// Walks back over the trailing digits and reads them as decimal, so leading zeros do no harm: in
// prof_03 it stops at index 5 and "03" gives 3. Digits elsewhere in the name are ignored, and a
// number too large for int makes std::stoi throw.
int CharacterNumber(const std::string& name) {
  size_t i = name.size();
  while (i > 0 && name[i - 1] >= '0' && name[i - 1] <= '9') --i;
  return i < name.size() ? std::stoi(name.substr(i)) : 0;
}

Shape BustShape(float cx, float hy, float u, int style) {
  // Seha's longer neck and narrower shoulders read as the tall one; Gang's are broad.
  const float neck = style == 1 ? 0.35f : 0.0f, broad = style == 3 ? 1.15f : (style == 1 ? 0.92f : 1.0f);
  // Each part starts above the end of the one before, so no gap opens: the neck ends at 1.8 u and
  // the shoulders start at 1.5 u, plus the extra neck in both. The chest ends at 7.75 u plus that
  // extra; a picture reaching lower would show its rounded bottom.
  Shape body = HeadShape(cx, hy, u, style) | Rect(cx - 0.35f * u, hy + 0.6f * u, 0.7f * u, (1.2f + neck) * u) |
               Quad(cx - 0.5f * u, hy + (1.5f + neck) * u, cx + 0.5f * u, hy + (1.5f + neck) * u, cx + 1.9f * broad * u,
                    hy + (2.5f + neck) * u, cx - 1.9f * broad * u, hy + (2.5f + neck) * u) |
               RoundedBox(cx, hy + (5.0f + neck) * u, 2.6f * broad * u, 2.75f * u, 1.1f * u);
  // PaintBustDetails cuts the hood's lining from this same ellipse; change both together.
  if (style == 0) body = body | Ellipse(cx, hy + 1.75f * u, 1.25f * u, 0.5f * u);  // the hood down on her back
  if (style == 1) body = body | RoundedBox(cx, hy + 1.7f * u, 0.55f * u, 0.45f * u, 0.3f * u);  // roll-neck
  return body;
}

Shape FigureShape(float cx, float hy, float u, int style) {
  const float broad = style == 3 ? 1.15f : 1.0f;
  const float bend = style == 5 ? 0.35f : 0.0f;  // Wol stoops forward
  // Rounded shoulders over a trunk that narrows from 1.55 u to 1.0 u at the hips; only the
  // shoulder width follows broad.
  const Shape torso = RoundedBox(cx, hy + 2.3f * u, 1.55f * broad * u, 0.5f * u, 0.45f * u) |
                      Quad(cx - 1.55f * broad * u, hy + 2.2f * u, cx + 1.55f * broad * u, hy + 2.2f * u, cx + 1.0f * u,
                           hy + 6.0f * u, cx - 1.0f * u, hy + 6.0f * u);
  Shape arms = Capsule(cx - 1.45f * u, hy + 2.3f * u, cx - 1.85f * u, hy + 5.6f * u, 0.55f * u);
  if (style == 5) {  // holding the lantern out on a bent arm
    // The hand ends at (cx + 3.0 u, hy + 4.0 u), the point from which PaintFigureDetails hangs the
    // lantern.
    arms = arms | Capsule(cx + 1.45f * u, hy + 2.3f * u, cx + 2.2f * u, hy + 4.2f * u, 0.55f * u) |
           Capsule(cx + 2.2f * u, hy + 4.2f * u, cx + 3.0f * u, hy + 4.0f * u, 0.5f * u);
  } else {
    arms = arms | Capsule(cx + 1.45f * u, hy + 2.3f * u, cx + 1.85f * u, hy + 5.6f * u, 0.55f * u);
  }
  // The legs begin 0.2 u above the trunk's lower edge so that the two merge.
  Shape legs = Capsule(cx - 0.5f * u, hy + 5.8f * u, cx - 0.6f * u, hy + 10.2f * u, 0.75f * u) |
               Capsule(cx + 0.5f * u, hy + 5.8f * u, cx + 0.6f * u, hy + 10.2f * u, 0.75f * u);
  if (style == 5) legs = legs | Quad(cx - 1.0f * u, hy + 5.8f * u, cx + 1.0f * u, hy + 5.8f * u, cx + 1.7f * u, hy + 10.4f * u, cx - 1.7f * u, hy + 10.4f * u);  // long skirt
  if (style == 0) legs = legs | Quad(cx - 1.1f * u, hy + 5.6f * u, cx + 1.1f * u, hy + 5.6f * u, cx + 1.5f * u, hy + 7.4f * u, cx - 1.5f * u, hy + 7.4f * u);  // raincoat hem
  // The other styles get a tiny circle hidden inside the head, which adds nothing to the outline
  // but gives the union below a valid shape.
  const Shape hood = style == 0 ? Ellipse(cx, hy + 1.8f * u, 1.3f * u, 0.55f * u) : Circle(cx, hy, 0.1f * u);
  // Only the head shifts by bend, right and down; the neck and body stay put and still overlap it.
  return Offset(HeadShape(cx, hy, u, style), bend * u, bend * u) | Rect(cx - 0.35f * u, hy + 0.6f * u, 0.7f * u, 1.4f * u) | torso | arms |
         legs | hood;
}

// Works from back to front: the halo, a bright copy shifted up and left, then the dark body, which
// hides all of that copy but a thin rim. With u = 100 the shift is 7 pixels across and 5 up. The
// body's gradient spans the shape's bounds, so parts outside the picture still count towards it.
void PaintSilhouette(Canvas& c, const Palette& p, const Shape& shape, float u) {
  c.Glow(shape, p.accent.WithAlpha(0.35f), 0.9f * u);
  c.Fill(Offset(shape, -0.07f * u, -0.05f * u), p.accent.Mix(p.light, 0.35f));
  c.Fill(shape, Linear(0, shape.bounds.y0, p.deep.Mix(p.accent, 0.25f), 0, shape.bounds.y1, p.deep.Shade(-0.4f)));
}

void PaintBustDetails(Canvas& c, const Palette& p, float cx, float hy, float u, int style) {
  switch (style % 6) {
    case 0:  // the yellow raincoat hood and collar
      // The smaller ellipse sits higher, so the cut leaves a crescent open at the top and 0.25 u
      // thick at the bottom.
      c.Fill(Ellipse(cx, hy + 1.75f * u, 1.25f * u, 0.5f * u) - Ellipse(cx, hy + 1.6f * u, 0.75f * u, 0.4f * u), kRaincoat.Shade(-0.15f));
      c.Fill(Quad(cx - 1.9f * u, hy + 2.6f * u, cx - 0.4f * u, hy + 2.0f * u, cx, hy + 3.1f * u, cx - 1.2f * u, hy + 3.4f * u) |
                 Quad(cx + 1.9f * u, hy + 2.6f * u, cx + 0.4f * u, hy + 2.0f * u, cx, hy + 3.1f * u, cx + 1.2f * u, hy + 3.4f * u),
             kRaincoat.WithAlpha(0.85f));
      break;
    case 1:  // knit ribs of the roll-neck
      // Five ribs from -0.4 u to 0.4 u, inside the roll-neck's half width of 0.55 u from
      // BustShape.
      for (int k = -2; k <= 2; ++k) {
        const float x = cx + static_cast<float>(k) * 0.2f * u;
        c.Fill(Capsule(x, hy + 1.4f * u, x, hy + 2.0f * u, 0.05f * u), p.light.WithAlpha(0.22f));
      }
      c.Fill(Capsule(cx - 0.55f * u, hy - 0.4f * u, cx - 0.15f * u, hy - 0.3f * u, 0.06f * u), p.light.WithAlpha(0.5f));  // the scar
      break;
    case 2:  // the scarf around the tied-up hair, its knot and tails
      c.Fill(Ellipse(cx + 0.1f * u, hy - 0.85f * u, 0.95f * u, 0.22f * u), p.accent.Mix(p.light, 0.15f));
      c.Fill(Triangle(cx + 0.8f * u, hy - 0.9f * u, cx + 1.5f * u, hy - 1.5f * u, cx + 1.4f * u, hy - 0.7f * u) |
                 Triangle(cx + 0.8f * u, hy - 0.85f * u, cx + 1.6f * u, hy - 0.4f * u, cx + 1.15f * u, hy - 0.2f * u),
             p.accent.Mix(p.light, 0.15f));
      break;
    case 3:  // the cap's band and badge
      // The band ends at hy - 0.52 u, just above the cap's cut edge at hy - 0.4 u.
      c.Fill(Rect(cx - 0.98f * u, hy - 0.7f * u, 1.96f * u, 0.18f * u), p.light.WithAlpha(0.25f));
      c.Fill(Circle(cx, hy - 0.95f * u, 0.18f * u), kBadge);
      break;
    case 4:  // shirt, tie and the suit's lapels
      // The shirt goes first because the tie lies on it.
      c.Fill(Triangle(cx - 0.5f * u, hy + 1.6f * u, cx + 0.5f * u, hy + 1.6f * u, cx, hy + 3.4f * u), kShirt);
      c.Fill(Quad(cx - 0.12f * u, hy + 1.7f * u, cx + 0.12f * u, hy + 1.7f * u, cx + 0.16f * u, hy + 3.0f * u, cx - 0.16f * u, hy + 3.0f * u),
             p.accent.Shade(-0.2f));
      c.Fill(Quad(cx - 0.55f * u, hy + 1.55f * u, cx - 1.3f * u, hy + 2.4f * u, cx - 0.75f * u, hy + 2.6f * u, cx - 0.05f * u, hy + 3.6f * u) |
                 Quad(cx + 0.55f * u, hy + 1.55f * u, cx + 1.3f * u, hy + 2.4f * u, cx + 0.75f * u, hy + 2.6f * u, cx + 0.05f * u, hy + 3.6f * u),
             p.mid.Mix(p.light, 0.25f));
      break;
    default:  // a lantern's light from below
      // The glow comes before the lantern, so the light spreads behind it and leaves its outline
      // crisp.
      c.Glow(Circle(cx + 1.6f * u, hy + 3.4f * u, 0.3f * u), p.glow.WithAlpha(0.7f), 1.2f * u);
      c.Fill(RoundedBox(cx + 1.6f * u, hy + 3.4f * u, 0.3f * u, 0.4f * u, 0.12f * u), p.glow.Mix(p.light, 0.4f));
      c.Fill(Ring(cx + 1.6f * u, hy + 2.95f * u, 0.15f * u, 0.06f * u), p.deep);
      break;
  }
}

// Bust and figure share the head's coordinates, so styles 2 to 4 reuse the bust's marks. The
// others need their own: the coat runs down to the hem, and the lantern hangs from an outstretched
// hand. The coat's parts are joined before filling, since separate translucent fills would darken
// where they overlap.
void PaintFigureDetails(Canvas& c, const Palette& p, float cx, float hy, float u, int style) {
  switch (style % 6) {
    case 0:
      c.Fill(Ellipse(cx, hy + 1.8f * u, 1.3f * u, 0.55f * u) - Ellipse(cx, hy + 1.65f * u, 0.8f * u, 0.42f * u), kRaincoat.Shade(-0.15f));
      // The oversized raincoat from the shoulders to below the hips.
      c.Fill(RoundedBox(cx, hy + 2.3f * u, 1.55f * u, 0.5f * u, 0.45f * u) |
                 Quad(cx - 1.55f * u, hy + 2.2f * u, cx + 1.55f * u, hy + 2.2f * u, cx + 1.5f * u, hy + 7.4f * u, cx - 1.5f * u, hy + 7.4f * u) |
                 Capsule(cx - 1.45f * u, hy + 2.3f * u, cx - 1.85f * u, hy + 5.3f * u, 0.55f * u) |
                 Capsule(cx + 1.45f * u, hy + 2.3f * u, cx + 1.85f * u, hy + 5.3f * u, 0.55f * u),
             kRaincoat.Shade(-0.35f).WithAlpha(0.7f));
      break;
    case 1:
      c.Fill(RoundedBox(cx, hy + 1.75f * u, 0.6f * u, 0.4f * u, 0.3f * u), p.light.WithAlpha(0.18f));
      break;
    case 2:
      PaintBustDetails(c, p, cx, hy, u, style);
      c.Fill(Quad(cx - 1.0f * u, hy + 3.6f * u, cx + 1.0f * u, hy + 3.6f * u, cx + 1.15f * u, hy + 6.6f * u, cx - 1.15f * u, hy + 6.6f * u),
             p.light.WithAlpha(0.22f));  // the apron
      break;
    case 3:
    case 4:
      PaintBustDetails(c, p, cx, hy, u, style);
      break;
    default: {
      // The lantern's centre is 0.9 u below the hand. With a half height of 0.5 u its top is at hy
      // + 4.4 u, where the cord from the hand ends.
      const float lx = cx + 3.0f * u, ly = hy + 4.9f * u;
      c.Glow(Circle(lx, ly, 0.4f * u), p.glow.WithAlpha(0.75f), 2.2f * u);
      c.Fill(Capsule(lx, hy + 4.0f * u, lx, ly - 0.5f * u, 0.06f * u), p.deep);
      c.Fill(RoundedBox(lx, ly, 0.38f * u, 0.5f * u, 0.14f * u), p.glow.Mix(p.light, 0.45f));
      c.Fill(Rect(lx - 0.42f * u, ly - 0.58f * u, 0.84f * u, 0.12f * u) | Rect(lx - 0.42f * u, ly + 0.48f * u, 0.84f * u, 0.12f * u), p.deep);
      break;
    }
  }
}

}  // namespace artgen
