#pragma once
// Draws a texture of the render device (a video frame, a rendered picture) through a uv
// rectangle (fractions of the texture, y-up; 0,0,1,1 is all of it). The texture is not owned.
#include "engine/ui/Graphic.h"

namespace engine::ui {

class RawImage : public Graphic {
 public:
  TextureId Texture() const { return texture_; }
  void SetTexture(TextureId texture);
  const Rect& UvRect() const { return uv_; }
  void SetUvRect(const Rect& uv);

  void Draw(DrawContext& context) override;

 private:
  TextureId texture_ = kNoTexture;
  Rect uv_{0, 0, 1, 1};
};

}  // namespace engine::ui
