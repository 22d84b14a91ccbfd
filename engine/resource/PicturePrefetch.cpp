#include "engine/resource/PicturePrefetch.h"

#include <SDL.h>

#include <filesystem>
#include <future>
#include <mutex>
#include <unordered_map>

namespace engine {
namespace {

struct Prefetches {
  std::mutex mutex;
  // std::async's futures join their threads when destroyed, so a decode never outlives exit.
  std::unordered_map<std::string, std::future<Result<ImagePixels>>> pending;
};

Prefetches& All() {
  static Prefetches prefetches;
  return prefetches;
}

std::string Key(const std::string& path) { return std::filesystem::path(path).lexically_normal().string(); }

}  // namespace

void PrefetchPicture(const std::string& path) {
  Prefetches& all = All();
  std::lock_guard lock(all.mutex);
  std::string key = Key(path);
  if (all.pending.contains(key)) return;
  ImageFile::StartDecoders();  // here, before the decoding thread and the caller's own loads
  all.pending.emplace(std::move(key), std::async(std::launch::async, [path] {
                          Result<ImagePixels> pixels = ImageFile::Load(path);
                          SDL_TLSCleanup();  // SDL's per-thread error text; SDL frees it only on threads it made
                          return pixels;
                        }));
}

std::optional<Result<ImagePixels>> TakePrefetchedPicture(const std::string& path) {
  std::future<Result<ImagePixels>> decoding;
  {
    Prefetches& all = All();
    std::lock_guard lock(all.mutex);
    if (all.pending.empty()) return std::nullopt;
    auto it = all.pending.find(Key(path));
    if (it == all.pending.end()) return std::nullopt;
    decoding = std::move(it->second);
    all.pending.erase(it);
  }
  return decoding.get();
}

}  // namespace engine
