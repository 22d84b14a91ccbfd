#pragma once
// A sprite: a named region of a texture, with the nine-slice borders it was made with.
// Sprites are made by the resource module (atlases, Resources::Load) and drawn by Image.
// Headless runs without a renderer still know every sprite's size (texture is kNoTexture).
#include <memory>
#include <string>

#include "engine/platform/RenderDevice.h"

namespace engine {

struct SpriteBorder {
  float left = 0;
  float top = 0;
  float right = 0;
  float bottom = 0;
  bool IsZero() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
};

struct Sprite {
  std::string name;            // the file name without extension ("ui_ic_locked_00")
  TextureId texture = kNoTexture;
  RectF source;                // region of the texture, in texture pixels
  float width = 0;             // size in pixels
  float height = 0;
  SpriteBorder border;         // nine-slice borders in pixels; zero for a plain sprite
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace engine
