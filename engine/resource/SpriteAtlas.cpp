/*
 * Turns a folder of PNG files into named sprites, in two stages. Load fills entries_ with each
 * picture's path and size, then lays the optional borders over them; no sprite exists at that
 * point. GetSprite and LoadAllTextures both go through MakeSprite and store the result in the
 * entry, so repeated requests share one object. Those methods are const yet write that stored
 * pointer, so a const atlas still changes as it is used.
 */
#include "engine/resource/SpriteAtlas.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/FileRead.h"
#include "engine/core/Log.h"
#include "engine/resource/ImageFile.h"
#include "engine/resource/TextureCache.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
constexpr const char* kBordersFile = "borders.json";
}  // namespace

// All or nothing: the first malformed entry fails the whole text, so a caller never receives a
// partly filled map. An empty object is valid and gives an empty map.
Result<std::map<std::string, SpriteBorder>> SpriteAtlas::ParseBorders(const std::string& text,
                                                                      const std::string& sourceName) {
  nlohmann::json root;
  try {
    root = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    return Error{sourceName + ": not valid JSON at byte " + std::to_string(e.byte) + ": " + e.what()};
  }
  if (!root.is_object()) return Error{sourceName + ": expected an object of sprite names"};
  std::map<std::string, SpriteBorder> borders;
  for (const auto& [name, value] : root.items()) {
    // The indexing and get<float> calls below rely on this check, which also refuses lists of the
    // wrong length: [12, 8, 12] has three items and is an error.
    const bool fourNumbers = value.is_array() && value.size() == 4 &&
                             std::all_of(value.begin(), value.end(), [](const auto& v) { return v.is_number(); });
    if (!fourNumbers) {
      return Error{sourceName + ": sprite \"" + name + "\": expected [left, top, right, bottom] in pixels"};
    }
    SpriteBorder border{value[0].get<float>(), value[1].get<float>(), value[2].get<float>(), value[3].get<float>()};
    if (border.left < 0 || border.top < 0 || border.right < 0 || border.bottom < 0) {
      return Error{sourceName + ": sprite \"" + name + "\": borders cannot be negative"};
    }
    borders.emplace(name, border);
  }
  return borders;
}

Result<std::shared_ptr<SpriteAtlas>> SpriteAtlas::Load(const std::string& folder, TextureCache* textures) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return Error{folder + ": no such atlas folder"};

  auto atlas = std::shared_ptr<SpriteAtlas>(new SpriteAtlas());
  atlas->folder_ = folder;
  atlas->name_ = fs::path(folder).lexically_normal().filename().string();
  // A trailing slash survives normalization and leaves filename() empty: for "Atlas/Images/" the
  // parent path is "Atlas/Images", whose last part gives "Images".
  if (atlas->name_.empty()) atlas->name_ = fs::path(folder).lexically_normal().parent_path().filename().string();
  atlas->textures_ = textures;

  for (const auto& item : fs::directory_iterator(folder, ec)) {
    // The comparison is case-sensitive, so "bg_01.PNG" is passed over.
    if (!item.is_regular_file() || item.path().extension() != ".png") continue;
    auto size = ImageFile::ReadSize(item.path().string());
    // One picture with an unreadable header fails the whole atlas, so every entry has a size read
    // from its file.
    if (!size) return Error{size.ErrorMessage()};
    Entry entry;
    entry.file = item.path().string();
    entry.width = size.Value().width;
    entry.height = size.Value().height;
    atlas->entries_.emplace(item.path().stem().string(), std::move(entry));
  }
  // If the folder cannot be opened, the iterator starts at its end and the loop above does
  // nothing; without this check that would look like an empty atlas.
  if (ec) return Error{folder + ": cannot list the atlas folder: " + ec.message()};

  const fs::path bordersPath = fs::path(folder) / kBordersFile;
  if (fs::exists(bordersPath, ec)) {
    auto text = ReadWholeFile(bordersPath.string());
    if (!text) return Error{text.ErrorMessage()};
    auto borders = ParseBorders(text.Value(), bordersPath.string());
    if (!borders) return Error{borders.ErrorMessage()};
    for (const auto& [name, border] : borders.Value()) {
      auto it = atlas->entries_.find(name);
      if (it == atlas->entries_.end()) {
        Log::Warning(bordersPath.string(), ": borders for \"", name, "\", which the atlas does not hold");
        continue;
      }
      it->second.border = border;
    }
  }
  return atlas;
}

// Never returns null: size, source and borders come from the entry, so layout works even when the
// texture fails. A null status means a failure is only logged.
SpritePtr SpriteAtlas::MakeSprite(const std::string& name, const Entry& entry, Status* status) const {
  auto sprite = std::make_shared<Sprite>();
  sprite->name = name;
  sprite->width = static_cast<float>(entry.width);
  sprite->height = static_cast<float>(entry.height);
  sprite->source = RectF{0, 0, sprite->width, sprite->height};
  sprite->border = entry.border;
  if (textures_ && textures_->Device()) {
    auto texture = textures_->Acquire(entry.file);
    if (texture) {
      sprite->texture = texture.Value().texture;
    } else {
      Log::Error("atlas ", name_, ": ", texture.ErrorMessage());
      // Only the first error is kept, because LoadAllTextures passes the same status for every
      // entry.
      if (status && status->Ok()) *status = Error{texture.ErrorMessage()};
    }
  }
  return sprite;
}

SpritePtr SpriteAtlas::GetSprite(const std::string& name) const {
  auto it = entries_.find(name);
  if (it == entries_.end()) return nullptr;
  // The sprite is stored even if its texture failed, so later calls return it with kNoTexture and
  // do not try again.
  if (!it->second.sprite) it->second.sprite = MakeSprite(name, it->second, nullptr);
  return it->second.sprite;
}

void SpriteAtlas::PrefetchPicture(const std::string& name) const {
  auto it = entries_.find(name);
  if (it != entries_.end() && textures_) textures_->Prefetch(it->second.file);
}

std::vector<std::string> SpriteAtlas::SpriteNames() const {
  std::vector<std::string> names;
  names.reserve(entries_.size());
  for (const auto& [name, entry] : entries_) names.push_back(name);
  return names;
}

Status SpriteAtlas::LoadAllTextures() const {
  Status first;
  for (const auto& [name, entry] : entries_) {
    // Entries that already have a sprite are skipped, so the returned status covers only the
    // sprites made by this call.
    if (!entry.sprite) entry.sprite = MakeSprite(name, entry, &first);
  }
  return first;
}

bool SpriteAtlas::SpritesInUse() const {
  // The entry itself holds one reference, so a count of 1 means nobody else has the sprite; one
  // outside holder makes it 2.
  return std::any_of(entries_.begin(), entries_.end(),
                     [](const auto& item) { return item.second.sprite && item.second.sprite.use_count() > 1; });
}

std::vector<std::string> SpriteAtlas::Files() const {
  std::vector<std::string> files;
  files.reserve(entries_.size());
  for (const auto& [name, entry] : entries_) files.push_back(entry.file);
  return files;
}

}  // namespace engine
