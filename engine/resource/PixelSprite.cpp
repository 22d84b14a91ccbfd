/*
 * Builds a sprite covering a whole picture and ties its texture's life to the sprite's through a
 * custom deleter.
 */
#include "engine/resource/PixelSprite.h"

#include <memory>

namespace engine {

SpritePtr MakePixelSprite(RenderDevice* device, const ImagePixels& pixels, std::string name) {
  auto* sprite = new Sprite;
  sprite->name = std::move(name);
  sprite->width = static_cast<float>(pixels.width);
  sprite->height = static_cast<float>(pixels.height);
  sprite->source = {0, 0, sprite->width, sprite->height};
  if (device && pixels.width > 0 && pixels.height > 0)
    sprite->texture = device->CreateTexture(pixels.width, pixels.height, pixels.rgba.data());
  // The deleter keeps the raw device pointer. A sprite without a texture skips the device and is
  // only deleted.
  auto release = [device](const Sprite* s) {
    if (device && s->texture != kNoTexture) device->DestroyTexture(s->texture);
    delete s;
  };
  return SpritePtr(sprite, std::move(release));
}

}  // namespace engine
