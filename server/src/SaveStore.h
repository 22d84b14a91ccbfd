#pragma once
// Where the server keeps one save per (game-service id, AppUUID). Both operations are called
// from many request threads at once. Save returns only after the database committed the row.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Result.h"

namespace saveserver {

struct SaveRecord {
  std::string gameServiceId;
  std::string appUuid;
  std::string gameData;
  std::string deviceModel;
  std::string deviceType;
  std::string osType;
  int64_t savedAtMillis = 0;  // Unix time
};

class SaveStore {
 public:
  virtual ~SaveStore() = default;
  // Stores the record, replacing the pair's previous one; Ok only once it is committed.
  virtual engine::Status Save(const SaveRecord& record) = 0;
  // The pair's GameData, or nullopt when nothing is saved for it.
  virtual engine::Result<std::optional<std::string>> Load(const std::string& gameServiceId,
                                                          const std::string& appUuid) = 0;
  // A cheap round trip to the database (the health endpoint).
  virtual engine::Status Ping() = 0;
  // What the store is, for the log (no password).
  virtual std::string Describe() const = 0;
};

struct StoreOptions {
  // SQLite: sync the log at every commit (FULL), so an acknowledged save survives a power
  // cut; false (NORMAL) syncs only at checkpoints: a save still survives a crash of the
  // server, not of the machine, and a commit costs no sync.
  bool sqliteSyncEveryCommit = true;
};

// A postgresql:// (or postgres://) address opens PostgreSQL, anything else is a SQLite file.
engine::Result<std::unique_ptr<SaveStore>> OpenSaveStore(const std::string& database, const StoreOptions& options = {});

}  // namespace saveserver
