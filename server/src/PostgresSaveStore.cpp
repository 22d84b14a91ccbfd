/*
 * Stores saves in one PostgreSQL table through a pool of connections shared by the calling
 * threads. Save, Load, Usage and Ping hand a lambda to Run, which takes a connection from Acquire,
 * runs the lambda on it and then gives it back with Release or drops it with Discard. open_ counts
 * connections that are idle, in use or being made, and mutex_ guards it together with idle_. A
 * successful Acquire needs exactly one Release or Discard, or the pool loses a place for good.
 */
#include "PostgresSaveStore.h"

#include <pqxx/pqxx>

#include "ServerSettings.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace saveserver {
namespace {

using engine::Error;
using engine::Format;

// ON CONFLICT in kUpsert relies on this primary key. The account column is not part of it, so
// kAddAccountColumn has to run afterwards even on a new table.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS user_game_data ("
    " game_service_id TEXT NOT NULL,"
    " app_uuid TEXT NOT NULL,"
    " game_data TEXT NOT NULL,"
    " device_model TEXT NOT NULL,"
    " device_type TEXT NOT NULL,"
    " os_type TEXT NOT NULL,"
    " saved_at_ms BIGINT NOT NULL,"
    " PRIMARY KEY (game_service_id, app_uuid))";

// Tables made before accounts were kept get the column; "" is a slot without an account.
constexpr const char* kAddAccountColumn =
    "ALTER TABLE user_game_data ADD COLUMN IF NOT EXISTS account_key TEXT NOT NULL DEFAULT ''";

// A slot with an account is replaced only by a save of the same account: the WHERE leaves the
// row alone otherwise, and the statement then affects no row.
constexpr const char* kUpsert =
    "INSERT INTO user_game_data (game_service_id, app_uuid, game_data, device_model, device_type, os_type,"
    " saved_at_ms, account_key) VALUES ($1, $2, $3, $4, $5, $6, $7, $8)"
    " ON CONFLICT (game_service_id, app_uuid) DO UPDATE SET game_data = EXCLUDED.game_data,"
    " device_model = EXCLUDED.device_model, device_type = EXCLUDED.device_type, os_type = EXCLUDED.os_type,"
    " saved_at_ms = EXCLUDED.saved_at_ms, account_key = EXCLUDED.account_key"
    " WHERE user_game_data.account_key = '' OR user_game_data.account_key = EXCLUDED.account_key";

constexpr const char* kSelect =
    "SELECT game_data, account_key FROM user_game_data WHERE game_service_id = $1 AND app_uuid = $2";
// sum() over no rows is NULL, which coalesce turns into 0 for an empty table. octet_length counts
// bytes, not characters, to match the string sizes the quota adds up.
constexpr const char* kUsage = "SELECT count(*), coalesce(sum(octet_length(game_data)), 0) FROM user_game_data";
constexpr const char* kPing = "SELECT 1";

}  // namespace

struct PostgresSaveStore::Connection {
  explicit Connection(const std::string& address) : db(address) {}
  pqxx::connection db;
};

PostgresSaveStore::PostgresSaveStore(std::string address) : address_(std::move(address)) {}

// Defined here because destroying idle_ needs the whole Connection type, which the header only
// declares.
PostgresSaveStore::~PostgresSaveStore() = default;

std::string PostgresSaveStore::Describe() const {
  return Format("PostgreSQL {0}", RedactDatabaseAddress(address_));
}

engine::Result<std::unique_ptr<PostgresSaveStore>> PostgresSaveStore::Open(const std::string& address) {
  std::unique_ptr<PostgresSaveStore> store(new PostgresSaveStore(address));
  auto first = store->Connect();
  if (!first) return Error{first.ErrorMessage()};
  // Several servers may start together: a race on creating the table is tried again once.
  for (int attempt = 0;; ++attempt) {
    try {
      // Both statements share one transaction, and leaving the block by an exception rolls it
      // back, so the second attempt can use the same connection.
      pqxx::work work(first.Value()->db);
      work.exec(kSchema);
      work.exec(kAddAccountColumn);
      work.commit();
      break;
    } catch (const pqxx::sql_error& e) {
      if (attempt > 0) return Error{Format("{0}: cannot create the table: {1}", store->Describe(), e.what())};
    } catch (const std::exception& e) {
      return Error{Format("{0}: cannot create the table: {1}", store->Describe(), e.what())};
    }
  }
  // No lock is needed, since no other thread has the store yet. Count and list must agree: one
  // connection is open, and it is idle.
  store->open_ = 1;
  store->idle_.push_back(std::move(first).Value());
  return store;
}

// Leaves idle_ and open_ alone, so the caller does the counting: Acquire before the call, Open
// after it.
engine::Result<std::unique_ptr<PostgresSaveStore::Connection>> PostgresSaveStore::Connect() {
  try {
    auto connection = std::make_unique<Connection>(address_);
    // libpqxx prepares a statement on the server when it is first run, so the table need not
    // exist yet.
    connection->db.prepare("save", kUpsert);
    connection->db.prepare("load", kSelect);
    connection->db.prepare("ping", kPing);
    connection->db.prepare("usage", kUsage);
    return connection;
  } catch (const std::exception& e) {
    // libpq's message names host and port, not the password.
    return Error{Format("cannot connect to {0}: {1}", Describe(), e.what())};
  }
}

