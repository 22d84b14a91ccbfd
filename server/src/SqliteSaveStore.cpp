/*
 * Keeps the saves in one SQLite file, with a single writing connection and a pool of reading ones.
 * Save queues a pointer to its record and blocks on a future; the writer thread runs what has
 * gathered as one transaction and answers after the commit, so concurrent saves share its cost.
 * Load, Usage and Ping each borrow a reader for one statement. A second thread copies the
 * write-ahead log into the database file about once a second. queueMutex_ guards the queue and the
 * stop flag, readerMutex_ the list of idle readers.
 */
#include "SqliteSaveStore.h"

#include <sqlite3.h>

#include <chrono>
#include <future>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace saveserver {
namespace {

using engine::Error;
using engine::Format;

// The primary key is what kUpsert's ON CONFLICT clause refers to. account_key is missing here
// because Open runs kAddAccountColumn next, on new and old tables alike.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS user_game_data ("
    " game_service_id TEXT NOT NULL,"
    " app_uuid TEXT NOT NULL,"
    " game_data TEXT NOT NULL,"
    " device_model TEXT NOT NULL,"
    " device_type TEXT NOT NULL,"
    " os_type TEXT NOT NULL,"
    " saved_at_ms INTEGER NOT NULL,"
    " PRIMARY KEY (game_service_id, app_uuid))";

// Tables made before accounts were kept get the column; "" is a slot without an account.
constexpr const char* kAddAccountColumn = "ALTER TABLE user_game_data ADD COLUMN account_key TEXT NOT NULL DEFAULT ''";

// A slot with an account is replaced only by a save of the same account: the WHERE leaves the
// row alone otherwise, and the statement then reports no change.
constexpr const char* kUpsert =
    "INSERT INTO user_game_data (game_service_id, app_uuid, game_data, device_model, device_type, os_type,"
    " saved_at_ms, account_key) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)"
    " ON CONFLICT (game_service_id, app_uuid) DO UPDATE SET game_data = excluded.game_data,"
    " device_model = excluded.device_model, device_type = excluded.device_type, os_type = excluded.os_type,"
    " saved_at_ms = excluded.saved_at_ms, account_key = excluded.account_key"
    " WHERE user_game_data.account_key = '' OR user_game_data.account_key = excluded.account_key";

constexpr const char* kSelect =
    "SELECT game_data, account_key FROM user_game_data WHERE game_service_id = ?1 AND app_uuid = ?2";

// length() of a TEXT counts characters, so the cast to BLOB makes it count bytes: "é" in UTF-8
// counts 2, not 1. The sum over an empty table is NULL, which coalesce turns into 0.
constexpr const char* kUsage =
    "SELECT count(*), coalesce(sum(length(CAST(game_data AS BLOB))), 0) FROM user_game_data";

constexpr int kBusyTimeoutMillis = 5000;

void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
  sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

}  // namespace

// One SQLite handle with the statements its role needs; the others stay null, which
// sqlite3_finalize ignores. Open passes SQLITE_OPEN_NOMUTEX, which leaves out SQLite's own
// locking, so only one thread at a time may use a connection.
struct SqliteSaveStore::Connection {
  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* select = nullptr;
  sqlite3_stmt* ping = nullptr;
  sqlite3_stmt* usage = nullptr;
  sqlite3_stmt* begin = nullptr;
  sqlite3_stmt* commit = nullptr;
  sqlite3_stmt* rollback = nullptr;

  ~Connection() {
    for (sqlite3_stmt* statement : {upsert, select, ping, usage, begin, commit, rollback}) sqlite3_finalize(statement);
    if (db) sqlite3_close_v2(db);
  }

  std::string LastError() const { return db ? sqlite3_errmsg(db) : "no connection"; }

