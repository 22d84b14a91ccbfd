/*
 * Holds the file's current bytes in memory, frees the backup names from the oldest end up so that
 * no rename lands on a backup still needed, then writes the held bytes to the newest name.
 */
#include "engine/store/BackupRotation.h"

#include "engine/store/AtomicFile.h"

namespace engine {

Status RotateBackups(FileSystem& files, const std::string& folder, std::string_view file, const BackupNames& backups) {
  const std::string path = JoinPath(folder, file);
  std::array<std::string, 3> paths;
  for (size_t k = 0; k < paths.size(); ++k) paths[k] = JoinPath(folder, backups[k]);
  Result<std::string> current = Error{"missing"};
  if (files.Exists(path)) {
    current = files.ReadFile(path);
    if (!current) return Error{current.ErrorMessage()};
    // An unreadable newest backup counts as different, so the rotation goes on and pushes it down.
    if (auto newest = files.ReadFile(paths[0]); newest && newest.Value() == current.Value()) return {};
  }
  Status status;
  if (files.Exists(paths[2])) status = files.Remove(paths[2]);
  if (status && files.Exists(paths[1])) status = files.Rename(paths[1], paths[2]);
  if (status && files.Exists(paths[0])) status = files.Rename(paths[0], paths[1]);
  if (!status) return status;
  // Its own bytes, so damage to one file's blocks spares the other.
  return current ? ReplaceFileAtomically(files, folder, backups[0], current.Value()) : files.SyncFolder(folder);
}

}  // namespace engine
