/*
 * Writes a file under a temporary name and renames it over the target, and clears out temporaries
 * that an earlier run left behind. Each step of a replacement runs only if the one before it
 * succeeded, and the caller gets the first failure.
 */
#include "engine/store/AtomicFile.h"

#include "engine/core/Log.h"

namespace engine {

Status ReplaceFileAtomically(FileSystem& files, const std::string& folder, std::string_view name,
                             std::string_view bytes, FileAccess access) {
  const std::string target = JoinPath(folder, name);
  const std::string temporary = JoinPath(folder, std::string(kTemporaryFilePrefix) + std::string(name) + ".tmp");
  // Never write into a leftover of a crash: start the temporary file afresh.
  Status status = files.Remove(temporary);
  if (status) status = files.WriteFile(temporary, bytes, access);
  // Flushed before the rename, or a crash could leave the target's name on bytes that never
  // reached the disk.
  if (status) status = files.SyncFile(temporary);
  if (status) status = files.Rename(temporary, target);
  if (!status) {
    (void)files.Remove(temporary);
    return status;
  }
  return files.SyncFolder(folder);
}

void RemoveTemporaryFiles(FileSystem& files, const std::string& folder) {
  auto names = files.ListFolder(folder);
  if (!names) return;
  for (const auto& name : names.Value()) {
    // rfind limited to position 0 is a starts-with test.
    if (name.rfind(kTemporaryFilePrefix, 0) == 0) {
      if (Status removed = files.Remove(JoinPath(folder, name)); !removed) {
        Log::Warning("cannot remove the leftover temporary file: ", removed.ErrorMessage());
      }
    }
  }
}

}  // namespace engine
