#include "engine/resource/TextureCache.h"

#include "engine/resource/ImageFile.h"

namespace engine {

TextureCache::~TextureCache() { Clear(); }

Result<CachedTexture> TextureCache::Acquire(const std::string& path) {
  if (auto it = entries_.find(path); it != entries_.end()) return it->second;
  CachedTexture entry;
  if (!device_) {
    auto size = ImageFile::ReadSize(path);
    if (!size) return Error{size.ErrorMessage()};
    entry.width = size.Value().width;
    entry.height = size.Value().height;
  } else {
    auto pixels = ImageFile::Load(path);
    if (!pixels) return Error{pixels.ErrorMessage()};
    const ImagePixels& image = pixels.Value();
    entry.texture = device_->CreateTexture(image.width, image.height, image.rgba.data());
    if (entry.texture == kNoTexture) return Error{path + ": the renderer could not make a texture"};
    entry.width = image.width;
    entry.height = image.height;
  }
  entries_.emplace(path, entry);
  return entry;
}

void TextureCache::Unload(const std::string& path) {
  auto it = entries_.find(path);
  if (it == entries_.end()) return;
  if (device_ && it->second.texture != kNoTexture) device_->DestroyTexture(it->second.texture);
  entries_.erase(it);
}

void TextureCache::Clear() {
  if (device_) {
    for (auto& [path, entry] : entries_) {
      if (entry.texture != kNoTexture) device_->DestroyTexture(entry.texture);
    }
  }
  entries_.clear();
}

}  // namespace engine
