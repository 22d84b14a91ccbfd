#pragma once
// Textures made from picture files, one per file path. Owns every texture it made and destroys
// them with itself, so it must not outlive its RenderDevice (Resources, which owns it, is made
// after the engine and destroyed before it). Without a device (headless) it still answers each
// picture's size, with texture kNoTexture. Acquire reads only the file's header: the device
// decodes the picture when it is first drawn, may free it while it is off screen (its texture
// budget) and decodes it again when it is next drawn. A file whose pixels cannot be decoded is
// logged then and draws nothing.
//
// Prefetch hands a picture the game will draw soon to the picture prefetcher (PicturePrefetch.h),
// whose decoded pixels the texture's first drawing takes. Without a device nothing is decoded.
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Result.h"
#include "engine/platform/RenderDevice.h"

namespace engine {

class PicturePrefetcher;
PicturePrefetcher& SharedPicturePrefetcher();  // PicturePrefetch.h

struct CachedTexture {
  TextureId texture = kNoTexture;
  int width = 0;
  int height = 0;
};

class TextureCache {
 public:
  // prefetch: where Prefetch hands pictures and first drawings take them (must outlive the cache).
  explicit TextureCache(RenderDevice* device, PicturePrefetcher* prefetch = &SharedPicturePrefetcher())
      : device_(device), prefetch_(prefetch) {}
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The texture of the picture at path, made on the first call and answered from the cache after
  // (an error when its header does not read).
  Result<CachedTexture> Acquire(const std::string& path);
  // Starts decoding the picture at path ahead of its first drawing: nothing without a device
  // (nothing is drawn), nor once the device has taken the picture's pixels (a later reload, after
  // the budget freed them, decodes in its frame as before).
  void Prefetch(const std::string& path);
  bool Contains(const std::string& path) const { return entries_.count(path) != 0; }
  // Destroys the texture of one path (sprites that still name it draw nothing).
  void Unload(const std::string& path);
  void Clear();
  size_t Count() const { return entries_.size(); }
  RenderDevice* Device() const { return device_; }

 private:
  struct Entry {
    CachedTexture texture;
    // Set by the reload on the main thread when the device first takes the pixels.
    std::shared_ptr<bool> drawn = std::make_shared<bool>(false);
  };
  RenderDevice* device_;
  PicturePrefetcher* prefetch_;
  std::unordered_map<std::string, Entry> entries_;
};

}  // namespace engine
