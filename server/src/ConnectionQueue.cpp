/*
 * Places each new connection in the normal or the overflow lane by comparing busy_ with the limit,
 * and runs it on a thread bound to that lane for good. One mutex guards both lanes, the count and
 * the stop flag, and jobs run outside it.
 */
#include "ConnectionQueue.h"

namespace saveserver {
namespace {
thread_local bool t_inOverflow = false;
}

ConnectionQueue::ConnectionQueue(size_t maxConnections) : maxConnections_(maxConnections) {
  for (size_t i = 0; i < maxConnections_; ++i) threads_.emplace_back([this] { Work(normal_, false); });
  for (size_t i = 0; i < kOverflowWorkers; ++i) threads_.emplace_back([this] { Work(overflow_, true); });
}

ConnectionQueue::~ConnectionQueue() { shutdown(); }

bool ConnectionQueue::InOverflow() { return t_inOverflow; }

void ConnectionQueue::enqueue(std::function<void()> fn) {
  {
    std::lock_guard lock(mutex_);
    if (busy_ < maxConnections_) {
      // Counted here and not when a worker picks the job up, so waiting jobs hold a place too;
      // Work gives it back after the job.
      ++busy_;
      normal_.jobs.push_back(std::move(fn));
      normal_.ready.notify_one();
      return;
    }
    // Each job must still run: it is what closes the connection's socket.
    overflow_.jobs.push_back(std::move(fn));
    overflow_.ready.notify_one();
  }
}

void ConnectionQueue::Work(Lane& lane, bool overflow) {
  t_inOverflow = overflow;
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(mutex_);
      lane.ready.wait(lock, [&] { return stopping_ || !lane.jobs.empty(); });
      if (lane.jobs.empty()) return;  // stopping with nothing left
      job = std::move(lane.jobs.front());
      lane.jobs.pop_front();
    }
    job();
    if (!overflow) {
      std::lock_guard lock(mutex_);
      --busy_;
    }
  }
}

void ConnectionQueue::shutdown() {
  {
    std::lock_guard lock(mutex_);
    // A repeated call, such as the destructor's after an explicit shutdown, ends here.
    if (stopping_ && threads_.empty()) return;
    stopping_ = true;
  }
  normal_.ready.notify_all();
  overflow_.ready.notify_all();
  for (std::thread& thread : threads_) {
    if (thread.joinable()) thread.join();
  }
  threads_.clear();
}

}  // namespace saveserver
