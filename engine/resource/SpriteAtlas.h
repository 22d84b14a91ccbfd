#pragma once
// A sprite atlas: a folder of PNG files, one sprite each, named after the file stem
// ("Atlas/Images/bg_01.png" is sprite "bg_01" of atlas "Images"). An optional borders.json in
// the folder gives nine-slice borders in pixels: {"<sprite>": [left, top, right, bottom], ...}.
//
// Loading reads every sprite's size from its PNG header and the borders file; textures are made
// on a sprite's first GetSprite (the Images atlas alone holds dozens of full-screen pictures, so
// making them all at once would cost hundreds of megabytes), or all at once with
// LoadAllTextures. Without a renderer every sprite still has its size, texture kNoTexture.
// The atlas keeps a pointer to the TextureCache it was loaded with and must not outlive it.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "engine/resource/Sprite.h"

namespace engine {

class TextureCache;

class SpriteAtlas {
 public:
  // Reads the atlas in folder (a file path). A borders.json that cannot be parsed is an error;
  // one that names a sprite the folder lacks is logged and otherwise ignored.
  static Result<std::shared_ptr<SpriteAtlas>> Load(const std::string& folder, TextureCache* textures);

  // Parses the text of a borders file; sourceName names it in errors.
  static Result<std::map<std::string, SpriteBorder>> ParseBorders(const std::string& text,
                                                                 const std::string& sourceName);

  // The folder's own name ("Images" for "Atlas/Images").
  const std::string& Name() const { return name_; }
  const std::string& Folder() const { return folder_; }
  // The sprite of that name, or null when the atlas has none. Makes its texture on first use;
  // a texture that cannot be made is logged and the sprite keeps kNoTexture.
  SpritePtr GetSprite(const std::string& name) const;
  bool Contains(const std::string& name) const { return entries_.count(name) != 0; }
  // Starts decoding the picture file of that sprite ahead of its first drawing
  // (TextureCache::Prefetch); nothing when the atlas has no such sprite.
  void PrefetchPicture(const std::string& name) const;
  size_t SpriteCount() const { return entries_.size(); }
  std::vector<std::string> SpriteNames() const;  // in name order
  // Makes the texture of every sprite now; the first failure is returned, the rest still load.
  Status LoadAllTextures() const;
  // True when a sprite of the atlas is held outside it (its texture must stay).
  bool SpritesInUse() const;
  // The picture files of the atlas (the texture cache's keys).
  std::vector<std::string> Files() const;

 private:
  struct Entry {
    std::string file;
    int width = 0;
    int height = 0;
    SpriteBorder border;
    mutable SpritePtr sprite;  // made on first use
  };
  SpritePtr MakeSprite(const std::string& name, const Entry& entry, Status* status) const;

  std::string folder_;
  std::string name_;
  TextureCache* textures_ = nullptr;
  std::map<std::string, Entry> entries_;
};

}  // namespace engine