  engine::Status Exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
      std::string text = message ? message : LastError();
      sqlite3_free(message);
      return Error{text};
    }
    return {};
  }

  // Runs a prepared statement that returns no rows.
  engine::Status Step(sqlite3_stmt* statement) {
    const int result = sqlite3_step(statement);
    sqlite3_reset(statement);
    if (result != SQLITE_DONE) return Error{LastError()};
    return {};
  }

  engine::Status Prepare(const char* sql, sqlite3_stmt** out) {
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr) != SQLITE_OK) {
      return Error{LastError()};
    }
    return {};
  }

  static engine::Result<std::unique_ptr<Connection>> Open(const std::string& path, bool writer, bool syncEveryCommit = true) {
    auto connection = std::make_unique<Connection>();
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &connection->db, flags, nullptr) != SQLITE_OK) {
      return Error{Format("{0}: cannot open the SQLite database: {1}", path, connection->LastError())};
    }
    sqlite3_busy_timeout(connection->db, kBusyTimeoutMillis);
    if (writer) {
      // WAL lets readers run beside the writer; FULL syncs the log at every commit, so a
      // committed save survives a power cut, not only a crash of the server. Checkpoints are
      // left to the checkpoint thread.
      const char* sync = syncEveryCommit ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL";
      for (const char* sql : {"PRAGMA journal_mode=WAL", sync, "PRAGMA wal_autocheckpoint=0", kSchema}) {
        if (auto status = connection->Exec(sql); !status) {
          return Error{Format("{0}: cannot set up the SQLite database: {1}", path, status.ErrorMessage())};
        }
      }
      // On a table that already has the column, ADD COLUMN fails with "duplicate column name",
      // which counts as success here. This must precede the loop below: kUpsert names account_key
      // and would not prepare without it.
      if (auto added = connection->Exec(kAddAccountColumn);
          !added && added.ErrorMessage().find("duplicate column") == std::string::npos) {
        return Error{Format("{0}: cannot set up the SQLite database: {1}", path, added.ErrorMessage())};
      }
      // BEGIN IMMEDIATE takes the write lock at once, so a lock held by another process shows up
      // at the start and not halfway through a batch.
      for (auto [sql, out] : {std::pair{kUpsert, &connection->upsert}, std::pair{"BEGIN IMMEDIATE", &connection->begin},
                              std::pair{"COMMIT", &connection->commit}, std::pair{"ROLLBACK", &connection->rollback}}) {
        if (auto status = connection->Prepare(sql, out); !status) {
          return Error{Format("{0}: {1}", path, status.ErrorMessage())};
        }
      }
    } else {
      for (auto [sql, out] : {std::pair{kSelect, &connection->select}, std::pair{"SELECT 1", &connection->ping},
                              std::pair{kUsage, &connection->usage}}) {
        if (auto status = connection->Prepare(sql, out); !status) {
          return Error{Format("{0}: {1}", path, status.ErrorMessage())};
        }
      }
    }
    return connection;
  }
};

// Lives on the stack of Save and points to the caller's record. Both are sure to exist only until
// done is set, so each queued entry must be answered exactly once and not touched afterwards.
struct SqliteSaveStore::PendingSave {
  const SaveRecord* record = nullptr;
  std::promise<engine::Result<SaveOutcome>> done;
};

SqliteSaveStore::SqliteSaveStore(std::string path) : path_(std::move(path)) {}

// The writer opens first because it creates the table that the readers' statements are prepared
// against. The threads start last, when every connection is in place; their raw pointer stays
// right because moving the unique_ptr does not move the store.
engine::Result<std::unique_ptr<SqliteSaveStore>> SqliteSaveStore::Open(const std::string& path, bool syncEveryCommit) {
  std::unique_ptr<SqliteSaveStore> store(new SqliteSaveStore(path));
  store->syncEveryCommit_ = syncEveryCommit;
  auto writer = Connection::Open(path, true, syncEveryCommit);
  if (!writer) return Error{writer.ErrorMessage()};
  store->writer_ = std::move(writer).Value();
  for (size_t i = 0; i < kReaders; ++i) {
    auto reader = Connection::Open(path, false);
    if (!reader) return Error{reader.ErrorMessage()};
    store->idleReaders_.push_back(reader.Value().get());
    store->readers_.push_back(std::move(reader).Value());
  }
  auto checkpointer = Connection::Open(path, false);
  if (!checkpointer) return Error{checkpointer.ErrorMessage()};
  store->checkpointer_ = std::move(checkpointer).Value();
  store->writerThread_ = std::thread([raw = store.get()] { raw->WriterLoop(); });
  store->checkpointThread_ = std::thread([raw = store.get()] { raw->CheckpointLoop(); });
  return store;
}

