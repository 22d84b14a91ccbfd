#pragma once
// Replaces files atomically on a thread of its own, in the order they were handed over, so the
// main thread never waits on the disk for a write it does not need to see finished. A file
// handed over again before its earlier bytes were written is written once, with the newer
// bytes (each file's states stay in order; only states nobody waits for are skipped). Other
// work on the same folder (a rotation of backups, another store's write) runs as a task in the
// same order; a task is a barrier: no later write of a file is folded into one queued before it.
//
// Ownership: the writer owns its thread; destroying it finishes every write first. The file
// system is used by the thread only while writes are queued: callers that touch the same files
// themselves call Finish() first, which waits until the queue is empty. A task owns what it
// captures and must not touch its caller's objects, which may be gone when it runs.
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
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
  // Runs `task` after everything handed over before it; a failure is reported under `name`.
  void Run(std::string name, std::function<Status()> task);
  // Waits until every handed-over write is done.
  void Finish();
  // The files whose last write failed since the last call, with the failure; never waits.
  std::vector<std::pair<std::string, Status>> TakeFailures();
  // For tasks, on the writer's thread: whether the last write of `name` handed to Write failed.
  bool LastWriteFailed(const std::string& name) const { return failedFiles_.count(name) != 0; }

 private:
  struct Job {
    std::string name;
    std::string bytes;
    std::function<Status()> task;  // empty: replace the file `name` by `bytes`
  };
  void Loop();

  std::shared_ptr<FileSystem> files_;
  std::string folder_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<Job> queue_;
  std::vector<std::pair<std::string, Status>> failures_;
  std::set<std::string> failedFiles_;  // the writer's thread alone touches it
  bool busy_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace engine
