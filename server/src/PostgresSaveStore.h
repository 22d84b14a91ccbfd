#pragma once
// The PostgreSQL store, for deployments that run several server processes on one database.
// A pool of connections, each with the two statements prepared; every save is its own
// committed transaction. A connection that broke (the database restarted, say) is dropped
// and the operation is tried once more on a fresh one; while the database is gone every
// operation fails (the server answers SERVER_ERROR), and it works again once it is back.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "SaveStore.h"

namespace saveserver {

class PostgresSaveStore final : public SaveStore {
 public:
  static constexpr size_t kMaxConnections = 64;

  // Connects once and creates the table when it is missing.
  static engine::Result<std::unique_ptr<PostgresSaveStore>> Open(const std::string& address);
  ~PostgresSaveStore() override;

  engine::Result<SaveOutcome> Save(const SaveRecord& record) override;
  engine::Result<std::optional<StoredSave>> Load(const std::string& gameServiceId,
                                                 const std::string& appUuid) override;
  engine::Result<StoreUsage> Usage() override;
  engine::Status Ping() override;
  std::string Describe() const override;

 private:
  struct Connection;  // one pqxx connection with the statements prepared

  explicit PostgresSaveStore(std::string address);
  engine::Result<std::unique_ptr<Connection>> Connect();
  engine::Result<std::unique_ptr<Connection>> Acquire();
  void Release(std::unique_ptr<Connection> connection);
  void Discard();
  // Runs operation(pqxx::connection&) on a pooled connection.
  template <typename R, typename Operation>
  R Run(const char* what, Operation operation);

  std::string address_;
  std::mutex mutex_;
  std::condition_variable available_;
  std::vector<std::unique_ptr<Connection>> idle_;
  size_t open_ = 0;
};

}  // namespace saveserver
