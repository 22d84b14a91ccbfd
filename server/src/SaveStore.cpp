/*
 * Chooses the store by the form of the database address and hands a failed open back as an error.
 */
#include "SaveStore.h"

#include "PostgresSaveStore.h"
#include "ServerSettings.h"
#include "SqliteSaveStore.h"

namespace saveserver {

engine::Result<std::unique_ptr<SaveStore>> OpenSaveStore(const std::string& database, const StoreOptions& options) {
  if (IsPostgresAddress(database)) {
    auto store = PostgresSaveStore::Open(database);
    if (!store) return engine::Error{store.ErrorMessage()};
    return std::unique_ptr<SaveStore>(std::move(store).Value());
  }
  // SQLite takes an empty file name for a temporary database that vanishes on close, so it must
  // not get that far.
  if (database.empty()) return engine::Error{"no database given"};
  auto store = SqliteSaveStore::Open(database, options.sqliteSyncEveryCommit);
  if (!store) return engine::Error{store.ErrorMessage()};
  return std::unique_ptr<SaveStore>(std::move(store).Value());
}

}  // namespace saveserver
