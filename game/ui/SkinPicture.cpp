/*
 * Adds an image to a node, showing the sprite at a path or, when there is none, a plain area in
 * the fallback colour.
 */
#include "game/ui/SkinPicture.h"

#include "engine/resource/Resources.h"

namespace vantor::UIExtension {

engine::SpritePtr SkinSprite(const std::string& path) {
  if (path.empty() || !engine::Resources::Current()) return nullptr;
  return engine::Resources::Load<engine::Sprite>(path);
}

engine::ui::Image& SkinPicture(engine::Node& node, const std::string& sprite, engine::Color colour,
                               engine::Color fallback) {
  auto& image = node.AddComponent<engine::ui::Image>();
  if (auto s = SkinSprite(sprite)) {
    image.SetSprite(s);
    // A sprite with a border is drawn sliced, so its edges keep their size when the image is
    // stretched.
    if (!s->border.IsZero()) image.SetType(engine::ui::Image::Type::Sliced);
    image.SetColor(colour);
  } else {
    image.SetColor(fallback);
  }
  return image;
}

}  // namespace vantor::UIExtension
