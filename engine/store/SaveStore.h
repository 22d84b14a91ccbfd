#pragma once
// The save store: typed values under string keys, in named files of one folder (the player's
// data folder). Every write replaces the whole file atomically (AtomicFile.h) and is on disk
// when the call returns; SaveMany writes several keys of one file in one replacement, so they
// reach the disk together or not at all.
//
// Reads raise StoreError for a file that cannot be parsed (KeyExists and GetKeys too), for a
// key missing where no default was given, and for a value of another type than asked for;
// a missing file or key with a default gives the default. An entry that is not a regular file
// (a folder, a FIFO, a device) counts as a file that cannot be parsed. Parsed files are cached;
// the store assumes it is the only writer of its folder.
//
// Writes report failures as a Status (also logged) and leave the file on disk as it was; the
// values stay in memory, so reads answer them and the file is written with the next write of
// it or Flush() (the changes are pending until then). Stage and StageDelete change the values in
// memory only and leave the file pending: several changes then reach the disk in one write.
//
// File names are bare names ("AutoSavedGameData.bytes"): no folders, not empty, not starting
// with '.'; any other name is refused with an error.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Result.h"
#include "engine/store/BackgroundWriter.h"
#include "engine/store/BackupRotation.h"
#include "engine/store/FileSystem.h"
#include "engine/store/StoreError.h"
#include "engine/store/StoreFormat.h"
#include "engine/store/StoreValue.h"

namespace engine {

// When a change of the folder (a delete, a rename) reaches the disk: at once, or with the next
// operation that flushes the folder (every write does) or SyncFolder().
enum class Durability { Now, Later };

struct SaveStoreSettings {
  std::string folder;                  // where the files live
  std::shared_ptr<FileSystem> files;   // null: the machine's file system
};

class SaveStore {
 public:
  // The settings stores are made with unless a caller passes its own; the app sets the folder
  // once it knows the player's data folder.
  static void SetDefaultSettings(SaveStoreSettings settings);
  static SaveStoreSettings DefaultSettings();

  explicit SaveStore(SaveStoreSettings settings);

  const SaveStoreSettings& Settings() const { return settings_; }

  // Write at once. A write whose values equal what the file already holds (and nothing is
  // pending) touches no disk.
  Status Save(std::string_view key, Value value, std::string_view file);
  Status SaveMany(std::string_view file, std::vector<std::pair<std::string, Value>> entries);
  // Removes these keys in one write.
  Status DeleteKeys(std::string_view file, const std::vector<std::string>& keys);

  // Change the values in memory only; the file is written by the next write of it or Flush().
  // Fail (as Save would) for a bad name or a damaged file.
  Status Stage(std::string_view file, std::vector<std::pair<std::string, Value>> entries);
  Status StageDelete(std::string_view file, const std::vector<std::string>& keys);
  // Writes every file with pending changes, in the order they first became pending, each in
  // one atomic replacement; the first failure is returned and the rest are still tried.
  Status Flush();
  bool HasPendingWrites() const { return !pendingOrder_.empty(); }
  // Flush() and FlushLater() write this file after every other pending one: the file that
  // says where the player is reaches the disk only after what it refers to.
  void WriteLast(std::string file) { writeLast_ = std::move(file); }
  bool HasPendingWrites(std::string_view file) const;
  // Hands the pending files to the background writer (when on) without waiting; the answer is
  // the failure of an earlier background write, if one failed since the last answer. Without
  // the background writer it is Flush().
  Status FlushLater();
  // While on (and the file system can be used from another thread), FlushLater() writes on a
  // thread of its own; every other operation first waits for
  // the background writes to finish, so each keeps its meaning (Flush() and Save() are on the
  // disk when they return). A background write that fails leaves its file pending.
  void WriteInBackground(bool on);
  bool WritesInBackground() const { return background_ != nullptr; }
  // Waits for the background writes; their first failure since the last answer, if any.
  Status FinishWrites();
  // The background writer while on (null otherwise): another store of the folder hands its
  // writes to it, so they keep their order with this store's.
  const std::shared_ptr<BackgroundWriter>& Writer() const { return background_; }

