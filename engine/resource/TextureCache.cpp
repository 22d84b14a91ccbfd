/*
 * Maps file paths to textures whose pixels are decoded late. Acquire reads the size and registers
 * a reload callback with the device; that callback later takes prefetched pixels or decodes the
 * file itself. The drawn flag, shared between callback and entry, tells Prefetch when its work is
 * no longer wanted.
 */
#include "engine/resource/TextureCache.h"

#include "engine/core/Log.h"
#include "engine/resource/ImageFile.h"
#include "engine/resource/PicturePrefetch.h"

namespace engine {

TextureCache::~TextureCache() { Clear(); }

Result<CachedTexture> TextureCache::Acquire(const std::string& path) {
  if (auto it = entries_.find(path); it != entries_.end()) return it->second.texture;
  Entry made;
  CachedTexture& entry = made.texture;
  // The header gives the size; the pixels are decoded when the picture is first drawn (and
  // again after the device freed them while the picture was off screen).
  auto size = ImageFile::ReadSize(path);
  if (!size) return Error{size.ErrorMessage()};
  entry.width = size.Value().width;
  entry.height = size.Value().height;
  if (device_) {
    // The callback owns copies of the path and the shared flag, so it does not depend on where the
    // map keeps the entry. It does use the prefetcher by pointer.
    auto reload = [path, drawn = made.drawn, prefetch = prefetch_](TexturePixels& out) {
      *drawn = true;
      std::optional<Result<ImagePixels>> prefetched = prefetch->Take(path);
      Result<ImagePixels> pixels = prefetched ? std::move(*prefetched) : ImageFile::Load(path);
      if (!pixels) {
        Log::Error(pixels.ErrorMessage());
        return false;
      }
      out.width = pixels.Value().width;
      out.height = pixels.Value().height;
      out.rgba = std::move(pixels.Value().rgba);
      return true;
    };
    entry.texture = device_->CreateReloadableTexture(entry.width, entry.height, nullptr, std::move(reload));
    // Returning before the emplace leaves failures out of the cache, so the next Acquire tries
    // again.
    if (entry.texture == kNoTexture) return Error{path + ": the renderer could not make a texture"};
  }
  entries_.emplace(path, made);
  return entry;
}

void TextureCache::Prefetch(const std::string& path) {
  if (!device_) return;
  if (auto it = entries_.find(path); it != entries_.end() && *it->second.drawn) return;
  prefetch_->Prefetch(path);
}

void TextureCache::Unload(const std::string& path) {
  auto it = entries_.find(path);
  if (it == entries_.end()) return;
  if (device_ && it->second.texture.texture != kNoTexture) device_->DestroyTexture(it->second.texture.texture);
  prefetch_->Forget(path);
  entries_.erase(it);
}

void TextureCache::Clear() {
  // Without a device no texture was made and Prefetch handed nothing over, so dropping the entries
  // is enough.
  if (device_) {
    for (auto& [path, entry] : entries_) {
      if (entry.texture.texture != kNoTexture) device_->DestroyTexture(entry.texture.texture);
      prefetch_->Forget(path);
    }
  }
  entries_.clear();
}

}  // namespace engine
