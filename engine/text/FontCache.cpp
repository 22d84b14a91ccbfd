#include "engine/text/FontCache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <mutex>

#include "engine/core/Log.h"

namespace engine::text {

namespace {
// Coverage is a property of the face, so it is asked of one small instance; instances opened
// ahead are opened at this size too, until their first use sets theirs.
constexpr int kCoverageSize = 16;

// SDL_ttf opens and closes faces of one FreeType library, which allows one thread at a time.
std::mutex& FaceLifeLock() {
  static std::mutex lock;
  return lock;
}

// Opens an instance from a mapped file, set up as every instance of the cache is. Any thread.
TTF_Font* OpenFromMemory(const MappedFile& file, int index, int pixelSize, bool syntheticBold) {
  std::lock_guard<std::mutex> hold(FaceLifeLock());
  SDL_RWops* stream = SDL_RWFromConstMem(file.Data(), static_cast<int>(file.Size()));
  TTF_Font* font = stream ? TTF_OpenFontIndexRW(stream, 1, pixelSize, index) : nullptr;
  if (!font) return nullptr;
  // Light hinting with subpixel positions keeps advances proportional to the size, so a layout
  // measured at canvas size keeps its shape when drawn at the window's size.
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT_SUBPIXEL);
  TTF_SetFontDirection(font, TTF_DIRECTION_LTR);
  if (syntheticBold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  return font;
}

void Close(TTF_Font* font) {
  std::lock_guard<std::mutex> hold(FaceLifeLock());
  TTF_CloseFont(font);
}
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
  TakeOpenedAhead(face);
  // The instance at this size, else a spare one of the face, else its least recently used one.
  auto leastRecent = open_.end();
  auto spare = open_.end();
  size_t instances = 0;
  for (auto it = open_.begin(); it != open_.end(); ++it) {
    if (it->face != face) continue;
    if (it->spare) {
      spare = it;
      continue;
    }
    if (it->bold != syntheticBold) continue;
    if (it->size == pixelSize) {
      open_.splice(open_.begin(), open_, it);
      return it->font;
    }
    leastRecent = it;
    ++instances;
  }
  if (spare != open_.end() && (spare->size == pixelSize || TTF_SetFontSize(spare->font, pixelSize) == 0)) {
    if (syntheticBold) TTF_SetFontStyle(spare->font, TTF_STYLE_BOLD);
    spare->spare = false;
    spare->bold = syntheticBold;
    spare->size = pixelSize;
    open_.splice(open_.begin(), open_, spare);
    return spare->font;
  }
  if (instances >= kInstancesPerFace && TTF_SetFontSize(leastRecent->font, pixelSize) == 0) {
    ++resized_;
    leastRecent->size = pixelSize;
    open_.splice(open_.begin(), open_, leastRecent);
    return leastRecent->font;
  }
  return OpenInstance(face, pixelSize, syntheticBold);
}

const MappedFile* FontCache::FileOf(FaceId face) {
  if (failed_[static_cast<size_t>(face)]) return nullptr;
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
  return &mapped->second;
}

TTF_Font* FontCache::OpenInstance(FaceId face, int pixelSize, bool syntheticBold, bool spare) {
  if (failed_[static_cast<size_t>(face)]) return nullptr;
  if (!TTF_WasInit() && TTF_Init() != 0) {
    Log::Error("text: cannot start SDL_ttf: ", TTF_GetError());
    failed_[static_cast<size_t>(face)] = true;
    return nullptr;
  }
  const MappedFile* file = FileOf(face);
  if (!file) return nullptr;
  const FontFace& f = faces_[static_cast<size_t>(face)];
  TTF_Font* font = OpenFromMemory(*file, f.index, pixelSize, syntheticBold);
  if (!font) {
    Log::Error("text: cannot open the font ", f.file, " (face ", f.index, "): ", TTF_GetError());
    failed_[static_cast<size_t>(face)] = true;
    return nullptr;
  }
  open_.push_front(Open{face, syntheticBold, pixelSize, font, spare});
  while (open_.size() > capacity_) {
    Close(open_.back().font);
    open_.pop_back();
  }
  return font;
}

void FontCache::OpenAhead(const std::vector<FaceId>& faces, size_t instances) {
  TakeOpenedAhead(-1);
  if (!TTF_WasInit() && TTF_Init() != 0) return;  // an open then logs why
  instances = std::min(instances, kInstancesPerFace);
  struct Job {
    FaceId face;
    const MappedFile* file;
    int index;
  };
  std::vector<Job> jobs;
  for (FaceId face : faces) {
    if (face < 0 || static_cast<size_t>(face) >= faces_.size()) continue;
    if (std::find(aheadFaces_.begin(), aheadFaces_.end(), face) != aheadFaces_.end()) continue;
    const size_t open = static_cast<size_t>(std::count_if(open_.begin(), open_.end(), [face](const Open& o) { return o.face == face; }));
    const MappedFile* file = open < instances ? FileOf(face) : nullptr;
    if (!file) continue;
    for (size_t i = open; i < instances; ++i) jobs.push_back(Job{face, file, faces_[static_cast<size_t>(face)].index});
    aheadFaces_.push_back(face);
  }
  if (jobs.empty()) return;
  // The files stay mapped while the cache lives, and the worker only reads them.
  ahead_ = std::async(std::launch::async, [jobs = std::move(jobs)] {
    std::vector<Open> opened;
    for (const Job& job : jobs) {
      if (TTF_Font* font = OpenFromMemory(*job.file, job.index, kCoverageSize, false)) {
        opened.push_back(Open{job.face, false, kCoverageSize, font, true});
      }
    }
    return opened;
  });
}

void FontCache::TakeOpenedAhead(FaceId face) {
  if (!ahead_.valid()) return;
  const bool asked = face < 0 || std::find(aheadFaces_.begin(), aheadFaces_.end(), face) != aheadFaces_.end();
  if (!asked && ahead_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
  for (Open& open : ahead_.get()) open_.push_back(open);
  aheadFaces_.clear();
  while (open_.size() > capacity_) {
    Close(open_.back().font);
    open_.pop_back();
  }
}

bool FontCache::Provides(FaceId face, char32_t codePoint) {
  const uint64_t key = (uint64_t(uint32_t(face)) << 32) | codePoint;
  if (auto it = coverage_.find(key); it != coverage_.end()) return it->second;
  if (face < 0 || static_cast<size_t>(face) >= faces_.size()) return false;
  TakeOpenedAhead(face);
  // Any open instance of the face answers; when none is, a spare one is opened, which the
  // face's first size then takes.
  TTF_Font* font = nullptr;
  for (const Open& open : open_) {
    if (open.face == face) {
      font = open.font;
      break;
    }
  }
  if (!font) font = OpenInstance(face, kCoverageSize, false, true);
  const bool provided = font && TTF_GlyphIsProvided32(font, codePoint) != 0;
  coverage_.emplace(key, provided);
  return provided;
}

void FontCache::Clear() {
  TakeOpenedAhead(-1);
  for (auto& open : open_) Close(open.font);
  open_.clear();
}

}  // namespace engine::text