engine::Result<std::unique_ptr<PostgresSaveStore::Connection>> PostgresSaveStore::Acquire() {
  {
    std::unique_lock lock(mutex_);
    // With 64 connections in use, the next caller sleeps here until a Release or a Discard; there
    // is no time limit.
    available_.wait(lock, [this] { return !idle_.empty() || open_ < kMaxConnections; });
    if (!idle_.empty()) {
      auto connection = std::move(idle_.back());
      idle_.pop_back();
      return connection;
    }
    // The place is reserved under the lock but the connecting happens outside it, so a slow
    // connect does not hold up other threads. Without the reservation, two threads that both see
    // 63 would make 65 connections.
    ++open_;
  }
  auto connection = Connect();
  if (!connection) Discard();
  return connection;
}

void PostgresSaveStore::Release(std::unique_ptr<Connection> connection) {
  {
    std::lock_guard lock(mutex_);
    idle_.push_back(std::move(connection));
  }
  available_.notify_one();
}

// Lowers only the count; the connection itself is closed when the caller's unique_ptr goes out of
// scope.
void PostgresSaveStore::Discard() {
  {
    std::lock_guard lock(mutex_);
    --open_;
  }
  available_.notify_one();
}

// R must be constructible from Error. The operation has to end its own transaction, because the
// connection may go to another thread as soon as it returns.
template <typename R, typename Operation>
R PostgresSaveStore::Run(const char* what, Operation operation) {
  std::string lastError;
  // A broken connection is dropped and the operation tried once more on a fresh one; both
  // operations may run twice safely (a save writes the same row again).
  for (int attempt = 0; attempt < 2; ++attempt) {
    auto connection = Acquire();
    if (!connection) {
      engine::Log::Error("PostgreSQL: ", what, ": ", connection.ErrorMessage());
      return Error{connection.ErrorMessage()};
    }
    try {
      auto result = operation(connection.Value()->db);
      Release(std::move(connection).Value());
      return result;
    } catch (const pqxx::broken_connection& e) {
      lastError = e.what();
      Discard();
    } catch (const pqxx::in_doubt_error& e) {
      // The commit may or may not have happened: not acknowledged, tried again.
      lastError = e.what();
      Discard();
    } catch (const std::exception& e) {
      lastError = e.what();
      // The connection is still open, so the error came from the statement or its result and is
      // reported without a second attempt. A closed connection is treated like a broken one.
      if (connection.Value()->db.is_open()) {
        Release(std::move(connection).Value());
        engine::Log::Error("PostgreSQL: ", what, " failed: ", lastError);
        return Error{lastError};
      }
      Discard();
    }
  }
  engine::Log::Error("PostgreSQL: ", what, " failed: ", lastError);
  return Error{lastError};
}

engine::Result<SaveOutcome> PostgresSaveStore::Save(const SaveRecord& record) {
  return Run<engine::Result<SaveOutcome>>("save", [&record](pqxx::connection& connection) -> engine::Result<SaveOutcome> {
    pqxx::work work(connection);
    const pqxx::result written =
        work.exec_prepared("save", record.gameServiceId, record.appUuid, record.gameData, record.deviceModel,
                           record.deviceType, record.osType, record.savedAtMillis, record.accountKey);
    work.commit();
    // An insert or a replacement affects one row. Zero means the WHERE in kUpsert held the row
    // back, which is an answer and not an error, so Run does not repeat it.
    return written.affected_rows() == 0 ? SaveOutcome::AccountMismatch : SaveOutcome::Stored;
  });
}

engine::Result<std::optional<StoredSave>> PostgresSaveStore::Load(const std::string& gameServiceId,
                                                                  const std::string& appUuid) {
  return Run<engine::Result<std::optional<StoredSave>>>("load", [&](pqxx::connection& connection) -> engine::Result<std::optional<StoredSave>> {
    pqxx::read_transaction work(connection);
    const pqxx::result rows = work.exec_prepared("load", gameServiceId, appUuid);
    // No row is a success holding an empty optional, which callers can tell from a database error.
    if (rows.empty()) return std::optional<StoredSave>{};
    return std::optional<StoredSave>(StoredSave{rows[0][0].as<std::string>(), rows[0][1].as<std::string>()});
  });
}

engine::Result<StoreUsage> PostgresSaveStore::Usage() {
  return Run<engine::Result<StoreUsage>>("usage", [](pqxx::connection& connection) -> engine::Result<StoreUsage> {
    pqxx::read_transaction work(connection);
    const pqxx::result rows = work.exec_prepared("usage");
    return StoreUsage{rows[0][0].as<uint64_t>(), rows[0][1].as<uint64_t>()};
  });
}

engine::Status PostgresSaveStore::Ping() {
  return Run<engine::Status>("ping", [](pqxx::connection& connection) -> engine::Status {
    pqxx::nontransaction work(connection);
    work.exec_prepared("ping");
    return {};
  });
}

}  // namespace saveserver
