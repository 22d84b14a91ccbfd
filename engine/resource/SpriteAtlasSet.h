#pragma once
// Sprite lookup across several atlases: a name is searched in the atlases in the order they
// were added, and the first atlas that holds it answers ("bg_01" is found in "Images" before
// any later atlas that also has one).
#include <memory>
#include <string>
#include <vector>

#include "engine/resource/SpriteAtlas.h"

namespace engine {

class SpriteAtlasSet {
 public:
  void Add(std::shared_ptr<const SpriteAtlas> atlas);
  void Clear() { atlases_.clear(); }

  // The first sprite of that name in load order, or null.
  SpritePtr Find(const std::string& name) const;
  // The atlas that answers for name, or null.
  const SpriteAtlas* AtlasOf(const std::string& name) const;
  // The atlas with that folder name, or null.
  const SpriteAtlas* Atlas(const std::string& atlasName) const;
  size_t Count() const { return atlases_.size(); }

 private:
  std::vector<std::shared_ptr<const SpriteAtlas>> atlases_;
};

}  // namespace engine
