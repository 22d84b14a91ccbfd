#pragma once
// Open SDL_ttf fonts, cached by (face, pixel size): opening a face of a CJK collection costs
// milliseconds, so each (file, face index, size) is opened once and kept, the least recently
// used one closed when more than `capacity` are open. Faces are interned as small ids so that
// runs and cache keys compare cheaply. Also answers which characters a face provides.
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
  explicit FontCache(size_t capacity = 64);
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  FaceId Intern(const FontFace& face);
  const FontFace& Face(FaceId id) const { return faces_[static_cast<size_t>(id)]; }

  // The open font of a face at a pixel size, emboldened by SDL_ttf when syntheticBold (a style of
  // its own instance: changing a font's style empties its glyph cache); null (and an error logged
  // once per face) when the file cannot be opened. The pointer stays valid until the next Get or Clear.
  TTF_Font* Get(FaceId face, int pixelSize, bool syntheticBold = false);

  // Whether the face has a glyph for the character (answers are remembered).
  bool Provides(FaceId face, char32_t codePoint);

  // Closes every font (faces stay interned).
  void Clear();
  size_t OpenCount() const { return open_.size(); }

 private:
  struct Key {
    FaceId face;
    int size;
    bool bold;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const {
      return std::hash<int64_t>()((int64_t(k.face) << 33) | (int64_t(k.bold) << 32) | uint32_t(k.size));
    }
  };
  struct Open {
    Key key;
    TTF_Font* font;
  };

  size_t capacity_;
  std::vector<FontFace> faces_;
  std::vector<bool> failed_;  // per face: opening failed (logged once)
  std::list<Open> open_;      // most recently used first
  std::unordered_map<Key, std::list<Open>::iterator, KeyHash> index_;
  std::unordered_map<uint64_t, bool> coverage_;
  // Font files by path, mapped while fonts of theirs may be open (declared last: closed last).
  std::unordered_map<std::string, MappedFile> files_;
};

}  // namespace engine::text
