/*
 * Answers name lookups by walking the added atlases from first to last and stopping at the first
 * match.
 */
#include "engine/resource/SpriteAtlasSet.h"

namespace engine {

void SpriteAtlasSet::Add(std::shared_ptr<const SpriteAtlas> atlas) {
  // Null atlases are dropped here, so the loops below can dereference every element.
  if (atlas) atlases_.push_back(std::move(atlas));
}

SpritePtr SpriteAtlasSet::Find(const std::string& name) const {
  const SpriteAtlas* atlas = AtlasOf(name);
  return atlas ? atlas->GetSprite(name) : nullptr;
}

const SpriteAtlas* SpriteAtlasSet::AtlasOf(const std::string& name) const {
  for (const auto& atlas : atlases_) {
    // The pointer is borrowed: it stays valid only while something, such as this set, owns the
    // atlas.
    if (atlas->Contains(name)) return atlas.get();
  }
  return nullptr;
}

const SpriteAtlas* SpriteAtlasSet::Atlas(const std::string& atlasName) const {
  for (const auto& atlas : atlases_) {
    if (atlas->Name() == atlasName) return atlas.get();
  }
  return nullptr;
}

}  // namespace engine
