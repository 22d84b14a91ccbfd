#pragma once
// The game's sprite atlases: the seven picture folders under "Atlas/", loaded once at boot and
// searched in load order by the last piece of an image path ("Thumbnail/th_lock" -> "th_lock").
// One instance, owned by the app's root.
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/resource/Sprite.h"
#include "engine/resource/SpriteAtlas.h"

namespace Manager {

class SpriteAtlas {
 public:
  static constexpr std::array<const char*, 7> kAtlasNames = {
      "Achievement", "Artifacts", "Banner", "Images", "Profile", "ProfileBg", "Thumbnail"};

  // Loads "Atlas/<name>" for each name in order, synchronously, through the current Resources.
  // An atlas that cannot be loaded is logged by the resource layer and left out; one whose own
  // name is already present is not added again.
  void Load();

  // The sprite for an image path, or null when no atlas holds its last piece.
  engine::SpritePtr GetSprite(const std::string& mySpriteName) const;
  // Starts decoding the picture GetSprite would answer for an image path, ahead of its first
  // drawing; nothing when no atlas holds it or nothing is drawn (headless).
  void PrefetchPicture(const std::string& imagePath) const;

  // The name a sprite has in its atlas: the last "/"-separated piece of an image path.
  static std::string SpriteNameOf(const std::string& imagePath);

  // The loaded atlases under their own names, in load order.
  const std::vector<std::pair<std::string, std::shared_ptr<const engine::SpriteAtlas>>>& atlas() const {
    return atlas_;
  }

 private:
  std::vector<std::pair<std::string, std::shared_ptr<const engine::SpriteAtlas>>> atlas_;
};

}  // namespace Manager
