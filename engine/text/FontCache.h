#pragma once
// Open SDL_ttf fonts of faces at pixel sizes. Opening a face of a CJK collection costs
// milliseconds and about 2 MB (SDL_ttf reads the face through a stream, so FreeType copies its
// tables and global subroutines for every instance), so a face has at most
// kInstancesPerFace open instances: a size none of them has takes a new one while there is room,
// else the least recently used instance of that face is set to the size (its glyph cache starts
// over). At most `capacity` instances are open in all, the least recently used one closed past
// that. Faces are interned as small ids so that runs and cache keys compare cheaply. Also
// answers which characters a face provides.
//
// Opening ahead: OpenAhead opens instances of faces on a thread of its own, so that a face's
// first text costs no opening inside a frame. Such an instance, like the one opened only to
// answer Provides, is spare: the first size asked of its face that no instance has takes it
// (TTF_SetFontSize, a fraction of an opening). FreeType lets faces of one library be made and
// destroyed from one thread at a time only, so every open and close here holds one lock; the
// other calls on a face (measuring, drawing) need none, as no face is used by both threads.
#include <cstdint>
#include <future>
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

  // Starts opening `instances` spare instances (at most kInstancesPerFace) of each face on a
  // worker thread, counting those the face has open already. The first use of one of these faces
  // waits for the worker and takes what it opened; a face that cannot be opened is logged then,
  // as before. One batch at a time: a call while one runs waits for it first.
  void OpenAhead(const std::vector<FaceId>& faces, size_t instances);
  // Whether instances opened ahead are still to be taken (the worker may still run).
  bool OpeningAhead() const { return ahead_.valid(); }

  // Closes every font (faces stay interned); waits for an opening ahead first.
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
    bool spare = false;  // opened at a size nobody asked for (ahead, or for coverage)
  };
  TTF_Font* OpenInstance(FaceId face, int pixelSize, bool syntheticBold, bool spare = false);
  // Takes the instances opened ahead, waiting for the worker, when it has finished or when it
  // was asked to open `face` (any face: -1).
  void TakeOpenedAhead(FaceId face);
  // The mapped file of a face, mapped at its first use; null (and the face failed) when it
  // cannot be read.
  const MappedFile* FileOf(FaceId face);

  size_t capacity_;
  std::vector<FontFace> faces_;
  std::vector<bool> failed_;  // per face: opening failed (logged once)
  std::list<Open> open_;      // most recently used first; a few, so looked through in order
  size_t resized_ = 0;
  std::unordered_map<uint64_t, bool> coverage_;
  // Font files by path, mapped while fonts of theirs may be open (declared before the worker's
  // future, so the worker has finished with them before they close).
  std::unordered_map<std::string, MappedFile> files_;
  // The worker opening instances ahead, and the faces it was asked for.
  std::future<std::vector<Open>> ahead_;
  std::vector<FaceId> aheadFaces_;
};

}  // namespace engine::text
