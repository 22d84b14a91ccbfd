/*
 * Collects callbacks under a mutex and runs them outside it, in posting order, on the thread that
 * calls Drain.
 */
#include "engine/frame/MainThreadQueue.h"

namespace engine {

void MainThreadQueue::Post(std::function<void()> fn) {
  std::function<void()> wake;
  {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(fn));
    wake = wake_;
  }
  // Called after unlocking, so a wake function that uses this queue cannot deadlock on mutex_.
  if (wake) wake();
}

void MainThreadQueue::Drain() {
  std::vector<std::function<void()>> work;
  {
    std::lock_guard lock(mutex_);
    work.swap(pending_);
  }
  for (auto& fn : work) fn();
}

bool MainThreadQueue::HasPending() const {
  std::lock_guard lock(mutex_);
  return !pending_.empty();
}

void MainThreadQueue::SetWake(std::function<void()> wake) {
  std::lock_guard lock(mutex_);
  wake_ = std::move(wake);
}

}  // namespace engine
