#pragma once
// Where the server keeps one save per (game-service id, AppUUID). Every operation is called
// from many request threads at once. Save returns only after the database committed the row.
// A slot saved with an account (a non-empty account key) takes saves of that account only:
// the database checks it in the same statement that writes, so two racing saves cannot both win.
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
  // Derived from the account's address and password (see AccountKey.h); "" without an account.
  std::string accountKey;
};

struct StoredSave {
  std::string gameData;
  std::string accountKey;
};

enum class SaveOutcome {
  Stored,
  AccountMismatch,  // the slot belongs to another account (or to one, and the save has none)
};

struct StoreUsage {
  uint64_t slots = 0;
  uint64_t bytes = 0;  // of saved data
};

class SaveStore {
 public:
  virtual ~SaveStore() = default;
  // Stores the record, replacing the pair's previous one unless that belongs to another
  // account; Stored only once it is committed.
  virtual engine::Result<SaveOutcome> Save(const SaveRecord& record) = 0;
  // The pair's save, or nullopt when nothing is saved for it.
  virtual engine::Result<std::optional<StoredSave>> Load(const std::string& gameServiceId,
                                                         const std::string& appUuid) = 0;
  // How many slots and bytes of saved data the database holds (a scan: called rarely).
  virtual engine::Result<StoreUsage> Usage() = 0;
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

// A postgresql:// (or postgres://) address or a libpq key=value string opens PostgreSQL,
// anything else is a SQLite file.
engine::Result<std::unique_ptr<SaveStore>> OpenSaveStore(const std::string& database, const StoreOptions& options = {});

}  // namespace saveserver
