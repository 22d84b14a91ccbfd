#include "engine/text/FontCache.h"

#include <SDL_ttf.h>

#include "engine/core/Log.h"

namespace engine::text {

namespace {
// Coverage is a property of the face, so it is asked of one small instance.
constexpr int kCoverageSize = 16;
}  // namespace

FontCache::FontCache(size_t capacity) : capacity_(capacity < 2 ? 2 : capacity) {}

FontCache::~FontCache() { Clear(); }

FaceId FontCache::Intern(const FontFace& face) {
  for (size_t i = 0; i < faces_.size(); ++i) {
    if (faces_[i] == face) return static_cast<FaceId>(i);
  }
  faces_.push_back(face);
  failed_.push_back(false);
  return static_cast<FaceId>(faces_.size() - 1);
}

TTF_Font* FontCache::Get(FaceId face, int pixelSize, bool syntheticBold) {
  if (face < 0 || static_cast<size_t>(face) >= faces_.size()) return nullptr;
  if (pixelSize < 1) pixelSize = 1;
  // The instance at this size, else the face's least recently used one.
  auto leastRecent = open_.end();
  size_t instances = 0;
  for (auto it = open_.begin(); it != open_.end(); ++it) {
    if (it->face != face || it->bold != syntheticBold) continue;
    if (it->size == pixelSize) {
      open_.splice(open_.begin(), open_, it);
      return it->font;
    }
    leastRecent = it;
    ++instances;
  }
  if (instances >= kInstancesPerFace && TTF_SetFontSize(leastRecent->font, pixelSize) == 0) {
    ++resized_;
    leastRecent->size = pixelSize;
    open_.splice(open_.begin(), open_, leastRecent);
    return leastRecent->font;
  }
  return OpenInstance(face, pixelSize, syntheticBold);
}

TTF_Font* FontCache::OpenInstance(FaceId face, int pixelSize, bool syntheticBold) {
  if (failed_[static_cast<size_t>(face)]) return nullptr;
  if (!TTF_WasInit() && TTF_Init() != 0) {
    Log::Error("text: cannot start SDL_ttf: ", TTF_GetError());
    failed_[static_cast<size_t>(face)] = true;
    return nullptr;
  }
  const FontFace& f = faces_[static_cast<size_t>(face)];
  auto mapped = files_.find(f.file);
  if (mapped == files_.end()) {
    auto file = MappedFile::Open(f.file);
    if (!file) {
      Log::Error("text: cannot open the font ", f.file, ": ", file.ErrorMessage());
      failed_[static_cast<size_t>(face)] = true;
      return nullptr;
    }
    mapped = files_.emplace(f.file, std::move(file).Value()).first;
  }
  SDL_RWops* stream = SDL_RWFromConstMem(mapped->second.Data(), static_cast<int>(mapped->second.Size()));
  TTF_Font* font = stream ? TTF_OpenFontIndexRW(stream, 1, pixelSize, f.index) : nullptr;
  if (!font) {
    Log::Error("text: cannot open the font ", f.file, " (face ", f.index, "): ", TTF_GetError());
    failed_[static_cast<size_t>(face)] = true;
    return nullptr;
  }
  // Light hinting with subpixel positions keeps advances proportional to the size, so a layout
  // measured at canvas size keeps its shape when drawn at the window's size.
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT_SUBPIXEL);
  TTF_SetFontDirection(font, TTF_DIRECTION_LTR);
  if (syntheticBold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  open_.push_front(Open{face, syntheticBold, pixelSize, font});
  while (open_.size() > capacity_) {
    TTF_CloseFont(open_.back().font);
    open_.pop_back();
  }
  return font;
}

bool FontCache::Provides(FaceId face, char32_t codePoint) {
  const uint64_t key = (uint64_t(uint32_t(face)) << 32) | codePoint;
  if (auto it = coverage_.find(key); it != coverage_.end()) return it->second;
  // Any open instance of the face answers; one is opened only when none is.
  TTF_Font* font = nullptr;
  for (const Open& open : open_) {
    if (open.face == face) {
      font = open.font;
      break;
    }
  }
  if (!font) font = Get(face, kCoverageSize);
  const bool provided = font && TTF_GlyphIsProvided32(font, codePoint) != 0;
  coverage_.emplace(key, provided);
  return provided;
}

void FontCache::Clear() {
  for (auto& open : open_) TTF_CloseFont(open.font);
  open_.clear();
}

}  // namespace engine::text
