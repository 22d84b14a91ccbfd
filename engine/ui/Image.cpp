/*
 * Turns the image's rectangle into device draws. Draw maps the rectangle to pixels and then takes
 * one of three ways: a plain fill without a sprite, nine pieces for a sliced sprite with borders,
 * or a single picture that may be fitted and turned. The setters mark a change only when a value
 * differs.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

void Image::SetSprite(SpritePtr sprite) {
  if (sprite == sprite_) return;
  sprite_ = std::move(sprite);
  MarkChanged();
}

void Image::SetType(Type type) {
  if (type == type_) return;
  type_ = type;
  MarkChanged();
}

void Image::SetPreserveAspect(bool on) {
  if (on == preserveAspect_) return;
  preserveAspect_ = on;
  MarkChanged();
}

void Image::SetFillCenter(bool on) {
  if (on == fillCenter_) return;
  fillCenter_ = on;
  MarkChanged();
}

Vec2 Image::NativeSize() const { return sprite_ ? Vec2{sprite_->width, sprite_->height} : Vec2{0, 0}; }

void Image::SetNativeSize() {
  if (sprite_) Transform().SetSize(NativeSize());
}

void Image::Draw(DrawContext& context) {
  const Color color = DrawColor(context);
  // The alpha already includes the canvas groups, so an image under a fully faded group makes no
  // device call at all.
  if (color.a == 0) return;
  RectF dest = context.ToPixels(Transform().WorldRect());
  if (dest.width <= 0 || dest.height <= 0) return;
  const float rotation = Transform().WorldRotation();
  if (!sprite_ || sprite_->texture == kNoTexture) {
    if (sprite_) return;  // a sprite known only by its size (headless) draws nothing
    // FillRect takes no angle, so a turned plain rectangle is drawn as the stretched white
    // texture; without that texture it is filled unturned.
    if (rotation != 0 && context.white != kNoTexture) {
      context.device->DrawTexture(context.white, {}, DrawContext::TurnedAboutPivot(dest, Transform().Pivot(), rotation),
                                  color, -rotation);
    } else {
      context.device->FillRect(dest, color);
    }
    return;
  }
  // A sliced image whose sprite has no borders falls through and is drawn as a simple one, aspect
  // fitting included.
  if (type_ == Type::Sliced && !sprite_->border.IsZero()) {
    DrawSliced(context, dest, color);
    return;
  }
  if (preserveAspect_ && sprite_->width > 0 && sprite_->height > 0) {
    const float aspect = sprite_->width / sprite_->height;
    // A 200 x 100 sprite has aspect 2. In a 300 x 100 destination, 3 > 2, so the width becomes 200
    // and x moves by 50; in a taller one the height is cut instead.
    if (dest.width / dest.height > aspect) {
      const float w = dest.height * aspect;
      dest.x += (dest.width - w) / 2;
      dest.width = w;
    } else {
      const float h = dest.width / aspect;
      dest.y += (dest.height - h) / 2;
      dest.height = h;
    }
  }
  if (rotation == 0) {
    // Edges on whole pixels, as the sliced pictures and the texts have them, so pictures that
    // meet (a bubble and its tail) meet at the same pixel at any window size.
    const float x0 = std::round(dest.x), y0 = std::round(dest.y);
    // The size comes from the rounded edges, not from rounding the width: x 10.4 and width 20.3
    // end at 30.7, so the picture spans 10 to 31, and a neighbour starting at 30.7 also starts at
    // 31.
    dest = {x0, y0, std::round(dest.x + dest.width) - x0, std::round(dest.y + dest.height) - y0};
    if (dest.width <= 0 || dest.height <= 0) return;
  }
  // Rotation is clockwise on the device; layout rotation counts counter-clockwise.
  context.device->DrawTexture(sprite_->texture, sprite_->source,
                              DrawContext::TurnedAboutPivot(dest, Transform().Pivot(), rotation), color, -rotation);
}

void Image::DrawSliced(DrawContext& context, const RectF& dest, Color color) const {
  const Sprite& s = *sprite_;
  const SpriteBorder& b = s.border;
  // Border sizes on screen: one canvas unit per sprite pixel, shrunk to fit.
  float l = b.left * context.scale, r = b.right * context.scale;
  float t = b.top * context.scale, bo = b.bottom * context.scale;
  // Both borders shrink by one factor, which keeps their ratio: 30 and 10 in a width of 20 become
  // 15 and 5. The middle column is then empty and is skipped below.
  if (l + r > dest.width && l + r > 0) {
    const float k = dest.width / (l + r);
    l *= k;
    r *= k;
  }
  if (t + bo > dest.height && t + bo > 0) {
    const float k = dest.height / (t + bo);
    t *= k;
    bo *= k;
  }
  // Four cut positions bound three strips each way. The source cuts use the unscaled borders,
  // while the destination cuts use the scaled and perhaps shrunk ones.
  const float sx[4] = {s.source.x, s.source.x + b.left, s.source.x + s.source.width - b.right,
                       s.source.x + s.source.width};
  const float sy[4] = {s.source.y, s.source.y + b.top, s.source.y + s.source.height - b.bottom,
                       s.source.y + s.source.height};
  // Whole pixels, so the nine pieces meet without seams.
  const float dx[4] = {std::round(dest.x), std::round(dest.x + l), std::round(dest.x + dest.width - r),
                       std::round(dest.x + dest.width)};
  const float dy[4] = {std::round(dest.y), std::round(dest.y + t), std::round(dest.y + dest.height - bo),
                       std::round(dest.y + dest.height)};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      if (row == 1 && col == 1 && !fillCenter_) continue;
      const RectF src{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
      const RectF dst{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
      // A side with no border, or one rounded away to nothing, gives a piece without area.
      if (src.width <= 0 || src.height <= 0 || dst.width <= 0 || dst.height <= 0) continue;
      context.device->DrawTexture(s.texture, src, dst, color, 0);
    }
  }
}

}  // namespace engine::ui
