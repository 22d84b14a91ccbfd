/*
 * Finds shipped files by extensionless path, loads them and keeps one shared object per full path
 * and kind. The static Load calls go through the current Resources to the member loader for the
 * type, and those loaders run through Cached, which answers from the cache, then from the
 * remembered misses, and only then loads. Sprites have no cache of their own: they are looked up
 * in their folder's atlas. A failure is logged once and stays a null answer until the misses are
 * cleared by UnloadUnused or Clear.
 */
#include "engine/resource/Resources.h"

#include <filesystem>
#include <iterator>

#include "engine/core/FileRead.h"
#include "engine/core/Log.h"
#include "engine/frame/Engine.h"
#include "engine/resource/ContentFolder.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
Resources*& CurrentSlot() {
  static Resources* current = nullptr;
  return current;
}

const std::vector<std::string> kFontExtensions = {".ttf", ".otf", ".ttc"};
const std::vector<std::string> kAudioExtensions = {".ogg", ".wav", ".flac", ".mp3"};
const std::vector<std::string> kVideoExtensions = {".webm", ".mp4", ".mkv"};
const std::vector<std::string> kTextExtensions = {".bytes", ".json", ".txt"};

// The flag below is a static of a template, so the missing Resources is reported once for each
// asset type, not once overall.
template <typename T>
std::shared_ptr<const T> LoadOnCurrent(const std::string& resourcePath,
                                       std::shared_ptr<const T> (Resources::*load)(const std::string&)) {
  Resources* resources = Resources::Current();
  if (!resources) {
    static bool reported = false;
    if (!reported) Log::Error("Resources::Load(\"", resourcePath, "\"): no Resources exists; make one after the engine");
    reported = true;
    return nullptr;
  }
  return (resources->*load)(resourcePath);
}
}  // namespace

// previous_ takes the old current before this one replaces it, so instances nest. Destroy them in
// the reverse order of making, as a newer one keeps a plain pointer to the older.
Resources::Resources(RenderDevice* renderer) : textures_(renderer), previous_(CurrentSlot()) { CurrentSlot() = this; }

Resources::~Resources() {
  // Deferred loads are owned by this object and must be cancelled before it goes. Without a
  // running engine there is nothing to ask.
  if (Engine::Current()) engine::CancelInvoke(this);
  Clear();
  if (CurrentSlot() == this) CurrentSlot() = previous_;
}

Resources* Resources::Current() { return CurrentSlot(); }

// With no engine, fn runs before this returns, so a LoadAsync caller may get its callback inside
// its own call.
void Resources::Defer(std::function<void()> fn) {
  if (!Engine::Current()) {
    Log::Error("Resources::LoadAsync: no engine runs; loading at once");
    fn();
    return;
  }
  // Owned by the current Resources, so destroying it cancels what has not run yet.
  engine::Invoke(CurrentSlot(), std::move(fn), 0);
}

Status Resources::CheckResourcePath(const std::string& resourcePath) {
  if (resourcePath.empty()) return Error{"empty resource path"};
  const fs::path path(resourcePath);
  if (path.is_absolute() || resourcePath.front() == '/' || resourcePath.front() == '\\') {
    return Error{"resource path \"" + resourcePath + "\" must be relative to the content folder"};
  }
  // Whole parts are compared, so "UI/../x" is refused while a name such as "..x" passes.
  for (const auto& part : path) {
    if (part == "..") return Error{"resource path \"" + resourcePath + "\" leaves the content folder"};
  }
  return {};
}

// The path as given wins over any extension, then the list's order decides: with both
// bgm_intro.ogg and bgm_intro.wav present, the .ogg is taken. The error_code overload does not
// throw; a path that cannot be examined counts as no file.
Result<std::string> Resources::ResolveFile(const std::string& resourcePath, const std::vector<std::string>& extensions) {
  if (auto ok = CheckResourcePath(resourcePath); !ok) return Error{ok.ErrorMessage()};
  const std::string base = ContentPath(resourcePath);
  std::error_code ec;
  if (fs::is_regular_file(base, ec)) return base;
  for (const auto& extension : extensions) {
    std::string candidate = base + extension;
    if (fs::is_regular_file(candidate, ec)) return candidate;
  }
  std::string tried;
  for (const auto& extension : extensions) tried += (tried.empty() ? "" : ", ") + extension;
  return Error{"no file for resource \"" + resourcePath + "\" in " + ContentFolder() + " (tried " +
               (tried.empty() ? std::string("the path as given") : tried) + ")"};
}

