#pragma once
// Open SDL_ttf fonts of faces at pixel sizes. Opening a face of a CJK collection costs
// milliseconds and about 2 MB (SDL_ttf reads the face through a stream, so FreeType copies its
// tables and global subroutines for every instance), so a face has at most
// kInstancesPerFace open instances: a size none of them has takes a new one while there is room,
// else the least recently used instance of that face is set to the size (its glyph cache starts
// over). At most `capacity` instances are open in all, the least recently used one closed past
// that. Faces are interned as small ids so that runs and cache keys compare cheaply. Also
// answers which characters a face provides.
#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Result.h"
#include "engine/text/FontLocator.h"
#include "engine/text/MappedFile.h"

struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;

namespace engine::text {

using FaceId = int;

class FontCache {
 public:
  static constexpr size_t kInstancesPerFace = 3;
  explicit FontCache(size_t capacity = 64);
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  FaceId Intern(const FontFace& face);
  const FontFace& Face(FaceId id) const { return faces_[static_cast<size_t>(id)]; }

  // The open font of a face at a pixel size, emboldened by SDL_ttf when syntheticBold (a style of
  // its own instance: changing a font's style empties its glyph cache); null (and an error logged
  // once per face) when the file cannot be opened. The pointer stays valid, at that size, until
  // the next Get or Clear.
  TTF_Font* Get(FaceId face, int pixelSize, bool syntheticBold = false);

  // Whether the face has a glyph for the character (answers are remembered).
  bool Provides(FaceId face, char32_t codePoint);

  // Closes every font (faces stay interned).
  void Clear();
  size_t OpenCount() const { return open_.size(); }
  // Instances set to another size so far instead of opening one more.
  size_t ResizeCount() const { return resized_; }

 private:
  struct Open {
    FaceId face;
    bool bold;
    int size;
    TTF_Font* font;
  };
  TTF_Font* OpenInstance(FaceId face, int pixelSize, bool syntheticBold);

  size_t capacity_;
  std::vector<FontFace> faces_;
  std::vector<bool> failed_;  // per face: opening failed (logged once)
  std::list<Open> open_;      // most recently used first; a few, so looked through in order
  size_t resized_ = 0;
  std::unordered_map<uint64_t, bool> coverage_;
  // Font files by path, mapped while fonts of theirs may be open (declared last: closed last).
  std::unordered_map<std::string, MappedFile> files_;
};

}  // namespace engine::text
