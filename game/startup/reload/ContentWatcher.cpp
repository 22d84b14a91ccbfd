/*
 * Finds changes by comparing a fresh snapshot of the folder with the one kept from the last
 * change.
 */
#include "game/startup/reload/ContentWatcher.h"

namespace vantor::reload {

namespace fs = std::filesystem;

// folder_ is declared before last_, so Take() can already read it here.
ContentWatcher::ContentWatcher(fs::path folder) : folder_(std::move(folder)), last_(Take()) {}

ContentWatcher::Snapshot ContentWatcher::Take() const {
  Snapshot files;
  std::error_code error;
  // With the error code, a folder that cannot be opened gives an empty snapshot, not an exception.
  for (const auto& entry : fs::directory_iterator(folder_, error)) {
    if (entry.path().extension() != ".tsv" || !entry.is_regular_file(error)) continue;
    const uintmax_t size = entry.file_size(error);
    const auto time = entry.last_write_time(error);
    files.emplace(entry.path().filename().string(), std::pair{size, time});
  }
  return files;
}

bool ContentWatcher::Poll() {
  Snapshot now = Take();
  if (now == last_) return false;
  last_ = std::move(now);
  return true;
}

}  // namespace vantor::reload
