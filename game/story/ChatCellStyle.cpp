/*
 * Measures text contrast, blends colours and derives a reader's comfort style from a base style.
 * The colour helpers work on 8-bit channels.
 */
#include "game/story/ChatCellStyle.h"

#include <algorithm>
#include <cmath>

namespace vantor::ui {

namespace {

// Undoes the sRGB curve, as luminance must be summed from linear light.
float Linear(uint8_t channel) {
  const float c = static_cast<float>(channel) / 255.0f;
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float Luminance(engine::Color c) { return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b); }

}  // namespace

// The order of the colours does not matter; white on black gives 1.05 / 0.05 = 21.
float ContrastRatio(engine::Color a, engine::Color b) {
  const float la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// The ground counts as opaque: white with alpha 128 over black gives 128 in each channel.
engine::Color Over(engine::Color c, engine::Color ground) {
  const float a = static_cast<float>(c.a) / 255.0f;
  auto mix = [a](uint8_t top, uint8_t under) {
    return static_cast<uint8_t>(std::lround(static_cast<float>(top) * a + static_cast<float>(under) * (1 - a)));
  };
  return {mix(c.r, ground.r), mix(c.g, ground.g), mix(c.b, ground.b), 255};
}

// Works on a copy. A scale of 0 or less keeps the sizes, and without contrast the colours stay as
// they are.
ChatCellStyle ChatCellStyle::Comfort(float scale, bool contrast) const {
  ChatCellStyle s = *this;
  if (scale > 0) {
    s.textScale = textScale * scale;
    s.fontSize = fontSize * scale;
    s.nameFontSize = nameFontSize * scale;
  }
  s.highContrast = contrast;
  if (contrast) {
    s.otherBubble = {255, 255, 255, 255};
    s.ownBubble = {255, 230, 0, 255};
    s.ink = {0, 0, 0, 255};
    s.document = {255, 255, 255, 255};
    s.documentRule = {150, 0, 60, 255};
    s.systemPill = {0, 0, 0, 255};
    s.nameInk = {255, 255, 255, 255};
    s.button = {0, 32, 120, 255};  // its pulse's brightest moment still holds 7.5:1 under white ink
    s.badgeBacking = {0, 0, 0, 255};
    s.badgeInk = {255, 230, 0, 255};
    s.background = {18, 18, 22, 255};
    s.pictureTint = {80, 80, 80, 255};  // a picture's brightest white becomes a dark grey
  }
  return s;
}

}  // namespace vantor::ui
