#pragma once
// The server's connection workers. Each accepted connection is served by one worker for its
// whole life (keep-alive included), and at most `maxConnections` are served at once. A
// connection beyond that is not left waiting: a small overflow crew takes it, and requests
// on it see InOverflow() true, so the server answers ConnectionOverflow and closes it.
//
// The interface is cpp-httplib's TaskQueue; this header is included by SaveServer.cpp only.
#include <httplib.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace saveserver {

class ConnectionQueue final : public httplib::TaskQueue {
 public:
  static constexpr size_t kOverflowWorkers = 2;

  explicit ConnectionQueue(size_t maxConnections);
  ~ConnectionQueue() override;

  void enqueue(std::function<void()> fn) override;
  void shutdown() override;

  // True on a thread that serves an overflowing connection.
  static bool InOverflow();

 private:
  struct Lane {
    std::deque<std::function<void()>> jobs;
    std::condition_variable ready;
  };
  void Work(Lane& lane, bool overflow);

  size_t maxConnections_;
  std::mutex mutex_;
  Lane normal_;
  Lane overflow_;
  size_t busy_ = 0;  // connections being served or waiting in the normal lane
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace saveserver
