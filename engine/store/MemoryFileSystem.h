#pragma once
// A file system held in memory that models what a disk keeps through a power cut: file bytes
// count as durable only after SyncFile, folder entries only after SyncFolder. Tests put the
// stores on it to simulate a crash after any operation (PowerCut) and a full disk
// (FailWriteNumber). Folders are implicit: a path's folder is everything before its last '/'.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "engine/store/FileSystem.h"

namespace engine {

// Thrown by the operation at which a planned crash happens; the test catches it, calls
// PowerCut and starts again on what the disk kept.
struct SimulatedCrash {
  uint64_t operation = 0;
};

class MemoryFileSystem final : public FileSystem {
 public:
  // What a power cut leaves of the writes that were not made durable.
  enum class CutMode {
    // Unsynced folder entries are forgotten and unsynced bytes are lost (files that never
    // reached the disk vanish; rewritten ones fall back to their last synced bytes).
    DropUnsynced,
    // Folder changes did reach the disk, but unsynced file bytes are cut to half their length
    // (a temporary file left behind truncated, a rename that carried a torn file).
    KeepEntriesTearData,
  };

  MemoryFileSystem() = default;
  // A copy is a snapshot of the whole disk: later changes to either leave the other alone.
  MemoryFileSystem(const MemoryFileSystem& other);
  MemoryFileSystem& operator=(const MemoryFileSystem& other);

  bool Exists(const std::string& path) override;
  Result<std::string> ReadFile(const std::string& path) override;
  Status WriteFile(const std::string& path, std::string_view bytes, FileAccess access = FileAccess::Private) override;
  Status SyncFile(const std::string& path) override;
  Status Rename(const std::string& from, const std::string& to) override;
  Status Remove(const std::string& path) override;
  Status SyncFolder(const std::string& folder) override;
  Status CreateFolder(const std::string& folder) override;
  Result<std::vector<std::string>> ListFolder(const std::string& folder) override;
  // Every operation takes a lock, but a test usually drives the disk step by step from one
  // thread: the background writer is used on it only when a test asks for it.
  bool UsableFromAnyThread() const override { return usableFromAnyThread_; }
  void SetUsableFromAnyThread(bool usable) { usableFromAnyThread_ = usable; }

  // Operations that change the disk (write, sync, rename, remove) counted since the start.
  uint64_t MutatingOperations() const { return operations_; }
  // The operation with this number (1-based, counted like MutatingOperations) throws
  // SimulatedCrash instead of running; 0 plans no crash. After the crash every change fails
  // (the process is gone) until PowerCut.
  void CrashAtOperation(uint64_t number) { crashAt_ = number; }
  // The WriteFile with this number (1-based, counted from now) fails as on a full disk, after
  // writing half of its bytes; 0 plans no failure.
  void FailWriteNumber(uint64_t number) {
    failWriteAt_ = number;
    writes_ = 0;
  }
  // While set, every change (write, rename, remove, file sync) fails as on a read-only file
  // system; reads and folder flushes still work.
  void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
  // Applies a power cut: afterwards the disk holds only what it would have kept.
  void PowerCut(CutMode mode);

  // Direct access for tests: put bytes on the "disk" (durably) or read them.
  void PutDurable(const std::string& path, std::string_view bytes);

 private:
  struct Inode {
    std::string data;
    std::string synced;
    bool dirty = false;
  };
  // Counts an operation; false when the disk no longer takes changes (after a crash).
  [[nodiscard]] bool CountOperation();
  static std::string FolderOf(const std::string& path);

  std::map<std::string, std::shared_ptr<Inode>> entries_;
  std::map<std::string, std::shared_ptr<Inode>> durableEntries_;
  uint64_t operations_ = 0;
  uint64_t crashAt_ = 0;
  uint64_t failWriteAt_ = 0;
  uint64_t writes_ = 0;
  bool crashed_ = false;
  bool readOnly_ = false;
  bool usableFromAnyThread_ = false;
  mutable std::recursive_mutex mutex_;
};

}  // namespace engine
