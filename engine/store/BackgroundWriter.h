#pragma once
// Replaces files atomically on a thread of its own, in the order they were handed over, so the
// main thread never waits on the disk for a write it does not need to see finished. A file
// handed over again before its earlier bytes were written is written once, with the newer
// bytes (each file's states stay in order; only states nobody waits for are skipped).
//
// Ownership: the writer owns its thread; destroying it finishes every write first. The file
// system is used by the thread only while writes are queued: callers that touch the same files
// themselves call Finish() first, which waits until the queue is empty.
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Result.h"
#include "engine/store/FileSystem.h"

namespace engine {

class BackgroundWriter {
 public:
  BackgroundWriter(std::shared_ptr<FileSystem> files, std::string folder);
  ~BackgroundWriter();
  BackgroundWriter(const BackgroundWriter&) = delete;
  BackgroundWriter& operator=(const BackgroundWriter&) = delete;

  void Write(std::string name, std::string bytes);
  // Waits until every handed-over write is done.
  void Finish();
  // The files whose last write failed since the last call, with the failure; never waits.
  std::vector<std::pair<std::string, Status>> TakeFailures();

 private:
  void Run();

  std::shared_ptr<FileSystem> files_;
  std::string folder_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::pair<std::string, std::string>> queue_;
  std::vector<std::pair<std::string, Status>> failures_;
  bool busy_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace engine
