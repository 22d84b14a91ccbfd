#pragma once
// Resources: shipped assets loaded by resource path, cached, one object per path.
//
// A resource path is relative to ContentFolder() and has no extension: "UI/bubble_left",
// "Atlas/Images/bg_01", "Sounds/bgm_intro", "Fonts/NotoSansKR-Medium", "Video/clip_01",
// "AudioController/AudioController". What each kind of asset is read from:
//   Sprite      "<folder>/<name>": sprite <name> of the atlas in <folder> ("UI", "Atlas/<atlas>")
//   SpriteAtlas "<folder>": every PNG of the folder, with its borders.json
//   FontAsset   .ttf, .otf, .ttc         AudioClip .ogg, .wav, .flac, .mp3
//   VideoClip   .webm, .mp4, .mkv        TextAsset .bytes, .json, .txt (or the path as given)
// A second Load of the same path answers the same object. A path that cannot be loaded is logged
// once, with the reason, and answers null from then on (callers skip what they cannot show).
// Paths that leave the content folder (absolute, or with a ".." part) are refused.
//
// One Resources is current at a time, like the Engine: the app makes it right after the engine
// with the engine's renderer (null headless: sprites then have sizes but no textures) and
// destroys it before the engine, because it owns the textures it made. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Result.h"
#include "engine/resource/Assets.h"
#include "engine/resource/Sprite.h"
#include "engine/resource/SpriteAtlas.h"
#include "engine/resource/TextureCache.h"

namespace engine {

class Resources {
 public:
  explicit Resources(RenderDevice* renderer);
  ~Resources();
  Resources(const Resources&) = delete;
  Resources& operator=(const Resources&) = delete;

  // The Resources made last and not yet destroyed; null when there is none.
  static Resources* Current();

  // Load<Sprite>, Load<SpriteAtlas>, Load<FontAsset>, Load<AudioClip>, Load<VideoClip>,
  // Load<TextAsset> on the current Resources; null (and one logged error) when there is none.
  template <typename T>
  static std::shared_ptr<const T> Load(const std::string& resourcePath);

  // Loads in the next frame, on the main thread, and hands the asset (or null) to onLoad there;
  // the way the game waits for an asset it shows later. Needs a running engine; a Resources
  // destroyed first cancels the call.
  template <typename T>
  static void LoadAsync(const std::string& resourcePath, std::function<void(std::shared_ptr<const T>)> onLoad) {
    auto load = [resourcePath, onLoad = std::move(onLoad)] {
      auto asset = Load<T>(resourcePath);
      if (onLoad) onLoad(std::move(asset));
    };
    Defer(std::move(load));
  }

  SpritePtr LoadSprite(const std::string& resourcePath);
  std::shared_ptr<const SpriteAtlas> LoadAtlas(const std::string& folderPath);
  std::shared_ptr<const FontAsset> LoadFont(const std::string& resourcePath);
  std::shared_ptr<const AudioClip> LoadAudioClip(const std::string& resourcePath);
  std::shared_ptr<const VideoClip> LoadVideoClip(const std::string& resourcePath);
  std::shared_ptr<const TextAsset> LoadText(const std::string& resourcePath);

  // The file a resource path names: the path itself when it is a file, else the first
  // extension of the list that exists.
  static Result<std::string> ResolveFile(const std::string& resourcePath, const std::vector<std::string>& extensions);
  // Refuses empty paths, absolute paths and paths with a ".." part.
  static Status CheckResourcePath(const std::string& resourcePath);

  // Drops every cached asset that nobody else holds (sprites, atlases and their textures
  // included); what is still held stays cached.
  void UnloadUnused();
  // Drops everything, including the textures (sprites still held then draw nothing).
  void Clear();
  size_t CachedCount() const;
  TextureCache& Textures() { return textures_; }
  RenderDevice* Renderer() const { return textures_.Device(); }

 private:
  template <typename T, typename LoadFn>
  std::shared_ptr<const T> Cached(std::unordered_map<std::string, std::shared_ptr<const T>>& cache,
                                  const std::string& kind, const std::string& resourcePath, LoadFn load);
  bool ReportMissOnce(const std::string& key, const std::string& reason);
  static void Defer(std::function<void()> fn);

  TextureCache textures_;
  std::unordered_map<std::string, std::shared_ptr<const SpriteAtlas>> atlases_;
  std::unordered_map<std::string, std::shared_ptr<const FontAsset>> fonts_;
  std::unordered_map<std::string, std::shared_ptr<const AudioClip>> audio_;
  std::unordered_map<std::string, std::shared_ptr<const VideoClip>> video_;
  std::unordered_map<std::string, std::shared_ptr<const TextAsset>> texts_;
  std::unordered_set<std::string> misses_;
  Resources* previous_ = nullptr;
};

template <> std::shared_ptr<const Sprite> Resources::Load<Sprite>(const std::string& resourcePath);
template <> std::shared_ptr<const SpriteAtlas> Resources::Load<SpriteAtlas>(const std::string& resourcePath);
template <> std::shared_ptr<const FontAsset> Resources::Load<FontAsset>(const std::string& resourcePath);
template <> std::shared_ptr<const AudioClip> Resources::Load<AudioClip>(const std::string& resourcePath);
template <> std::shared_ptr<const VideoClip> Resources::Load<VideoClip>(const std::string& resourcePath);
template <> std::shared_ptr<const TextAsset> Resources::Load<TextAsset>(const std::string& resourcePath);

}  // namespace engine
