#pragma once
// Hands work finished on other threads to the main thread. Post() may be called from any
// thread; the frame loop drains the queue at the start of every frame, and each callback runs
// exactly once there. A wake function (the platform's) cuts an idle wait short.
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
 public:
  void Post(std::function<void()> fn);
  // Runs what was posted before the call; what those callbacks post runs at the next drain.
  void Drain();
  bool HasPending() const;
  void SetWake(std::function<void()> wake);

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> pending_;
  std::function<void()> wake_;
};

}  // namespace engine
