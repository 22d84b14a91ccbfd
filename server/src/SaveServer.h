#pragma once
// The save server: answers POST /v1/userGameData/save/ and /v1/userGameData/load/ (with or
// without the final slash) with a ResponseData body and status 200, and GET /health.
// Start() binds and serves on background threads; Stop() (or destruction) ends it cleanly.
#include <atomic>
#include <memory>
#include <string>

#include "SaveStore.h"
#include "ServerSettings.h"
#include "engine/core/Result.h"

namespace saveserver {

class SaveServer {
 public:
  // The store must outlive the server.
  SaveServer(ServerSettings settings, SaveStore& store);
  ~SaveServer();
  SaveServer(const SaveServer&) = delete;
  SaveServer& operator=(const SaveServer&) = delete;

  // Binds settings.host:settings.port (port 0: any free port) and starts serving.
  engine::Status Start();
  // The port it listens on, once started.
  int Port() const;
  void Stop();

  struct Counters {
    std::atomic<uint64_t> saves{0};
    std::atomic<uint64_t> loads{0};
    std::atomic<uint64_t> refusals{0};
    std::atomic<uint64_t> serverErrors{0};
  };
  const Counters& Stats() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace saveserver