bool Resources::ReportMissOnce(const std::string& key, const std::string& reason) {
  // insert reports false for a key already present, which is what keeps a repeated miss out of the
  // log.
  if (!misses_.insert(key).second) return false;
  Log::Error(reason);
  return true;
}

// Shared path of the loaders that keep a cache. load runs only when neither the cache nor the
// misses know the path, and it must check the path itself, since nothing here does. A file that
// appears after a miss is not noticed until the misses are cleared.
template <typename T, typename LoadFn>
std::shared_ptr<const T> Resources::Cached(std::unordered_map<std::string, std::shared_ptr<const T>>& cache,
                                           const std::string& kind, const std::string& resourcePath, LoadFn load) {
  // Keyed by the full path, so a change of content folder never answers a stale asset.
  const std::string key = ContentPath(resourcePath);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  // The kind is part of the key, so a path that failed as a font can still be tried as an audio
  // clip.
  const std::string missKey = kind + ":" + key;
  if (misses_.count(missKey)) return nullptr;
  Result<std::shared_ptr<const T>> loaded = load();
  if (!loaded) {
    ReportMissOnce(missKey, "cannot load " + kind + " \"" + resourcePath + "\": " + loaded.ErrorMessage());
    return nullptr;
  }
  cache.emplace(key, loaded.Value());
  return loaded.Value();
}

std::shared_ptr<const SpriteAtlas> Resources::LoadAtlas(const std::string& folderPath) {
  return Cached<SpriteAtlas>(atlases_, "atlas", folderPath, [&]() -> Result<std::shared_ptr<const SpriteAtlas>> {
    if (auto ok = CheckResourcePath(folderPath); !ok) return Error{ok.ErrorMessage()};
    // The atlas is given this object's texture cache, which is why UnloadUnused must also unload
    // the atlas's files from it.
    auto atlas = SpriteAtlas::Load(ContentPath(folderPath), &textures_);
    if (!atlas) return Error{atlas.ErrorMessage()};
    return std::shared_ptr<const SpriteAtlas>(std::move(atlas).Value());
  });
}

SpritePtr Resources::LoadSprite(const std::string& resourcePath) {
  // Splits at the last slash: "Atlas/Images/bg_01" becomes the folder "Atlas/Images" and the
  // sprite "bg_01". A path with no slash, with its only slash in front, or with nothing after the
  // last slash is refused.
  const size_t slash = resourcePath.rfind('/');
  if (slash == std::string::npos || slash == 0 || slash + 1 == resourcePath.size()) {
    ReportMissOnce("sprite:" + resourcePath,
                   "cannot load sprite \"" + resourcePath + "\": expected \"<folder>/<sprite name>\"");
    return nullptr;
  }
  auto atlas = LoadAtlas(resourcePath.substr(0, slash));
  // LoadAtlas has already logged the reason, so nothing is added here.
  if (!atlas) return nullptr;
  const std::string name = resourcePath.substr(slash + 1);
  SpritePtr sprite = atlas->GetSprite(name);
  // The atlas stays cached, so a missing name is looked up again on each call but logged once.
  if (!sprite) {
    ReportMissOnce("sprite:" + ContentPath(resourcePath),
                   "cannot load sprite \"" + resourcePath + "\": atlas " + atlas->Name() + " has no sprite " + name);
  }
  return sprite;
}

namespace {
// Records where the file is without opening it, so a damaged font, sound or video still loads here
// and can fail only where it is used.
template <typename Asset>
Result<std::shared_ptr<const Asset>> FileAsset(const std::string& resourcePath, const std::vector<std::string>& exts) {
  auto file = Resources::ResolveFile(resourcePath, exts);
  if (!file) return Error{file.ErrorMessage()};
  auto asset = std::make_shared<Asset>();
  asset->resourcePath = resourcePath;
  asset->file = file.Value();
  return std::shared_ptr<const Asset>(std::move(asset));
}
}  // namespace

std::shared_ptr<const FontAsset> Resources::LoadFont(const std::string& resourcePath) {
  return Cached<FontAsset>(fonts_, "font", resourcePath,
                           [&] { return FileAsset<FontAsset>(resourcePath, kFontExtensions); });
}

