#pragma once
// A sprite over a texture made from pixels in memory (a downloaded picture). The sprite owns
// its texture: the last reference destroys it on the device it was made on, so the device must
// outlive every such sprite (the platform's renderer lives as long as the engine). Without a
// device (headless) the sprite has the picture's size and no texture.
#include <string>

#include "engine/platform/RenderDevice.h"
#include "engine/resource/ImageFile.h"
#include "engine/resource/Sprite.h"

namespace engine {

SpritePtr MakePixelSprite(RenderDevice* device, const ImagePixels& pixels, std::string name);

}  // namespace engine
