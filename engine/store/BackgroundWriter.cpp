#include "engine/store/BackgroundWriter.h"

#include "engine/store/AtomicFile.h"

namespace engine {

BackgroundWriter::BackgroundWriter(std::shared_ptr<FileSystem> files, std::string folder)
    : files_(std::move(files)), folder_(std::move(folder)), thread_([this] { Loop(); }) {}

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
    // The newer bytes supersede a write of the same file that has not started, back to the
    // last task: what a task reads or writes stays as it was when the task was handed over.
    for (auto it = queue_.end(); it != queue_.begin();) {
      --it;
      if (it->task) break;
      if (it->name == name) it = queue_.erase(it);
    }
    queue_.push_back({std::move(name), std::move(bytes), {}});
  }
  wake_.notify_one();
}

void BackgroundWriter::Run(std::string name, std::function<Status()> task) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back({std::move(name), {}, std::move(task)});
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

void BackgroundWriter::Loop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    // Stopping still writes what is queued: a handed-over write is never dropped.
    if (queue_.empty()) return;
    Job job = std::move(queue_.front());
    queue_.pop_front();
    busy_ = true;
    lock.unlock();
    Status status = job.task ? job.task() : ReplaceFileAtomically(*files_, folder_, job.name, job.bytes);
    if (!job.task) {
      if (status) {
        failedFiles_.erase(job.name);
      } else {
        failedFiles_.insert(job.name);
      }
    }
    lock.lock();
    busy_ = false;
    if (!status) failures_.emplace_back(std::move(job.name), std::move(status));
    if (queue_.empty()) idle_.notify_all();
  }
}

}  // namespace engine
