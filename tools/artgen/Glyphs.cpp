/*
 * Builds flat pictograms by combining primitive shapes with | (join), & (keep the overlap) and -
 * (cut away). A static table maps each name to a maker taking a centre x, y and a half size s;
 * Glyph looks a name up and runs its maker, while GlyphNames lists the same table's keys, so a new
 * entry shows up in both. Offsets and sizes are multiples of s, so a drawing scales without
 * changing its proportions, and y grows downwards. The order of joins and cuts matters: a part
 * joined after a cut survives it.
 */
#include "artgen/Glyphs.h"

#include <cmath>
#include <functional>
#include <map>

namespace artgen {
namespace {

using Maker = std::function<Shape(float, float, float)>;

// The lobes sit 0.42 s either side of the centre with radius 0.46 s, so they overlap in the middle
// and leave no gap above the triangle.
Shape Heart(float x, float y, float s) {
  return Circle(x - 0.42f * s, y - 0.28f * s, 0.46f * s) | Circle(x + 0.42f * s, y - 0.28f * s, 0.46f * s) |
         Triangle(x - 0.86f * s, y - 0.12f * s, x + 0.86f * s, y - 0.12f * s, x, y + 0.82f * s);
}

Shape Lock(float x, float y, float s) {
  const Shape body = RoundedBox(x, y + 0.3f * s, 0.62f * s, 0.48f * s, 0.14f * s);
  // Only the ring's half above y - 0.25 s is kept, and two capsules carry its ends down to y, past
  // the body's top edge at y - 0.18 s, so shackle and body join.
  const Shape shackle = (Ring(x, y - 0.25f * s, 0.38f * s, 0.16f * s) & Rect(x - s, y - s, 2 * s, 0.75f * s)) |
                        Capsule(x - 0.38f * s, y - 0.25f * s, x - 0.38f * s, y, 0.16f * s) |
                        Capsule(x + 0.38f * s, y - 0.25f * s, x + 0.38f * s, y, 0.16f * s);
  const Shape hole = Circle(x, y + 0.22f * s, 0.11f * s) | Capsule(x, y + 0.22f * s, x, y + 0.48f * s, 0.1f * s);
  return (body | shackle) - hole;
}

Shape Person(float x, float y, float s) {
  const Shape head = Circle(x, y - 0.38f * s, 0.36f * s);
  // The ellipse's top lies at y + 0.1 s and the clip ends at y + 0.9 s, which gives a
  // flat-bottomed bust 0.12 s below the head, whose lowest point is y - 0.02 s.
  const Shape shoulders = Ellipse(x, y + 0.72f * s, 0.72f * s, 0.62f * s) & Rect(x - s, y + 0.1f * s, 2 * s, 0.8f * s);
  return head | shoulders;
}

Shape Bubble(float x, float y, float s) {
  return RoundedBox(x, y - 0.12f * s, 0.85f * s, 0.6f * s, 0.4f * s) |
         Triangle(x - 0.5f * s, y + 0.3f * s, x - 0.05f * s, y + 0.35f * s, x - 0.6f * s, y + 0.82f * s);
}

// Ray i points at turn plus i / count of a full circle and runs between the distances r0 and r1
// from the centre. With count 8 the rays are 45 degrees apart; a count of 0 skips the loop and so
// never divides by zero.
Shape Rays(float x, float y, float r0, float r1, float width, int count, float turn) {
  // A zero-width capsule at the centre gives the loop a shape to join the rays onto.
  Shape rays = Capsule(x, y, x, y, 0);
  for (int i = 0; i < count; ++i) {
    const float a = turn + static_cast<float>(i) * 6.2831853f / static_cast<float>(count);
    rays = rays | Capsule(x + r0 * std::cos(a), y + r0 * std::sin(a), x + r1 * std::cos(a), y + r1 * std::sin(a), width);
  }
  return rays;
}

// Built once, on the first call, and shared from then on. The string_view keys point at string
// literals, which live as long as the program, and std::map keeps them sorted; a repeated name
// would leave just one entry.
const std::map<std::string_view, Maker>& Makers() {
  static const std::map<std::string_view, Maker> makers{
      {"star", [](float x, float y, float s) { return Star(x, y + 0.06f * s, 0.95f * s); }},
      {"heart", Heart},
      {"moon", [](float x, float y, float s) {
         return Circle(x, y, 0.8f * s) - Circle(x + 0.42f * s, y - 0.28f * s, 0.66f * s);
       }},
      {"key", [](float x, float y, float s) {
         return Ring(x - 0.45f * s, y, 0.3f * s, 0.17f * s) | Capsule(x - 0.15f * s, y, x + 0.85f * s, y, 0.17f * s) |
                Rect(x + 0.45f * s, y, 0.14f * s, 0.34f * s) | Rect(x + 0.68f * s, y, 0.14f * s, 0.26f * s);
       }},
      {"lock", Lock},
      {"person", Person},
      {"people", [](float x, float y, float s) {
         return Person(x - 0.35f * s, y + 0.05f * s, 0.72f * s) | Person(x + 0.38f * s, y - 0.05f * s, 0.8f * s);
       }},
      {"bubble", Bubble},
      {"chat", [](float x, float y, float s) {
         return Bubble(x, y, s) - Circle(x - 0.4f * s, y - 0.12f * s, 0.11f * s) - Circle(x, y - 0.12f * s, 0.11f * s) -
                Circle(x + 0.4f * s, y - 0.12f * s, 0.11f * s);
       }},
      {"book", [](float x, float y, float s) {
         return RoundedBox(x - 0.45f * s, y, 0.4f * s, 0.7f * s, 0.08f * s) |
                RoundedBox(x + 0.45f * s, y, 0.4f * s, 0.7f * s, 0.08f * s) |
                Rect(x - 0.88f * s, y + 0.6f * s, 1.76f * s, 0.16f * s);
       }},
      {"trophy", [](float x, float y, float s) {
         const Shape bowl = Ellipse(x, y - 0.78f * s, 0.6f * s, 0.78f * s) & Rect(x - s, y - 0.8f * s, 2 * s, s);
         // Cutting out the block between x - 0.55 s and x + 0.55 s leaves just the outer arcs of
         // the rings as handles.
         const Shape handles = (Ring(x - 0.6f * s, y - 0.5f * s, 0.24f * s, 0.11f * s) |
                                Ring(x + 0.6f * s, y - 0.5f * s, 0.24f * s, 0.11f * s)) -
                               Rect(x - 0.55f * s, y - s, 1.1f * s, s);
         return bowl | handles | Rect(x - 0.09f * s, y - 0.1f * s, 0.18f * s, 0.55f * s) |
                RoundedBox(x, y + 0.5f * s, 0.28f * s, 0.08f * s, 0.04f * s) |
                RoundedBox(x, y + 0.72f * s, 0.45f * s, 0.14f * s, 0.05f * s);
       }},
      {"timeline", [](float x, float y, float s) {
         return Capsule(x - 0.75f * s, y, x + 0.75f * s, y, 0.14f * s) | Circle(x - 0.75f * s, y, 0.26f * s) |
                Ring(x, y, 0.22f * s, 0.14f * s) | Circle(x + 0.75f * s, y, 0.26f * s) |
                Capsule(x, y - 0.8f * s, x, y - 0.3f * s, 0.12f * s);
       }},
      {"sandglass", [](float x, float y, float s) {
         // Two glass bulbs meeting at a waist, between a top and a bottom plate.
         const Shape glass = Triangle(x - 0.55f * s, y - 0.7f * s, x + 0.55f * s, y - 0.7f * s, x, y) |
                             Triangle(x - 0.55f * s, y + 0.7f * s, x + 0.55f * s, y + 0.7f * s, x, y);
         return glass | RoundedBox(x, y - 0.82f * s, 0.72f * s, 0.12f * s, 0.05f * s) |
                RoundedBox(x, y + 0.82f * s, 0.72f * s, 0.12f * s, 0.05f * s);
       }},
      {"play", [](float x, float y, float s) {
         return Triangle(x - 0.5f * s, y - 0.75f * s, x - 0.5f * s, y + 0.75f * s, x + 0.8f * s, y);
       }},
      {"pause", [](float x, float y, float s) {
         return RoundedBox(x - 0.35f * s, y, 0.17f * s, 0.72f * s, 0.08f * s) |
                RoundedBox(x + 0.35f * s, y, 0.17f * s, 0.72f * s, 0.08f * s);
       }},
      {"close", [](float x, float y, float s) {
         return Capsule(x - 0.6f * s, y - 0.6f * s, x + 0.6f * s, y + 0.6f * s, 0.2f * s) |
                Capsule(x - 0.6f * s, y + 0.6f * s, x + 0.6f * s, y - 0.6f * s, 0.2f * s);
       }},
      {"back", [](float x, float y, float s) {
         return Capsule(x + 0.25f * s, y - 0.65f * s, x - 0.4f * s, y, 0.2f * s) |
                Capsule(x - 0.4f * s, y, x + 0.25f * s, y + 0.65f * s, 0.2f * s);
       }},
      {"down", [](float x, float y, float s) {
         return Capsule(x - 0.65f * s, y - 0.3f * s, x, y + 0.35f * s, 0.2f * s) |
                Capsule(x, y + 0.35f * s, x + 0.65f * s, y - 0.3f * s, 0.2f * s);
       }},
      {"ticket", [](float x, float y, float s) {
         Shape t = RoundedBox(x, y, 0.9f * s, 0.55f * s, 0.12f * s) - Circle(x - 0.9f * s, y, 0.2f * s) -
                   Circle(x + 0.9f * s, y, 0.2f * s);
         // The perforation is four slots starting at y - 0.45 s, - 0.19 s, + 0.07 s and + 0.33 s;
         // each is 0.14 s tall, leaving 0.12 s of ticket between them.
         for (int i = 0; i < 4; ++i) t = t - Rect(x + 0.3f * s - 0.04f * s, y - 0.45f * s + i * 0.26f * s, 0.08f * s, 0.14f * s);
         return t;
       }},
      {"store", [](float x, float y, float s) {
         const Shape bag = RoundedBox(x, y + 0.2f * s, 0.72f * s, 0.62f * s, 0.14f * s);
         // The ring is cut off at y - 0.4 s, just inside the bag's top at y - 0.42 s, so the
         // handle has no gap below it.
         const Shape handle = Ring(x, y - 0.4f * s, 0.34f * s, 0.13f * s) & Rect(x - s, y - s, 2 * s, 0.6f * s);
         return (bag | handle) - Circle(x, y + 0.2f * s, 0.1f * s);
       }},
      {"lamp", [](float x, float y, float s) {  // the oil lamp: font, chimney, flame cut out
         const Shape body = Ellipse(x, y + 0.55f * s, 0.55f * s, 0.3f * s) | Rect(x - 0.5f * s, y + 0.82f * s, 1.0f * s, 0.12f * s) |
                            Rect(x - 0.3f * s, y + 0.15f * s, 0.6f * s, 0.15f * s) |
                            (Ellipse(x, y - 0.2f * s, 0.38f * s, 0.45f * s) - Ellipse(x, y - 0.2f * s, 0.26f * s, 0.34f * s)) |
                            Rect(x - 0.16f * s, y - 0.9f * s, 0.32f * s, 0.3f * s);
         // The flame is joined after the chimney has been hollowed out, so it stands solid inside
         // the opening.
         return body | Ellipse(x, y - 0.16f * s, 0.09f * s, 0.18f * s) | Triangle(x - 0.09f * s, y - 0.16f * s, x + 0.09f * s, y - 0.16f * s, x, y - 0.45f * s);
       }},
      {"lighthouse", [](float x, float y, float s) {
         // The tower widens from 0.22 s to 0.36 s each side, and the dome is a circle kept only
         // above y - 0.72 s; the last two triangles are beams with their narrow ends at the
         // lantern.
         return Quad(x - 0.22f * s, y - 0.35f * s, x + 0.22f * s, y - 0.35f * s, x + 0.36f * s, y + 0.9f * s, x - 0.36f * s, y + 0.9f * s) |
                Rect(x - 0.36f * s, y - 0.45f * s, 0.72f * s, 0.1f * s) |
                (Rect(x - 0.18f * s, y - 0.72f * s, 0.36f * s, 0.25f * s) - Rect(x - 0.1f * s, y - 0.67f * s, 0.2f * s, 0.17f * s)) |
                (Circle(x, y - 0.72f * s, 0.2f * s) & Rect(x - s, y - s, 2 * s, 0.28f * s)) |
                Triangle(x - 0.12f * s, y - 0.6f * s, x - 0.95f * s, y - 0.85f * s, x - 0.95f * s, y - 0.4f * s) |
                Triangle(x + 0.12f * s, y - 0.6f * s, x + 0.95f * s, y - 0.85f * s, x + 0.95f * s, y - 0.4f * s);
       }},
      {"wave", [](float x, float y, float s) {
         Shape w = Capsule(x, y, x, y, 0);
         for (int row = 0; row < 3; ++row) {
           const float wy = y - 0.5f * s + static_cast<float>(row) * 0.5f * s;
           for (int k = 0; k < 3; ++k) {
             const float wx = x - 0.6f * s + static_cast<float>(k) * 0.6f * s;
             // Clipping at the ring's centre keeps its upper half. Ring centres are 0.6 s apart,
             // twice the radius of 0.3 s, so neighbouring arcs in a row meet.
             w = w | (Ring(wx, wy + 0.15f * s, 0.3f * s, 0.14f * s) & Rect(wx - s, wy - s, 2 * s, s + 0.15f * s));
           }
         }
         return w;
       }},
      {"gear", [](float x, float y, float s) {
         // The teeth start inside the disc, at 0.3 s against its 0.6 s, and stick out past it;
         // cutting the hub last clears the centre of everything joined before.
         return (Rays(x, y, 0.3f * s, 0.78f * s, 0.3f * s, 8, 0.0f) | Circle(x, y, 0.6f * s)) - Circle(x, y, 0.24f * s);
       }},
      {"info", [](float x, float y, float s) {
         return Circle(x, y - 0.6f * s, 0.16f * s) | Capsule(x, y - 0.2f * s, x, y + 0.72f * s, 0.26f * s);
       }},
      {"clock", [](float x, float y, float s) {
         return Ring(x, y, 0.75f * s, 0.16f * s) | Capsule(x, y, x, y - 0.48f * s, 0.13f * s) |
                Capsule(x, y, x + 0.34f * s, y + 0.12f * s, 0.13f * s);
       }},
      {"flower", [](float x, float y, float s) {
         Shape f = Circle(x, y, 0.24f * s);
         for (int i = 0; i < 5; ++i) {
           // The first petal points straight up, as y grows downwards, and the others follow at
           // steps of 72 degrees.
           const float a = -1.5707963f + static_cast<float>(i) * 1.2566371f;
           f = f | Circle(x + 0.5f * s * std::cos(a), y + 0.5f * s * std::sin(a), 0.3f * s);
         }
         return f - Circle(x, y, 0.12f * s);
       }},
      {"cup", [](float x, float y, float s) {
         return RoundedBox(x - 0.12f * s, y + 0.25f * s, 0.5f * s, 0.5f * s, 0.16f * s) |
                Ring(x + 0.45f * s, y + 0.2f * s, 0.22f * s, 0.12f * s) |
                Capsule(x - 0.3f * s, y - 0.75f * s, x - 0.3f * s, y - 0.4f * s, 0.1f * s) |
                Capsule(x + 0.05f * s, y - 0.85f * s, x + 0.05f * s, y - 0.4f * s, 0.1f * s);
       }},
      {"phone", [](float x, float y, float s) {
         return (RoundedBox(x, y, 0.5f * s, 0.85f * s, 0.14f * s) - RoundedBox(x, y - 0.08f * s, 0.38f * s, 0.6f * s, 0.04f * s)) |
                Circle(x, y + 0.7f * s, 0.07f * s);
       }},
      {"letter", [](float x, float y, float s) {
         return RoundedBox(x, y, 0.88f * s, 0.6f * s, 0.08f * s) - Capsule(x - 0.8f * s, y - 0.5f * s, x, y + 0.1f * s, 0.1f * s) -
                Capsule(x, y + 0.1f * s, x + 0.8f * s, y - 0.5f * s, 0.1f * s);
       }},
      {"ring", [](float x, float y, float s) {
         return Ring(x, y + 0.2f * s, 0.5f * s, 0.14f * s) |
                Triangle(x - 0.28f * s, y - 0.45f * s, x + 0.28f * s, y - 0.45f * s, x, y - 0.15f * s) |
                Triangle(x - 0.28f * s, y - 0.45f * s, x + 0.28f * s, y - 0.45f * s, x, y - 0.78f * s);
       }},
      {"umbrella", [](float x, float y, float s) {
         const Shape canopy = (Circle(x, y - 0.05f * s, 0.88f * s) & Rect(x - s, y - s, 2 * s, 0.95f * s)) -
                              Circle(x - 0.44f * s, y - 0.02f * s, 0.22f * s) - Circle(x + 0.44f * s, y - 0.02f * s, 0.22f * s);
         // The ring's centre is one radius right of the shaft, so its lower half starts at the
         // shaft's foot and curls away.
         const Shape hook = Ring(x + 0.16f * s, y + 0.62f * s, 0.16f * s, 0.11f * s) & Rect(x - s, y + 0.62f * s, 2 * s, s);
         return canopy | Capsule(x, y - 0.1f * s, x, y + 0.62f * s, 0.11f * s) | hook;
       }},
      {"photo", [](float x, float y, float s) {
         const Shape frame = RoundedBox(x, y, 0.88f * s, 0.68f * s, 0.08f * s) - Rect(x - 0.74f * s, y - 0.54f * s, 1.48f * s, 1.08f * s);
         const Shape hills = Triangle(x - 0.74f * s, y + 0.54f * s, x - 0.2f * s, y - 0.15f * s, x + 0.3f * s, y + 0.54f * s) |
                             Triangle(x, y + 0.54f * s, x + 0.4f * s, y + 0.05f * s, x + 0.74f * s, y + 0.54f * s);
         return frame | hills | Circle(x + 0.38f * s, y - 0.25f * s, 0.13f * s);
       }},
      {"music", [](float x, float y, float s) {
         return Ellipse(x - 0.35f * s, y + 0.55f * s, 0.3f * s, 0.23f * s) | Capsule(x - 0.1f * s, y + 0.5f * s, x - 0.1f * s, y - 0.75f * s, 0.13f * s) |
                Capsule(x - 0.1f * s, y - 0.75f * s, x + 0.5f * s, y - 0.4f * s, 0.15f * s);
       }},
      {"eye", [](float x, float y, float s) {
         // Two circles of radius 1.05 s, shifted 0.7 s up and down, overlap in a lens reaching
         // 1.05 - 0.7 = 0.35 s above and below y.
         const Shape lens = Circle(x, y + 0.7f * s, 1.05f * s) & Circle(x, y - 0.7f * s, 1.05f * s);
         // The pupil is joined after the iris is cut, or the cut would take it away.
         return (lens - Circle(x, y, 0.38f * s)) | Circle(x, y, 0.2f * s);
       }},
      {"drop", [](float x, float y, float s) {
         // At the triangle's base the circle reaches about 0.466 s to each side, a little more
         // than the base's 0.46 s, so the outline has hardly a step there.
         return Circle(x, y + 0.3f * s, 0.5f * s) | Triangle(x - 0.46f * s, y + 0.12f * s, x + 0.46f * s, y + 0.12f * s, x, y - 0.85f * s);
       }},
      {"sun", [](float x, float y, float s) {
         // The turn of 0.3927, half of the 45 degree spacing, keeps the rays off the horizontal
         // and vertical axes; they start at 0.6 s, clear of the 0.42 s disc.
         return Circle(x, y, 0.42f * s) | Rays(x, y, 0.6f * s, 0.88f * s, 0.13f * s, 8, 0.3927f);
       }},
      {"crown", [](float x, float y, float s) {
         // The spikes' bases lie at y + 0.25 s, inside the band that begins at y + 0.2 s, so they
         // join it without a seam.
         return Rect(x - 0.75f * s, y + 0.2f * s, 1.5f * s, 0.4f * s) |
                Triangle(x - 0.75f * s, y + 0.25f * s, x - 0.75f * s, y - 0.6f * s, x - 0.2f * s, y + 0.25f * s) |
                Triangle(x - 0.4f * s, y + 0.25f * s, x, y - 0.75f * s, x + 0.4f * s, y + 0.25f * s) |
                Triangle(x + 0.2f * s, y + 0.25f * s, x + 0.75f * s, y - 0.6f * s, x + 0.75f * s, y + 0.25f * s) |
                Circle(x, y - 0.78f * s, 0.1f * s);
       }},
      {"door", [](float x, float y, float s) {
         return (RoundedBox(x, y, 0.55f * s, 0.88f * s, 0.1f * s) - Circle(x + 0.3f * s, y + 0.05f * s, 0.08f * s)) |
                Rect(x - 0.8f * s, y + 0.8f * s, 1.6f * s, 0.1f * s);
       }},
      {"exclaim", [](float x, float y, float s) {
         return Capsule(x, y - 0.75f * s, x, y + 0.25f * s, 0.3f * s) | Circle(x, y + 0.7f * s, 0.17f * s);
       }},
  };
  return makers;
}

}  // namespace

// An unknown name yields nullopt. A known one is drawn afresh on each call, and s is passed on
// unchecked.
std::optional<Shape> Glyph(std::string_view name, float cx, float cy, float s) {
  const auto& makers = Makers();
  auto it = makers.find(name);
  if (it == makers.end()) return std::nullopt;
  return it->second(cx, cy, s);
}

const std::vector<std::string_view>& GlyphNames() {
  // Filled once by the lambda on the first call. The views copy the table's keys, so they stay
  // valid for the whole run and come in sorted order.
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> out;
    for (const auto& [name, maker] : Makers()) out.push_back(name);
    return out;
  }();
  return names;
}

}  // namespace artgen
