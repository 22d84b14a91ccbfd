#include "engine/store/BackgroundWriter.h"

#include <algorithm>

#include "engine/store/AtomicFile.h"

namespace engine {

BackgroundWriter::BackgroundWriter(std::shared_ptr<FileSystem> files, std::string folder)
    : files_(std::move(files)), folder_(std::move(folder)), thread_([this] { Run(); }) {}

BackgroundWriter::~BackgroundWriter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void BackgroundWriter::Write(std::string name, std::string bytes) {
  {
    std::lock_guard lock(mutex_);
    // The newer bytes supersede a write of the same file that has not started.
    std::erase_if(queue_, [&name](const auto& job) { return job.first == name; });
    queue_.emplace_back(std::move(name), std::move(bytes));
  }
  wake_.notify_one();
}

void BackgroundWriter::Finish() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

std::vector<std::pair<std::string, Status>> BackgroundWriter::TakeFailures() {
  std::lock_guard lock(mutex_);
  return std::exchange(failures_, {});
}

void BackgroundWriter::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    // Stopping still writes what is queued: a handed-over write is never dropped.
    if (queue_.empty()) return;
    auto [name, bytes] = std::move(queue_.front());
    queue_.pop_front();
    busy_ = true;
    lock.unlock();
    Status status = ReplaceFileAtomically(*files_, folder_, name, bytes);
    lock.lock();
    busy_ = false;
    if (!status) failures_.emplace_back(std::move(name), std::move(status));
    if (queue_.empty()) idle_.notify_all();
  }
}

}  // namespace engine