  // Rotates the file's backups (BackupRotation.h) as they are on the disk after every write
  // asked for before: on the background writer when it is on (the answer is then the failure
  // of an earlier background write, if any), else at once.
  Status RotateBackups(std::string_view file, const BackupNames& backups);

  // Makes `file` hold these values in memory, pending for its next write: the start-up repair
  // uses it to play from a backup it could not move into place.
  void ReplaceInMemory(std::string_view file, StoreValues values);

  template <typename T>
  T Load(std::string_view key, std::string_view file) {
    const Value& value = Find(key, file, /*required=*/true);
    return Typed<T>(value, key, file);
  }
  template <typename T>
  T Load(std::string_view key, std::string_view file, T defaultValue) {
    const Value* value = FindOptional(key, file);
    if (!value) return defaultValue;
    return Typed<T>(*value, key, file);
  }

  bool KeyExists(std::string_view key, std::string_view file);
  Status DeleteKey(std::string_view key, std::string_view file);
  std::vector<std::string> GetKeys(std::string_view file);

  bool FileExists(std::string_view file);
  Status DeleteFile(std::string_view file, Durability durability = Durability::Now);
  Status RenameFile(std::string_view from, std::string_view to, Durability durability = Durability::Now);
  // Copies durably (its own bytes, so damage to one file's blocks spares the other); copying a
  // missing file copies nothing and succeeds.
  Status CopyFile(std::string_view from, std::string_view to);
  // Puts the folder changes made with Durability::Later on the disk.
  Status SyncFolder();
  Result<std::string> LoadRawBytes(std::string_view file);
  // Replaces the whole file by these bytes (checked only on the next read).
  Status SaveRaw(std::string_view bytes, std::string_view file);

 private:
  struct CachedFile {
    bool exists = false;
    bool pending = false;  // the values in memory differ from the file on disk
    StoreValues values;
    // The file text of each value written or read, so a write formats only what changed.
    std::map<std::string, std::string, std::less<>> texts;
    std::optional<std::string> error;  // the file exists but cannot be parsed
  };

  CachedFile& Open(std::string_view file);
  const Value* FindOptional(std::string_view key, std::string_view file);
  const Value& Find(std::string_view key, std::string_view file, bool required);
  Status WriteValues(std::string_view file, CachedFile& cached);
  Result<std::string> Assemble(std::string_view file, CachedFile& cached);
  // Waits for the background writer; failed files become pending again.
  void Settle();
  // Takes the background failures met so far (failed files become pending again), no waiting.
  void TakeLateFailures();
  // The cached file ready for a change: opened, with a valid name and not damaged.
  Result<CachedFile*> Writable(std::string_view file, std::string_view what);
  // Applies the entries to the cache; true when any value changed.
  static bool Apply(CachedFile& cached, std::vector<std::pair<std::string, Value>>& entries);
  static bool Remove(CachedFile& cached, const std::vector<std::string>& keys);
  void MarkPending(std::string_view file, CachedFile& cached);
  void Forget(std::string_view file);
  // The pending files in the order they are written.
  std::vector<std::string> WriteOrder() const;
  std::string PathOf(std::string_view file) const;
  void CheckName(std::string_view file) const;
  static Status ValidName(std::string_view file);

  template <typename T>
  static T Typed(const Value& value, std::string_view key, std::string_view file) {
    if (const T* typed = value.Get<T>()) return *typed;
    throw StoreError(WrongType(value, ValueTypeOf<T>(), key, file));
  }
  static std::string WrongType(const Value& value, ValueType wanted, std::string_view key, std::string_view file);

  SaveStoreSettings settings_;
  std::map<std::string, CachedFile, std::less<>> cache_;
  std::vector<std::string> pendingOrder_;  // files with pending changes, first pending first
  std::string writeLast_;
  std::shared_ptr<BackgroundWriter> background_;
  Status lateFailure_;  // the first background failure not yet answered
};

}  // namespace engine
