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

engine::SpritePtr SpriteAtlas::GetSprite(const std::string& mySpriteName) const {
  const size_t slash = mySpriteName.rfind('/');
  const std::string name = slash == std::string::npos ? mySpriteName : mySpriteName.substr(slash + 1);
  for (const auto& [atlasName, atlas] : atlas_) {
    if (auto sprite = atlas->GetSprite(name)) return sprite;
  }
  return nullptr;
}

}  // namespace Manager
