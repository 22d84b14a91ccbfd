#pragma once
// Pictures decoded ahead of their first drawing, on one worker thread. The game hands over the
// file of a picture it will draw soon (the title's, a chat record's picture during the record's
// delay, the chapter's chat background while its tables load, a story scene's picture); the
// texture cache takes the decoded pixels at the picture's first drawing, waiting for a decoding
// that is under way, so what is drawn and when is the same as without the prefetch, only the
// frame no longer decodes. A picture still waiting in the queue when it is taken is decoded by
// the taker at once (sooner than waiting behind the others).
//
// Bounded: at most `held` pictures are queued, decoding or decoded and not taken; a prefetch
// past that drops the oldest (a picture the game never drew), so pixels nobody takes do not stay.
// A decoding error is kept and handed over when the picture is taken. Paths are compared in
// their lexically normal form. The worker starts with the first prefetch and is joined when the
// prefetcher goes (the process-wide one at exit), after the decoding under way ends.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>

#include "engine/core/Result.h"
#include "engine/resource/ImageFile.h"

namespace engine {

class PicturePrefetcher {
 public:
  // The decoding of one file (ImageFile::Load by default; tests pass their own).
  using Decoder = std::function<Result<ImagePixels>(const std::string& path)>;
  static constexpr size_t kDefaultHeld = 4;

  explicit PicturePrefetcher(size_t held = kDefaultHeld, Decoder decode = {});
  ~PicturePrefetcher();
  PicturePrefetcher(const PicturePrefetcher&) = delete;
  PicturePrefetcher& operator=(const PicturePrefetcher&) = delete;

  // Queues the decoding of the picture at path (nothing when it is prefetched already).
  void Prefetch(const std::string& path);
  // The prefetched picture of path: waited for while it decodes, decoded now while still queued;
  // none when path was not prefetched, or was dropped or taken already.
  std::optional<Result<ImagePixels>> Take(const std::string& path);
  // Drops the prefetch of path, if any (its texture went).
  void Forget(const std::string& path);

  struct Counts {
    size_t held = 0;      // queued, decoding or decoded, not taken
    size_t decodes = 0;   // decodings started so far
    size_t dropped = 0;   // prefetches dropped to stay within `held`
  };
  Counts GetCounts() const;

 private:
  struct Entry;
  void Work();
  Result<ImagePixels> Decode(const std::string& path) const;
  // Removes key's entry from the map and the order; a queued one leaves the queue too.
  void EraseLocked(const std::string& key);

  const size_t held_;
  const Decoder decode_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::unordered_map<std::string, std::shared_ptr<Entry>> entries_;
  std::deque<std::string> order_;               // the keys of entries_, oldest first
  std::deque<std::shared_ptr<Entry>> queue_;    // waiting for the worker, in prefetch order
  Counts counts_;
  bool stopping_ = false;
  std::thread worker_;
};

// The process-wide prefetcher (texture caches take from it unless given another).
PicturePrefetcher& SharedPicturePrefetcher();
// SharedPicturePrefetcher().Prefetch(path): the title's picture, before anything else exists.
void PrefetchPicture(const std::string& path);

}  // namespace engine
