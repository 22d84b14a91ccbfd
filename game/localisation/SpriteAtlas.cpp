/*
 * Loads the atlases in a fixed order and looks pictures up in them by bare name. Load must run
 * before the lookups, which otherwise find nothing. Both lookups reduce the path the same way and
 * stop at the first atlas holding the name, so a name present in two atlases comes from the
 * earlier one.
 */
#include "game/localisation/SpriteAtlas.h"

#include <algorithm>

#include "engine/resource/Resources.h"

namespace Manager {

void SpriteAtlas::Load() {
  for (const char* name : kAtlasNames) {
    auto loaded = engine::Resources::Load<engine::SpriteAtlas>(std::string("Atlas/") + name);
    if (!loaded) continue;
    const bool present = std::any_of(atlas_.begin(), atlas_.end(),
                                     [&](const auto& entry) { return entry.first == loaded->Name(); });
    if (!present) atlas_.emplace_back(loaded->Name(), std::move(loaded));
  }
}

std::string SpriteAtlas::SpriteNameOf(const std::string& imagePath) {
  const size_t slash = imagePath.rfind('/');
  // Without a slash the whole path is the name; a path ending in one gives an empty name.
  return slash == std::string::npos ? imagePath : imagePath.substr(slash + 1);
}

engine::SpritePtr SpriteAtlas::GetSprite(const std::string& mySpriteName) const {
  const std::string name = SpriteNameOf(mySpriteName);
  for (const auto& [atlasName, atlas] : atlas_) {
    if (auto sprite = atlas->GetSprite(name)) return sprite;
  }
  return nullptr;
}

void SpriteAtlas::PrefetchPicture(const std::string& imagePath) const {
  const std::string name = SpriteNameOf(imagePath);
  for (const auto& [atlasName, atlas] : atlas_) {
    if (atlas->Contains(name)) return atlas->PrefetchPicture(name);
  }
}

}  // namespace Manager