std::shared_ptr<const AudioClip> Resources::LoadAudioClip(const std::string& resourcePath) {
  return Cached<AudioClip>(audio_, "audio clip", resourcePath,
                           [&] { return FileAsset<AudioClip>(resourcePath, kAudioExtensions); });
}

std::shared_ptr<const VideoClip> Resources::LoadVideoClip(const std::string& resourcePath) {
  return Cached<VideoClip>(video_, "video clip", resourcePath,
                           [&] { return FileAsset<VideoClip>(resourcePath, kVideoExtensions); });
}

std::shared_ptr<const TextAsset> Resources::LoadText(const std::string& resourcePath) {
  return Cached<TextAsset>(texts_, "data file", resourcePath, [&]() -> Result<std::shared_ptr<const TextAsset>> {
    auto file = ResolveFile(resourcePath, kTextExtensions);
    if (!file) return Error{file.ErrorMessage()};
    // Unlike fonts and clips, a data file is read whole here, so a read error becomes a remembered
    // miss.
    auto text = ReadWholeFile(file.Value());
    if (!text) return Error{text.ErrorMessage()};
    auto asset = std::make_shared<TextAsset>();
    asset->resourcePath = resourcePath;
    asset->file = file.Value();
    asset->bytes.assign(text.Value().begin(), text.Value().end());
    return std::shared_ptr<const TextAsset>(std::move(asset));
  });
}

namespace {
// A use count of 1 means the cache holds the last reference. The count can be trusted because this
// runs on the main thread alone; a holder on another thread could change it between test and
// erase.
template <typename Map>
void DropUnused(Map& cache) {
  for (auto it = cache.begin(); it != cache.end();) {
    it = it->second.use_count() == 1 ? cache.erase(it) : std::next(it);
  }
}
}  // namespace

void Resources::UnloadUnused() {
  for (auto it = atlases_.begin(); it != atlases_.end();) {
    // A caller may hold a sprite without holding its atlas, so the atlas's own use count is not
    // enough.
    if (it->second.use_count() == 1 && !it->second->SpritesInUse()) {
      // The file list belongs to the atlas, so the textures are unloaded before the atlas is
      // erased.
      for (const auto& file : it->second->Files()) textures_.Unload(file);
      it = atlases_.erase(it);
    } else {
      ++it;
    }
  }
  DropUnused(fonts_);
  DropUnused(audio_);
  DropUnused(video_);
  DropUnused(texts_);
  // Forgetting the misses lets failed paths be tried again, and logged again if they still fail.
  misses_.clear();
}

// Assets still held elsewhere survive through their shared pointers, but a later load of the same
// path makes a new object.
void Resources::Clear() {
  atlases_.clear();
  fonts_.clear();
  audio_.clear();
  video_.clear();
  texts_.clear();
  misses_.clear();
  textures_.Clear();
}

// Counts cached objects, not sprites or textures: an atlas adds 1 however many sprites it has.
size_t Resources::CachedCount() const {
  return atlases_.size() + fonts_.size() + audio_.size() + video_.size() + texts_.size();
}

// Each specialization ties a type to its member loader. Load has no general definition, so a new
// asset type needs one here and its declaration in the header.
template <>
std::shared_ptr<const Sprite> Resources::Load<Sprite>(const std::string& resourcePath) {
  return LoadOnCurrent<Sprite>(resourcePath, &Resources::LoadSprite);
}
template <>
std::shared_ptr<const SpriteAtlas> Resources::Load<SpriteAtlas>(const std::string& resourcePath) {
  return LoadOnCurrent<SpriteAtlas>(resourcePath, &Resources::LoadAtlas);
}
template <>
std::shared_ptr<const FontAsset> Resources::Load<FontAsset>(const std::string& resourcePath) {
  return LoadOnCurrent<FontAsset>(resourcePath, &Resources::LoadFont);
}
template <>
std::shared_ptr<const AudioClip> Resources::Load<AudioClip>(const std::string& resourcePath) {
  return LoadOnCurrent<AudioClip>(resourcePath, &Resources::LoadAudioClip);
}
template <>
std::shared_ptr<const VideoClip> Resources::Load<VideoClip>(const std::string& resourcePath) {
  return LoadOnCurrent<VideoClip>(resourcePath, &Resources::LoadVideoClip);
}
template <>
std::shared_ptr<const TextAsset> Resources::Load<TextAsset>(const std::string& resourcePath) {
  return LoadOnCurrent<TextAsset>(resourcePath, &Resources::LoadText);
}

}  // namespace engine
