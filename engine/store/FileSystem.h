#pragma once
// The few file operations the stores are built on, behind an interface so that tests can put
// a simulated disk beneath them (crashes after any operation, a full disk). Paths are plain
// strings; the stores build them from their folder and a checked bare file name.
//
// Durability is explicit: WriteFile leaves the bytes in the operating system's cache, SyncFile
// puts a file's bytes on the disk, SyncFolder puts the folder's entries (creations, renames,
// removals) on the disk. Rename replaces an existing target in one step.
//
// Exists answers true for any entry, also one that is not a regular file (a folder, a FIFO, a
// link to a device); ReadFile reads regular files only and fails for anything else, so the
// stores count such an entry as a damaged file, never as a missing one.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"

namespace engine {

// Who may read a file that WriteFile creates: the player's data is private to the user; content
// built for the game (the tables) is readable by all.
enum class FileAccess { Private, Shared };

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  virtual bool Exists(const std::string& path) = 0;
  virtual Result<std::string> ReadFile(const std::string& path) = 0;
  // Creates or truncates the file and writes the bytes (not yet durable).
  virtual Status WriteFile(const std::string& path, std::string_view bytes,
                           FileAccess access = FileAccess::Private) = 0;
  virtual Status SyncFile(const std::string& path) = 0;
  virtual Status Rename(const std::string& from, const std::string& to) = 0;
  // Removing a missing file succeeds.
  virtual Status Remove(const std::string& path) = 0;
  virtual Status SyncFolder(const std::string& folder) = 0;
  virtual Status CreateFolder(const std::string& folder) = 0;
  // The names (not paths) of the plain files in a folder.
  virtual Result<std::vector<std::string>> ListFolder(const std::string& folder) = 0;
  // Whether another thread may use the file system while this one does other work (the
  // stores' background writer needs it; a file system that says no is written on the caller's
  // thread).
  virtual bool UsableFromAnyThread() const { return false; }
};

// The machine's own file system (POSIX calls, fsync for durability).
class PosixFileSystem final : public FileSystem {
 public:
  bool Exists(const std::string& path) override;
  Result<std::string> ReadFile(const std::string& path) override;
  Status WriteFile(const std::string& path, std::string_view bytes, FileAccess access = FileAccess::Private) override;
  Status SyncFile(const std::string& path) override;
  Status Rename(const std::string& from, const std::string& to) override;
  Status Remove(const std::string& path) override;
  Status SyncFolder(const std::string& folder) override;
  Status CreateFolder(const std::string& folder) override;
  Result<std::vector<std::string>> ListFolder(const std::string& folder) override;
  bool UsableFromAnyThread() const override { return true; }
};

// "folder/name", or the name alone when the folder is empty.
std::string JoinPath(const std::string& folder, std::string_view name);

}  // namespace engine
