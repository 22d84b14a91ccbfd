#pragma once
// The interface skin's pictures for templates: a sprite of the skin folder ("UI/panel"), drawn
// sliced when it has nine-slice borders, or a plain rectangle when the sprite is missing.
#include <string>

#include "engine/node/Node.h"
#include "engine/resource/Sprite.h"
#include "engine/ui/Image.h"

namespace vantor::UIExtension {

// The sprite at a resource path; null for an empty path, a missing sprite or no Resources.
engine::SpritePtr SkinSprite(const std::string& path);

// Adds an Image to node: the sprite tinted by colour, or a rectangle of fallback colour.
engine::ui::Image& SkinPicture(engine::Node& node, const std::string& sprite, engine::Color colour,
                               engine::Color fallback);

}  // namespace vantor::UIExtension
