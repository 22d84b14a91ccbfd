#include "engine/resource/PicturePrefetch.h"

#include <SDL.h>

#include <algorithm>
#include <exception>
#include <filesystem>

namespace engine {
namespace {

std::string Key(const std::string& path) { return std::filesystem::path(path).lexically_normal().string(); }

}  // namespace

struct PicturePrefetcher::Entry {
  enum class State { Queued, Decoding, Done };
  std::string path;  // as given, for the decoder and its errors
  State state = State::Queued;
  std::optional<Result<ImagePixels>> result;
};

PicturePrefetcher::PicturePrefetcher(size_t held, Decoder decode)
    : held_(std::max<size_t>(held, 1)), decode_(decode ? std::move(decode) : Decoder(&ImageFile::Load)) {}

PicturePrefetcher::~PicturePrefetcher() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    queue_.clear();
  }
  changed_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void PicturePrefetcher::Prefetch(const std::string& path) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    std::string key = Key(path);
    if (entries_.contains(key)) return;
    while (entries_.size() >= held_) {
      EraseLocked(order_.front());
      ++counts_.dropped;
    }
    auto entry = std::make_shared<Entry>();
    entry->path = path;
    queue_.push_back(entry);
    order_.push_back(key);
    entries_.emplace(std::move(key), std::move(entry));
    if (!worker_.joinable()) {
      // SDL_image readies its decoders on first use without a lock: here, before the worker
      // and the caller's own loads decode at once.
      ImageFile::StartDecoders();
      worker_ = std::thread([this] { Work(); });
    }
  }
  changed_.notify_all();
}

std::optional<Result<ImagePixels>> PicturePrefetcher::Take(const std::string& path) {
  std::unique_lock lock(mutex_);
  if (entries_.empty()) return std::nullopt;
  const std::string key = Key(path);
  auto it = entries_.find(key);
  if (it == entries_.end()) return std::nullopt;
  std::shared_ptr<Entry> entry = it->second;
  EraseLocked(key);
  if (entry->state == Entry::State::Queued) {
    ++counts_.decodes;
    lock.unlock();
    return Decode(entry->path);
  }
  changed_.wait(lock, [&] { return entry->state == Entry::State::Done; });
  return std::move(entry->result);
}

void PicturePrefetcher::Forget(const std::string& path) {
  std::lock_guard lock(mutex_);
  EraseLocked(Key(path));
}

PicturePrefetcher::Counts PicturePrefetcher::GetCounts() const {
  std::lock_guard lock(mutex_);
  Counts counts = counts_;
  counts.held = entries_.size();
  return counts;
}

void PicturePrefetcher::EraseLocked(const std::string& key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return;
  if (it->second->state == Entry::State::Queued) std::erase(queue_, it->second);
  // A decoding under way ends on the worker, which then drops the pixels nobody holds.
  entries_.erase(it);
  std::erase(order_, key);
}

Result<ImagePixels> PicturePrefetcher::Decode(const std::string& path) const {
  // A decoder that throws (out of memory) must still end the entry, or its Take would wait on.
  try {
    return decode_(path);
  } catch (const std::exception& error) {
    return Error{path + ": cannot decode the picture: " + error.what()};
  }
}

void PicturePrefetcher::Work() {
  std::unique_lock lock(mutex_);
  while (true) {
    changed_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_) break;
    std::shared_ptr<Entry> entry = std::move(queue_.front());
    queue_.pop_front();
    entry->state = Entry::State::Decoding;
    ++counts_.decodes;
    lock.unlock();
    Result<ImagePixels> pixels = Decode(entry->path);
    lock.lock();
    entry->result.emplace(std::move(pixels));
    entry->state = Entry::State::Done;
    lock.unlock();
    changed_.notify_all();
    entry.reset();  // outside the lock: an entry dropped meanwhile frees its pixels here
    lock.lock();
  }
  lock.unlock();
  SDL_TLSCleanup();  // SDL's per-thread error text; SDL frees it only on threads it made
}

PicturePrefetcher& SharedPicturePrefetcher() {
  static PicturePrefetcher prefetcher;
  return prefetcher;
}

void PrefetchPicture(const std::string& path) { SharedPicturePrefetcher().Prefetch(path); }

}  // namespace engine
