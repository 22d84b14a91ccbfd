/*
 * Reads whole files on one worker thread and hands each result to its completion on the main
 * thread. A request becomes a shared state that is queued for the worker, read, posted to the
 * engine's main thread queue and delivered there. The handle, the worker and the queued delivery
 * share that state, so it outlives whichever lets go first. Cancelling works at every stage:
 * before the read, before the post and before the delivery.
 */
#include "engine/resource/AsyncRead.h"

#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/core/Format.h"
#include "engine/frame/Engine.h"
#include "engine/resource/ContentFolder.h"

namespace engine {
namespace detail {

// The mutex guards only queue, the one field both threads use after the request is pushed; path is
// set before that and then only read.
struct AsyncReadState {
  std::mutex mutex;
  MainThreadQueue* queue = nullptr;  // null once cancelled: the worker posts nothing then
  ReadCompletion done;
  std::string path;
  uint64_t requestFrame = 0;
  bool finished = false;  // completion ran or read cancelled (main thread only)
};

}  // namespace detail

namespace {

using State = detail::AsyncReadState;

Result<FileBytes> ReadWholeFile(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return Error{Concat("cannot open ", path, ": ", std::strerror(errno))};
  FileBytes bytes;
  uint8_t buffer[64 * 1024];
  while (true) {
    const size_t n = std::fread(buffer, 1, sizeof buffer, file);
    bytes.insert(bytes.end(), buffer, buffer + n);
    // A short read means end of file or an error, and ferror tells which. A file of 150000 bytes
    // comes as 65536, 65536 and 18928; one of exactly 65536 needs a second read that returns 0.
    if (n < sizeof buffer) break;
  }
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) return Error{Concat("cannot read ", path)};
  return bytes;
}

// Runs on the main thread; delivers in a later frame than the request, exactly once.
void Deliver(const std::shared_ptr<State>& state, std::shared_ptr<Result<FileBytes>> result) {
  // A cancel may come after the result was posted; the queued delivery still runs and stops here.
  if (state->finished) return;
  Engine* engine = Engine::Current();
  if (engine && engine->Time().frameCount == state->requestFrame) {
    auto again = [state, result] { Deliver(state, result); };
    engine->MainThread().Post(std::move(again));
    return;
  }
  // Marked finished and emptied before the call, so a completion that cancels its own handle does
  // not destroy the function being run.
  state->finished = true;
  ReadCompletion done = std::move(state->done);
  state->done = nullptr;
  if (done) done(std::move(*result));
}

void Post(const std::shared_ptr<State>& state, Result<FileBytes> result) {
  auto shared = std::make_shared<Result<FileBytes>>(std::move(result));
  // Held through the queue's Post, so once Cancel has taken and released this lock, no result can
  // be posted any more.
  std::lock_guard lock(state->mutex);
  if (!state->queue) return;
  auto deliver = [state, shared] { Deliver(state, shared); };
  state->queue->Post(std::move(deliver));
}

// One worker thread for every read, started on first use and joined at exit.
class FileReadWorker {
 public:
  static FileReadWorker& Get() {
    static FileReadWorker worker;
    return worker;
  }

  void Push(std::shared_ptr<State> state) {
    {
      std::lock_guard lock(mutex_);
      // The new thread's first step is to take mutex_, so it waits until the job below is queued.
      if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
      jobs_.push_back(std::move(state));
    }
    wake_.notify_one();
  }

  ~FileReadWorker() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
  }

 private:
  void Run() {
    while (true) {
      std::shared_ptr<State> job;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
        // Stopping wins over queued jobs: those left are dropped without their completions, and
        // the destructor waits only for the read in progress.
        if (stop_) return;
        job = std::move(jobs_.front());
        jobs_.pop_front();
      }
      bool cancelled = false;
      {
        // Locked just for the check, not during the read, so Cancel on the main thread never waits
        // for the disk.
        std::lock_guard lock(job->mutex);
        cancelled = job->queue == nullptr;
      }
      if (!cancelled) Post(job, ReadWholeFile(job->path));
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::shared_ptr<State>> jobs_;
  std::thread thread_;
  bool stop_ = false;
};

std::shared_ptr<State> NewState(std::string path, ReadCompletion done) {
  Engine& engine = Engine::Get();
  auto state = std::make_shared<State>();
  state->queue = &engine.MainThread();
  state->done = std::move(done);
  state->path = std::move(path);
  state->requestFrame = engine.Time().frameCount;
  return state;
}

bool StaysInside(const std::string& relative) {
  if (relative.empty() || relative.front() == '/' || relative.front() == '\\') return false;
  size_t start = 0;
  while (start <= relative.size()) {
    size_t end = relative.find_first_of("/\\", start);
    if (end == std::string::npos) end = relative.size();
    // Only a whole segment equal to ".." is refused: "ui/../a" fails at its second segment, while
    // "a..b" is one segment and passes.
    if (relative.compare(start, end - start, "..") == 0 && end - start == 2) return false;
    start = end + 1;
  }
  return true;
}

}  // namespace

AsyncReadHandle& AsyncReadHandle::operator=(AsyncReadHandle&& other) noexcept {
  if (this != &other) {
    // The read this handle held is cancelled before the other is taken over; without the self
    // check, assigning a handle to itself would cancel its own read.
    Cancel();
    state_ = std::move(other.state_);
  }
  return *this;
}

void AsyncReadHandle::Cancel() {
  if (!state_) return;
  {
    std::lock_guard lock(state_->mutex);
    state_->queue = nullptr;
  }
  state_->finished = true;
  state_->done = nullptr;
  state_.reset();
}

bool AsyncReadHandle::IsPending() const { return state_ && !state_->finished; }

AsyncReadHandle ReadFileAsync(std::string path, ReadCompletion done) {
  auto state = NewState(std::move(path), std::move(done));
  FileReadWorker::Get().Push(state);
  return AsyncReadHandle(state);
}

AsyncReadHandle ReadContentFileAsync(const std::string& relativePath, ReadCompletion done) {
  if (!StaysInside(relativePath)) {
    auto state = NewState(relativePath, std::move(done));
    // A refused path reports through the same queue as a failed read, so the caller gets the error
    // in its completion in a later frame, never inside this call.
    Post(state, Error{Concat("refused to read \"", relativePath, "\": not a path inside the content folder")});
    return AsyncReadHandle(state);
  }
  return ReadFileAsync(ContentPath(relativePath), std::move(done));
}

}  // namespace engine
