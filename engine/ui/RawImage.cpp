/*
 * Draws part of a device texture into the node's rectangle, turned about its pivot, and skips
 * drawing when the texture is missing or the colour fully transparent.
 */
#include "engine/ui/RawImage.h"

namespace engine::ui {

void RawImage::SetTexture(TextureId texture) {
  if (texture == texture_) return;
  texture_ = texture;
  MarkChanged();
}

void RawImage::SetUvRect(const Rect& uv) {
  if (uv == uv_) return;
  uv_ = uv;
  MarkChanged();
}

void RawImage::Draw(DrawContext& context) {
  const Color color = DrawColor(context);
  if (texture_ == kNoTexture || color.a == 0) return;
  int w = 0, h = 0;
  if (!context.device->TextureSize(texture_, &w, &h) || w <= 0 || h <= 0) return;
  const float tw = static_cast<float>(w), th = static_cast<float>(h);
  // The uv rectangle counts y upwards, the source downwards: uv (0, 0.5, 1, 0.5) of a 200 by 100
  // texture gives y 0, height 50.
  const RectF source{uv_.x * tw, (1 - uv_.y - uv_.height) * th, uv_.width * tw, uv_.height * th};
  const float rotation = Transform().WorldRotation();
  const RectF dest = DrawContext::TurnedAboutPivot(context.ToPixels(Transform().WorldRect()), Transform().Pivot(), rotation);
  context.device->DrawTexture(texture_, source, dest, color, -rotation);
}

}  // namespace engine::ui
