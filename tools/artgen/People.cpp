#include "artgen/People.h"

#include <algorithm>
#include <cmath>

namespace artgen {
namespace {

// The number of looks: Dain, Seha, Mirae, Gang, Cheon, Wol, Jiho, Baek.
constexpr int kLooks = 8;

// One character's colours and build.
struct Look {
  Color skin;
  Color hair;
  Color clothes;
  Color trim;       // collar, scarf, tie, shawl edge
  float shoulders;  // half-width of the shoulders, in u
  bool old;
};

Look LookOf(int style) {
  switch (style % kLooks) {
    case 0: return {{0.97f, 0.84f, 0.72f, 1}, {0.25f, 0.17f, 0.13f, 1}, {0.98f, 0.80f, 0.20f, 1}, {0.93f, 0.66f, 0.10f, 1}, 2.3f, false};
    case 1: return {{0.94f, 0.80f, 0.68f, 1}, {0.09f, 0.10f, 0.14f, 1}, {0.17f, 0.20f, 0.30f, 1}, {0.10f, 0.11f, 0.16f, 1}, 2.35f, false};
    case 2: return {{0.98f, 0.85f, 0.75f, 1}, {0.48f, 0.22f, 0.13f, 1}, {0.38f, 0.58f, 0.45f, 1}, {0.94f, 0.46f, 0.42f, 1}, 2.2f, false};
    case 3: return {{0.90f, 0.74f, 0.60f, 1}, {0.15f, 0.13f, 0.12f, 1}, {0.62f, 0.72f, 0.86f, 1}, {0.12f, 0.16f, 0.30f, 1}, 2.65f, false};
    case 4: return {{0.95f, 0.81f, 0.69f, 1}, {0.07f, 0.07f, 0.09f, 1}, {0.23f, 0.24f, 0.28f, 1}, {0.72f, 0.14f, 0.18f, 1}, 2.45f, false};
    case 6: return {{0.93f, 0.76f, 0.62f, 1}, {0.12f, 0.10f, 0.09f, 1}, {0.96f, 0.45f, 0.12f, 1}, {0.80f, 0.84f, 0.86f, 1}, 2.4f, false};
    case 7: return {{0.97f, 0.83f, 0.72f, 1}, {0.16f, 0.12f, 0.11f, 1}, {0.12f, 0.18f, 0.34f, 1}, {0.95f, 0.80f, 0.35f, 1}, 2.25f, false};
    default: return {{0.95f, 0.80f, 0.70f, 1}, {0.80f, 0.80f, 0.83f, 1}, {0.50f, 0.36f, 0.58f, 1}, {0.96f, 0.92f, 0.84f, 1}, 2.25f, true};
  }
}

// An arc of a ring: the part of the ring above (upper) or below the line through its centre.
Shape Arc(float cx, float cy, float r, float width, bool upper) {
  return Ring(cx, cy, r, width) & (upper ? Rect(cx - 2 * r, cy - 2 * r, 4 * r, 2 * r) : Rect(cx - 2 * r, cy, 4 * r, 2 * r));
}

// The face's outline: a rounded head narrowing to the chin.
Shape FaceShape(float cx, float hy, float u) {
  return Ellipse(cx, hy - 0.05f * u, 0.9f * u, 1.0f * u) | Ellipse(cx, hy + 0.3f * u, 0.74f * u, 0.82f * u);
}

void PaintBackHair(Canvas& c, const Look& k, float cx, float hy, float u, int style) {
  const Paint hair = Linear(cx, hy - 1.2f * u, k.hair.Shade(0.15f), cx, hy + 1.5f * u, k.hair.Shade(-0.2f));
  switch (style % kLooks) {
    case 0:  // the bob: to the jaw all round
      c.Fill(RoundedBox(cx, hy + 0.25f * u, 1.18f * u, 1.25f * u, 0.9f * u), hair);
      break;
    case 2:  // a loose wavy lock over one shoulder
      c.Fill(Ellipse(cx - 0.85f * u, hy + 0.9f * u, 0.42f * u, 1.1f * u) | Ellipse(cx + 0.8f * u, hy + 0.5f * u, 0.35f * u, 0.8f * u), hair);
      break;
    case 5:  // the bun at the back of the head
      c.Fill(Circle(cx, hy - 1.05f * u, 0.5f * u), hair);
      break;
    case 7:  // Baek: hair to the jaw behind, a low bun at the nape
      c.Fill(RoundedBox(cx, hy + 0.1f * u, 1.08f * u, 0.95f * u, 0.8f * u) | Circle(cx + 0.75f * u, hy + 0.75f * u, 0.38f * u), hair);
      break;
    default: break;
  }
}

void PaintBody(Canvas& c, const Look& k, float cx, float hy, float u, float bottom, int style, Framing framing) {
  const float neckTop = hy + 0.6f * u, shoulderY = hy + 1.5f * u, sw = k.shoulders * u;
  // The neck, shaded under the chin.
  c.Fill(Rect(cx - 0.32f * u, neckTop, 0.64f * u, 1.4f * u), Linear(0, neckTop, k.skin.Shade(-0.25f), 0, shoulderY, k.skin.Shade(-0.08f)));
  // Shoulders and chest down to the bottom; the half-length figure narrows to the waist.
  const float waist = framing == Framing::HalfLength ? sw * 0.78f : sw * 1.04f;
  const Shape torso = RoundedBox(cx, shoulderY + 0.55f * u, sw, 0.6f * u, 0.55f * u) |
                      Quad(cx - sw, shoulderY + 0.5f * u, cx + sw, shoulderY + 0.5f * u, cx + waist, bottom + 2, cx - waist, bottom + 2);
  const Paint cloth = Linear(cx - sw, shoulderY, k.clothes.Shade(0.12f), cx + sw, bottom, k.clothes.Shade(-0.25f));
  c.Fill(torso, cloth);
  if (framing == Framing::HalfLength) {
    // Arms at the sides, a shade darker than the body, hands at the bottom edge.
    for (int side = -1; side <= 1; side += 2) {
      const float s = static_cast<float>(side);
      const float handX = cx + s * (waist + 0.35f * u), handY = std::min(bottom - 0.4f * u, shoulderY + 5.2f * u);
      c.Fill(Capsule(cx + s * (sw - 0.35f * u), shoulderY + 0.5f * u, handX, handY - 0.5f * u, 0.9f * u), k.clothes.Shade(-0.18f));
      if (!(style == 5 && side > 0)) c.Fill(Ellipse(handX, handY, 0.32f * u, 0.38f * u), k.skin.Shade(-0.05f));
    }
  }
  // Each character's clothes.
  switch (style % kLooks) {
    case 0: {  // the raincoat: hood fallen behind the neck, a zip and a darker placket
      c.Fill(Ellipse(cx, shoulderY + 0.05f * u, 1.35f * u, 0.5f * u) - Ellipse(cx, shoulderY - 0.1f * u, 0.7f * u, 0.42f * u), k.trim);
      c.Fill(Rect(cx - 0.06f * u, shoulderY + 0.35f * u, 0.12f * u, bottom - shoulderY), k.trim.Shade(-0.2f));
      break;
    }
    case 1:  // a roll-neck under an open dark coat
      c.Fill(RoundedBox(cx, shoulderY - 0.1f * u, 0.62f * u, 0.38f * u, 0.3f * u), k.clothes.Shade(0.1f));
      c.Fill(Quad(cx - sw, shoulderY + 0.3f * u, cx - 0.55f * u, shoulderY + 0.1f * u, cx - 0.35f * u, bottom + 2, cx - waist, bottom + 2), k.trim);
      c.Fill(Quad(cx + 0.55f * u, shoulderY + 0.1f * u, cx + sw, shoulderY + 0.3f * u, cx + waist, bottom + 2, cx + 0.35f * u, bottom + 2), k.trim);
      break;
    case 2:  // a cardigan over a white top, buttons down the front
      c.Fill(Triangle(cx - 0.6f * u, shoulderY + 0.1f * u, cx + 0.6f * u, shoulderY + 0.1f * u, cx, shoulderY + 1.6f * u), Color{0.97f, 0.96f, 0.93f, 1});
      for (int b = 0; b < 3; ++b) c.Fill(Circle(cx, shoulderY + (1.9f + 0.7f * static_cast<float>(b)) * u, 0.08f * u), k.clothes.Shade(-0.4f));
      break;
    case 3:  // the uniform shirt: collar, dark tie, the badge on the chest, shoulder straps
      c.Fill(Triangle(cx - 0.55f * u, shoulderY, cx, shoulderY + 0.55f * u, cx - 0.1f * u, shoulderY - 0.05f * u) |
                 Triangle(cx + 0.55f * u, shoulderY, cx, shoulderY + 0.55f * u, cx + 0.1f * u, shoulderY - 0.05f * u),
             k.clothes.Shade(0.2f));
      c.Fill(Quad(cx - 0.12f * u, shoulderY + 0.35f * u, cx + 0.12f * u, shoulderY + 0.35f * u, cx + 0.2f * u, shoulderY + 2.4f * u, cx - 0.2f * u, shoulderY + 2.4f * u), k.trim);
      c.Fill(Star(cx + 1.2f * u, shoulderY + 1.3f * u, 0.28f * u, 0.45f), Color{0.95f, 0.78f, 0.30f, 1});
      for (int side = -1; side <= 1; side += 2)
        c.Fill(RoundedBox(cx + static_cast<float>(side) * 1.6f * u, shoulderY + 0.25f * u, 0.55f * u, 0.12f * u, 0.06f * u), k.trim);
      break;
    case 4:  // the suit: a white shirt, a red tie, lapels
      c.Fill(Triangle(cx - 0.7f * u, shoulderY + 0.05f * u, cx + 0.7f * u, shoulderY + 0.05f * u, cx, shoulderY + 2.2f * u), Color{0.96f, 0.96f, 0.97f, 1});
      c.Fill(Quad(cx - 0.14f * u, shoulderY + 0.3f * u, cx + 0.14f * u, shoulderY + 0.3f * u, cx + 0.22f * u, shoulderY + 1.9f * u, cx - 0.22f * u, shoulderY + 1.9f * u), k.trim);
      c.Fill(Triangle(cx - 0.75f * u, shoulderY + 0.05f * u, cx - 0.2f * u, shoulderY + 2.25f * u, cx - 1.1f * u, shoulderY + 1.0f * u) |
                 Triangle(cx + 0.75f * u, shoulderY + 0.05f * u, cx + 0.2f * u, shoulderY + 2.25f * u, cx + 1.1f * u, shoulderY + 1.0f * u),
             k.clothes.Shade(-0.2f));
      break;
    case 6:  // Jiho: the ferry crew's orange jacket, a reflective band and a zip
      c.Fill(Rect(cx - sw, shoulderY + 1.7f * u, 2 * sw, 0.32f * u) & RoundedBox(cx, shoulderY + 2 * u, sw * 1.1f, 3 * u, 0.2f * u), k.trim);
      c.Fill(Rect(cx - 0.05f * u, shoulderY + 0.2f * u, 0.1f * u, bottom - shoulderY), k.clothes.Shade(-0.3f));
      c.Fill(Ellipse(cx, shoulderY + 0.05f * u, 0.9f * u, 0.32f * u) - Ellipse(cx, shoulderY - 0.12f * u, 0.62f * u, 0.3f * u), k.clothes.Shade(-0.15f));
      break;
    case 7:  // Baek: a navy blazer over a white shirt, a gold pin on the lapel
      c.Fill(Triangle(cx - 0.65f * u, shoulderY + 0.05f * u, cx + 0.65f * u, shoulderY + 0.05f * u, cx, shoulderY + 1.9f * u), Color{0.97f, 0.97f, 0.98f, 1});
      c.Fill(Triangle(cx - 0.7f * u, shoulderY + 0.05f * u, cx - 0.15f * u, shoulderY + 2.0f * u, cx - 1.05f * u, shoulderY + 0.9f * u) |
                 Triangle(cx + 0.7f * u, shoulderY + 0.05f * u, cx + 0.15f * u, shoulderY + 2.0f * u, cx + 1.05f * u, shoulderY + 0.9f * u),
             k.clothes.Shade(-0.25f));
      c.Fill(Circle(cx - 1.1f * u, shoulderY + 1.25f * u, 0.14f * u), k.trim);
      break;
    default:  // a cream blouse under a knitted shawl
      c.Fill(RoundedBox(cx, shoulderY + 0.1f * u, 0.6f * u, 0.3f * u, 0.2f * u), k.trim);
      c.Fill(Quad(cx - sw - 0.1f * u, shoulderY + 0.4f * u, cx - 0.45f * u, shoulderY, cx + 0.2f * u, shoulderY + 2.6f * u, cx - sw * 0.9f, shoulderY + 2.4f * u) |
                 Quad(cx + 0.45f * u, shoulderY, cx + sw + 0.1f * u, shoulderY + 0.4f * u, cx + sw * 0.9f, shoulderY + 2.4f * u, cx - 0.2f * u, shoulderY + 2.6f * u),
             Linear(cx - sw, shoulderY, k.clothes.Shade(0.15f), cx + sw, shoulderY + 2.6f * u, k.clothes.Shade(-0.15f)));
      break;
  }
}

void PaintEyes(Canvas& c, const Look& k, float cx, float hy, float u, Expression e) {
  const Color line = k.hair.Mix(Color{0.1f, 0.07f, 0.06f, 1}, 0.6f);
  const float ey = hy + 0.12f * u;
  for (int side = -1; side <= 1; side += 2) {
    const float ex = cx + static_cast<float>(side) * 0.36f * u;
    if (e == Expression::Tender || e == Expression::Smile) {
      // Closed, smiling eyes: arcs bowed upwards.
      c.Fill(Arc(ex, ey + 0.06f * u, 0.15f * u, 0.055f * u, true), line);
      continue;
    }
    const float open = e == Expression::Surprised ? 0.16f : (e == Expression::Sad ? 0.09f : 0.12f);
    const float ry = (k.old ? 0.8f : 1.0f) * open * u;
    c.Fill(Ellipse(ex, ey, 0.17f * u, ry), Color{0.99f, 0.99f, 0.98f, 1});
    const float ir = std::min(0.11f * u, ry * 1.05f);
    c.Fill(Circle(ex + 0.01f * u, ey + 0.01f * u, ir) & Ellipse(ex, ey, 0.17f * u, ry), Color{0.28f, 0.18f, 0.12f, 1});
    c.Fill(Circle(ex + 0.01f * u, ey + 0.01f * u, ir * 0.5f) & Ellipse(ex, ey, 0.17f * u, ry), Color{0.06f, 0.05f, 0.05f, 1});
    c.Fill(Circle(ex + 0.04f * u, ey - 0.03f * u, 0.03f * u), Color{1, 1, 1, 0.95f});
    // The upper lid line, drooping at the outer end when sad.
    const float droop = e == Expression::Sad || e == Expression::Worried ? 0.05f * u : 0.0f;
    const float outer = ex + static_cast<float>(side) * 0.19f * u;
    c.Fill(Capsule(ex - static_cast<float>(side) * 0.18f * u, ey - ry * 0.8f, outer, ey - ry * 0.6f + droop, 0.05f * u), line);
  }
}

void PaintBrows(Canvas& c, const Look& k, float cx, float hy, float u, Expression e) {
  const Color brow = k.old ? k.hair.Shade(-0.35f) : k.hair.Shade(-0.1f);
  // Inner and outer heights above the eyes; sad and worried brows rise at the middle.
  float inner = -0.22f, outer = -0.22f;
  switch (e) {
    case Expression::Sad: inner = -0.32f; outer = -0.2f; break;
    case Expression::Worried: inner = -0.34f; outer = -0.24f; break;
    case Expression::Surprised: inner = -0.36f; outer = -0.34f; break;
    case Expression::Smile:
    case Expression::Tender: inner = -0.26f; outer = -0.25f; break;
    default: break;
  }
  for (int side = -1; side <= 1; side += 2) {
    const float s = static_cast<float>(side);
    c.Fill(Capsule(cx + s * 0.2f * u, hy + inner * u, cx + s * 0.52f * u, hy + outer * u, 0.075f * u), brow);
  }
}

void PaintMouth(Canvas& c, const Look& k, float cx, float hy, float u, Expression e) {
  const Color lip = k.skin.Mix(Color{0.75f, 0.3f, 0.32f, 1}, 0.55f);
  const float my = hy + 0.62f * u;
  switch (e) {
    case Expression::Smile:
      c.Fill(Ellipse(cx, my, 0.24f * u, 0.13f * u) & Rect(cx - u, my, 2 * u, u), Color{0.55f, 0.2f, 0.22f, 1});
      c.Fill(Rect(cx - 0.24f * u, my - 0.01f * u, 0.48f * u, 0.04f * u) & Ellipse(cx, my, 0.24f * u, 0.13f * u), Color{1, 1, 1, 0.9f});
      break;
    case Expression::Tender:
    case Expression::Calm:
      c.Fill(Arc(cx, my - 0.12f * u, 0.2f * u, 0.05f * u, false), lip);
      break;
    case Expression::Sad:
      c.Fill(Arc(cx, my + 0.14f * u, 0.18f * u, 0.05f * u, true), lip);
      break;
    case Expression::Worried:
      c.Fill(Capsule(cx - 0.14f * u, my + 0.02f * u, cx + 0.14f * u, my - 0.02f * u, 0.05f * u), lip);
      break;
    case Expression::Surprised:
      c.Fill(Ellipse(cx, my + 0.02f * u, 0.1f * u, 0.13f * u), Color{0.45f, 0.17f, 0.19f, 1});
      break;
  }
}

void PaintFrontHair(Canvas& c, const Look& k, float cx, float hy, float u, int style) {
  const Paint hair = Linear(cx - u, hy - 1.2f * u, k.hair.Shade(0.2f), cx + u, hy + 0.4f * u, k.hair.Shade(-0.1f));
  const Shape crown = Ellipse(cx, hy - 0.35f * u, 0.98f * u, 0.8f * u) & Rect(cx - 2 * u, hy - 2 * u, 4 * u, 1.62f * u);
  switch (style % kLooks) {
    case 0:  // Dain: a full fringe cut straight, the bob's sides over the cheeks
      c.Fill(crown | (Ellipse(cx, hy - 0.3f * u, 0.96f * u, 0.75f * u) & Rect(cx - u, hy - u, 2 * u, 0.74f * u)) |
                 Capsule(cx - 0.92f * u, hy - 0.3f * u, cx - 0.86f * u, hy + 0.75f * u, 0.32f * u) |
                 Capsule(cx + 0.92f * u, hy - 0.3f * u, cx + 0.86f * u, hy + 0.75f * u, 0.32f * u),
             hair);
      break;
    case 1:  // Seha: messy, falling across the brow in points
      c.Fill(crown | Triangle(cx - 1.0f * u, hy - 0.5f * u, cx - 0.4f * u, hy - 0.2f * u, cx - 0.75f * u, hy - 1.2f * u) |
                 Triangle(cx - 0.55f * u, hy - 0.6f * u, cx + 0.05f * u, hy - 0.05f * u, cx + 0.1f * u, hy - 0.8f * u) |
                 Triangle(cx - 0.05f * u, hy - 0.6f * u, cx + 0.55f * u, hy - 0.15f * u, cx + 0.5f * u, hy - 0.85f * u) |
                 Triangle(cx + 0.35f * u, hy - 0.7f * u, cx + 1.0f * u, hy - 0.25f * u, cx + 0.95f * u, hy - 1.0f * u) |
                 Triangle(cx - 0.3f * u, hy - 1.05f * u, cx + 0.4f * u, hy - 1.55f * u, cx + 0.6f * u, hy - 0.9f * u),
             hair);
      break;
    case 2:  // Mirae: parted hair under the coral scarf tied on top
      c.Fill(crown | (Ellipse(cx + 0.35f * u, hy - 0.45f * u, 0.75f * u, 0.45f * u) & Rect(cx - u, hy - 1.5f * u, 2 * u, 1.2f * u)), hair);
      c.Fill((Ellipse(cx, hy - 0.85f * u, 1.02f * u, 0.42f * u) - Ellipse(cx, hy - 0.55f * u, 0.9f * u, 0.3f * u)) |
                 Ellipse(cx + 0.55f * u, hy - 1.22f * u, 0.32f * u, 0.2f * u) | Ellipse(cx + 0.95f * u, hy - 1.25f * u, 0.28f * u, 0.16f * u),
             k.trim);
      break;
    case 3:  // Gang: short sides under the police cap, its badge and visor
      c.Fill(Capsule(cx - 0.9f * u, hy - 0.4f * u, cx - 0.86f * u, hy + 0.1f * u, 0.2f * u) |
                 Capsule(cx + 0.9f * u, hy - 0.4f * u, cx + 0.86f * u, hy + 0.1f * u, 0.2f * u),
             hair);
      c.Fill(Ellipse(cx, hy - 0.75f * u, 1.08f * u, 0.72f * u) & Rect(cx - 2 * u, hy - 2 * u, 4 * u, 1.42f * u), k.trim);
      c.Fill(RoundedBox(cx, hy - 0.52f * u, 1.06f * u, 0.1f * u, 0.05f * u), Color{0.95f, 0.95f, 0.96f, 1});
      c.Fill(Ellipse(cx, hy - 0.38f * u, 1.0f * u, 0.16f * u) & Rect(cx - 2 * u, hy - 0.42f * u, 4 * u, u), Color{0.05f, 0.06f, 0.1f, 1});
      c.Fill(Star(cx, hy - 0.98f * u, 0.2f * u, 0.45f), Color{0.95f, 0.78f, 0.30f, 1});
      break;
    case 4:  // Cheon: slicked back with a shine, a high clean hairline
      c.Fill((Ellipse(cx + 0.05f * u, hy - 0.4f * u, 1.0f * u, 0.78f * u) & Rect(cx - 2 * u, hy - 2 * u, 4 * u, 1.45f * u)) |
                 Capsule(cx - 0.93f * u, hy - 0.45f * u, cx - 0.9f * u, hy + 0.05f * u, 0.18f * u) |
                 Capsule(cx + 0.93f * u, hy - 0.45f * u, cx + 0.9f * u, hy + 0.05f * u, 0.18f * u),
             hair);
      c.Fill(Capsule(cx - 0.5f * u, hy - 0.9f * u, cx + 0.3f * u, hy - 1.0f * u, 0.07f * u), Color{1, 1, 1, 0.25f});
      break;
    case 6:  // Jiho: short and tousled, cropped at the sides
      c.Fill((Ellipse(cx, hy - 0.45f * u, 0.96f * u, 0.7f * u) & Rect(cx - 2 * u, hy - 2 * u, 4 * u, 1.45f * u)) |
                 Triangle(cx - 0.7f * u, hy - 0.75f * u, cx - 0.1f * u, hy - 0.45f * u, cx - 0.35f * u, hy - 1.45f * u) |
                 Triangle(cx - 0.15f * u, hy - 0.8f * u, cx + 0.5f * u, hy - 0.5f * u, cx + 0.3f * u, hy - 1.5f * u),
             hair);
      break;
    case 7:  // Baek: a neat side parting, the hair swept behind the ears
      c.Fill(crown | (Ellipse(cx - 0.35f * u, hy - 0.5f * u, 0.7f * u, 0.42f * u) & Rect(cx - u, hy - 1.5f * u, 2 * u, 1.15f * u)) |
                 Capsule(cx - 0.92f * u, hy - 0.35f * u, cx - 0.88f * u, hy + 0.35f * u, 0.22f * u) |
                 Capsule(cx + 0.92f * u, hy - 0.35f * u, cx + 0.88f * u, hy + 0.35f * u, 0.22f * u),
             hair);
      break;
    default:  // Wol: grey hair drawn back, a soft wave over the temples
      c.Fill(Ellipse(cx, hy - 0.42f * u, 0.96f * u, 0.68f * u) & Rect(cx - 2 * u, hy - 2 * u, 4 * u, 1.3f * u), hair);
      c.Fill(Capsule(cx - 0.3f * u, hy - 0.85f * u, cx - 0.85f * u, hy - 0.3f * u, 0.06f * u), k.hair.Shade(-0.25f));
      break;
  }
}

// Wol's round glasses and the lines of her age.
void PaintAge(Canvas& c, const Look& k, float cx, float hy, float u) {
  const Color line = k.skin.Shade(-0.3f).WithAlpha(0.7f);
  for (int side = -1; side <= 1; side += 2) {
    const float s = static_cast<float>(side);
    c.Fill(Arc(cx + s * 0.62f * u, hy + 0.18f * u, 0.1f * u, 0.03f * u, false), line);
    c.Fill(Arc(cx + s * 0.28f * u, hy + 0.52f * u, 0.22f * u, 0.03f * u, false) & Rect(cx + (s < 0 ? -u : 0.28f * u), hy, 0.72f * u, u), line);
    c.Fill(Ring(cx + s * 0.36f * u, hy + 0.12f * u, 0.24f * u, 0.04f * u), Color{0.55f, 0.45f, 0.32f, 1});
  }
  c.Fill(Capsule(cx - 0.12f * u, hy + 0.08f * u, cx + 0.12f * u, hy + 0.08f * u, 0.035f * u), Color{0.55f, 0.45f, 0.32f, 1});
}

void PaintLantern(Canvas& c, float x, float y, float u) {
  const Color flame{1.0f, 0.82f, 0.45f, 1};
  c.Glow(Circle(x, y, 0.6f * u), flame.WithAlpha(0.45f), 2.2f * u);
  c.Fill(Ring(x, y - 0.95f * u, 0.28f * u, 0.07f * u) & Rect(x - u, y - 2 * u, 2 * u, 1.05f * u), Color{0.22f, 0.18f, 0.15f, 1});
  c.Fill(RoundedBox(x, y - 0.68f * u, 0.4f * u, 0.1f * u, 0.05f * u) | RoundedBox(x, y + 0.62f * u, 0.45f * u, 0.1f * u, 0.05f * u),
         Color{0.25f, 0.2f, 0.16f, 1});
  c.Fill(RoundedBox(x, y, 0.34f * u, 0.56f * u, 0.16f * u), Radial(x, y + 0.1f * u, 0.6f * u, Color{1, 0.97f, 0.85f, 1}, flame));
  c.Fill(Ellipse(x, y + 0.08f * u, 0.09f * u, 0.18f * u), Color{1, 1, 0.95f, 1});
}

}  // namespace

Expression ExpressionNamed(std::string_view label) {
  if (label == "smile") return Expression::Smile;
  if (label == "tender") return Expression::Tender;
  if (label == "sad") return Expression::Sad;
  if (label == "worried") return Expression::Worried;
  if (label == "surprised") return Expression::Surprised;
  return Expression::Calm;
}

void PaintPerson(Canvas& c, const Palette& p, float cx, float hy, float u, float bottom, int style, Expression e,
                 Framing framing) {
  const Look k = LookOf(style);
  // A rim of the character's own light behind, as the island scenes light their shapes.
  c.Glow(Ellipse(cx, hy + 1.8f * u, 1.6f * u, 2.4f * u), p.accent.WithAlpha(0.28f), 1.6f * u);
  PaintBackHair(c, k, cx, hy, u, style);
  PaintBody(c, k, cx, hy, u, bottom, style, framing);
  // Ears, then the face with light from the upper left.
  for (int side = -1; side <= 1; side += 2)
    c.Fill(Ellipse(cx + static_cast<float>(side) * 0.88f * u, hy + 0.15f * u, 0.16f * u, 0.24f * u), k.skin.Shade(-0.1f));
  const Shape face = FaceShape(cx, hy, u);
  c.Fill(face, Linear(cx - u, hy - u, k.skin.Shade(0.06f), cx + u, hy + 1.1f * u, k.skin.Shade(-0.1f)));
  c.Fill(Ellipse(cx - 0.45f * u, hy + 0.4f * u, 0.2f * u, 0.11f * u) | Ellipse(cx + 0.45f * u, hy + 0.4f * u, 0.2f * u, 0.11f * u),
         Color{0.95f, 0.5f, 0.5f, e == Expression::Tender || e == Expression::Smile ? 0.35f : 0.2f});
  PaintEyes(c, k, cx, hy, u, e);
  PaintBrows(c, k, cx, hy, u, e);
  c.Fill(Capsule(cx + 0.02f * u, hy + 0.3f * u, cx + 0.06f * u, hy + 0.42f * u, 0.07f * u), k.skin.Shade(-0.18f).WithAlpha(0.8f));
  PaintMouth(c, k, cx, hy, u, e);
  if (k.old) PaintAge(c, k, cx, hy, u);
  PaintFrontHair(c, k, cx, hy, u, style);
  if (style % kLooks == 5 && framing == Framing::HalfLength) PaintLantern(c, cx + (k.shoulders * 0.78f + 0.35f) * u, std::min(bottom - 1.6f * u, hy + 6.0f * u), u);
}

}  // namespace artgen
