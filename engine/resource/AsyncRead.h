#pragma once
// Asynchronous reads of shipped files.
//
// The file is read whole on a worker thread; the completion runs on the main thread, through the
// current engine's MainThreadQueue, in a frame later than the one that asked, exactly once,
// with the bytes or an error that names the file. Destroying (or cancelling) the handle before
// then means the completion never runs.
//
// Ownership: the handle must not outlive the engine that was current when the read started
// (keep it in an object that lives below the engine, like every routine owner).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace engine {

using FileBytes = std::vector<uint8_t>;
using ReadCompletion = std::function<void(Result<FileBytes>)>;

namespace detail {
struct AsyncReadState;
}

class [[nodiscard]] AsyncReadHandle {
 public:
  AsyncReadHandle() = default;
  explicit AsyncReadHandle(std::shared_ptr<detail::AsyncReadState> state) : state_(std::move(state)) {}
  AsyncReadHandle(AsyncReadHandle&&) noexcept = default;
  AsyncReadHandle& operator=(AsyncReadHandle&& other) noexcept;
  AsyncReadHandle(const AsyncReadHandle&) = delete;
  AsyncReadHandle& operator=(const AsyncReadHandle&) = delete;
  ~AsyncReadHandle() { Cancel(); }

  // The completion will not run (if it has not run yet).
  void Cancel();
  // True until the completion has run or the read was cancelled.
  bool IsPending() const;

 private:
  std::shared_ptr<detail::AsyncReadState> state_;
};

// Reads the file at `path`. Needs a current engine.
AsyncReadHandle ReadFileAsync(std::string path, ReadCompletion done);

// Reads a file under the content folder; `relativePath` must stay inside it (no absolute path,
// no ".." part), or the completion gets an error.
AsyncReadHandle ReadContentFileAsync(const std::string& relativePath, ReadCompletion done);

}  // namespace engine