// The flag is set under the mutex so that a thread about to sleep cannot miss the wake-up. The
// writer finishes the queue before it ends, and only with both threads gone may this one use
// checkpointer_.
SqliteSaveStore::~SqliteSaveStore() {
  {
    std::lock_guard lock(queueMutex_);
    stopping_ = true;
  }
  queueReady_.notify_all();
  checkpointWake_.notify_all();
  if (writerThread_.joinable()) writerThread_.join();
  if (checkpointThread_.joinable()) checkpointThread_.join();
  // Everything into the database file, and the log emptied, before the file is closed.
  if (checkpointer_) (void)checkpointer_->Exec("PRAGMA wal_checkpoint(TRUNCATE)");
}

// An early wake only brings the checkpoint forward. The lock is released meanwhile so that Save
// can go on queueing, and a stop signalled during that time is seen by the loop condition.
void SqliteSaveStore::CheckpointLoop() {
  std::unique_lock lock(queueMutex_);
  while (!stopping_) {
    checkpointWake_.wait_for(lock, std::chrono::seconds(1));
    if (stopping_) break;
    lock.unlock();
    // PASSIVE copies what it can without waiting for readers or the writer.
    if (auto status = checkpointer_->Exec("PRAGMA wal_checkpoint(PASSIVE)"); !status) {
      engine::Log::Warning("SQLite: checkpoint failed: ", status.ErrorMessage());
    }
    lock.lock();
  }
}

std::string SqliteSaveStore::Describe() const {
  return Format("SQLite file {0} (WAL, {1})", path_, syncEveryCommit_ ? "synced at every commit" : "synced at checkpoints");
}

engine::Result<SaveOutcome> SqliteSaveStore::Save(const SaveRecord& record) {
  PendingSave pending;
  pending.record = &record;
  std::future<engine::Result<SaveOutcome>> done = pending.done.get_future();
  {
    std::lock_guard lock(queueMutex_);
    // Tested under the same lock as the push: the writer exits once it sees stopping_ with an
    // empty queue, and an entry added later would leave its caller waiting forever.
    if (stopping_) return Error{"the store is closing"};
    queue_.push_back(&pending);
  }
  queueReady_.notify_one();
  return done.get();
}

// Batches form by themselves: saves that arrive during one commit go together into the next, up to
// kMaxSavesPerCommit, and a lone save is not held back for company.
void SqliteSaveStore::WriterLoop() {
  std::vector<PendingSave*> batch;
  batch.reserve(kMaxSavesPerCommit);
  for (;;) {
    batch.clear();
    {
      std::unique_lock lock(queueMutex_);
      queueReady_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;  // stopping, and every save was answered
      while (!queue_.empty() && batch.size() < kMaxSavesPerCommit) {
        batch.push_back(queue_.front());
        queue_.pop_front();
      }
    }
    CommitBatch(batch);
  }
}

// Later saves in a batch see the earlier ones. If an empty slot gets a save of account A and then
// one of B, A's row is inserted, B's upsert changes no row, and B's caller gets AccountMismatch.
void SqliteSaveStore::CommitBatch(std::vector<PendingSave*>& batch) {
  Connection& db = *writer_;
  auto failAll = [&batch](const std::string& why) {
    for (PendingSave* pending : batch) pending->done.set_value(Error{why});
  };
  if (auto status = db.Step(db.begin); !status) {
    engine::Log::Error("SQLite: cannot begin a transaction: ", status.ErrorMessage());
    failAll(status.ErrorMessage());
    return;
  }
  std::vector<std::string> failures(batch.size());
  std::vector<SaveOutcome> outcomes(batch.size(), SaveOutcome::Stored);
  for (size_t i = 0; i < batch.size(); ++i) {
    const SaveRecord& r = *batch[i]->record;
    sqlite3_stmt* s = db.upsert;
    BindText(s, 1, r.gameServiceId);
    BindText(s, 2, r.appUuid);
    BindText(s, 3, r.gameData);
    BindText(s, 4, r.deviceModel);
    BindText(s, 5, r.deviceType);
    BindText(s, 6, r.osType);
    sqlite3_bind_int64(s, 7, r.savedAtMillis);
    BindText(s, 8, r.accountKey);
    if (sqlite3_step(s) != SQLITE_DONE) failures[i] = db.LastError();
    else if (sqlite3_changes(db.db) == 0) outcomes[i] = SaveOutcome::AccountMismatch;
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    // Autocommit is off between BEGIN and COMMIT; finding it on means SQLite ended the transaction
    // itself, as it can on a full disk. Going on would commit each remaining save by itself. After
    // an error that undoes only its own statement, the rest of the batch still commits.
    if (sqlite3_get_autocommit(db.db)) {
      // The error rolled the whole transaction back: nothing of this batch is stored.
      engine::Log::Error("SQLite: the transaction was rolled back: ", failures[i]);
      failAll(failures[i].empty() ? std::string("the transaction was rolled back") : failures[i]);
      return;
    }
  }
  if (auto status = db.Step(db.commit); !status) {
    engine::Log::Error("SQLite: commit failed: ", status.ErrorMessage());
    // A failed COMMIT can leave the transaction open, and the next batch's BEGIN would then fail.
    if (!sqlite3_get_autocommit(db.db)) (void)db.Step(db.rollback);
    failAll(status.ErrorMessage());
    return;
  }
  for (size_t i = 0; i < batch.size(); ++i) {
    if (failures[i].empty()) {
      batch[i]->done.set_value(outcomes[i]);
    } else {
      engine::Log::Error("SQLite: a save failed: ", failures[i]);
      batch[i]->done.set_value(Error{failures[i]});
    }
  }
}

// Blocks while all readers are out. The caller must reset its statement and then call
// ReleaseReader on every path; a connection not returned shrinks the pool for good.
SqliteSaveStore::Connection* SqliteSaveStore::AcquireReader() {
  std::unique_lock lock(readerMutex_);
  readerFree_.wait(lock, [this] { return !idleReaders_.empty(); });
  Connection* reader = idleReaders_.back();
  idleReaders_.pop_back();
  return reader;
}

void SqliteSaveStore::ReleaseReader(Connection* reader) {
  {
    std::lock_guard lock(readerMutex_);
    idleReaders_.push_back(reader);
  }
  readerFree_.notify_one();
}

namespace {
// sqlite3_column_text comes first because it may convert the value, and the byte count must be
// that of the converted text. The copy is needed, as the pointer dies when the statement is reset.
std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}
}  // namespace

// SQLITE_DONE without a row leaves the initial nullopt: nothing saved is no error. One step is
// enough, since the primary key allows at most one row. The reset ends the read, which would
// otherwise hold back checkpoints.
engine::Result<std::optional<StoredSave>> SqliteSaveStore::Load(const std::string& gameServiceId,
                                                                const std::string& appUuid) {
  Connection* reader = AcquireReader();
  sqlite3_stmt* s = reader->select;
  BindText(s, 1, gameServiceId);
  BindText(s, 2, appUuid);
  engine::Result<std::optional<StoredSave>> result = std::optional<StoredSave>{};
  const int step = sqlite3_step(s);
  if (step == SQLITE_ROW) {
    result = std::optional<StoredSave>(StoredSave{ColumnText(s, 0), ColumnText(s, 1)});
  } else if (step != SQLITE_DONE) {
    result = Error{reader->LastError()};
    engine::Log::Error("SQLite: a load failed: ", reader->LastError());
  }
  sqlite3_reset(s);
  sqlite3_clear_bindings(s);
  ReleaseReader(reader);
  return result;
}

// An aggregate without GROUP BY yields one row even for an empty table (0 slots, 0 bytes), so
// anything but a row is an error.
engine::Result<StoreUsage> SqliteSaveStore::Usage() {
  Connection* reader = AcquireReader();
  sqlite3_stmt* s = reader->usage;
  engine::Result<StoreUsage> result = Error{"no usage"};
  if (sqlite3_step(s) == SQLITE_ROW) {
    result = StoreUsage{static_cast<uint64_t>(sqlite3_column_int64(s, 0)), static_cast<uint64_t>(sqlite3_column_int64(s, 1))};
  } else {
    result = Error{reader->LastError()};
  }
  sqlite3_reset(s);
  ReleaseReader(reader);
  return result;
}

// Waits for a free reader as Load does, so a busy pool delays the answer.
engine::Status SqliteSaveStore::Ping() {
  Connection* reader = AcquireReader();
  const int step = sqlite3_step(reader->ping);
  engine::Status status = step == SQLITE_ROW ? engine::Status{} : engine::Status{Error{reader->LastError()}};
  sqlite3_reset(reader->ping);
  ReleaseReader(reader);
  return status;
}

}  // namespace saveserver
