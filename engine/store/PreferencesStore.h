#pragma once
// The preferences store: single typed values (int, float, bool, 64-bit long, string) under
// string keys, kept in memory and written as one store file (the save store's format) by
// Save(). Values set without Save() still reach the disk on an ordinary exit: AttachTo makes
// the engine's quit and focus-loss events save, and the destructor saves what is pending.
//
// A getter answers its default when the key is missing or holds another type.
//
// Every Save() that changes the file is followed by a rotation of three backups
// ("<base>.bak1" newest to ".bak3", base = the name without its extension), so the backups hold
// the file as written. A damaged file found on opening is moved aside (to "<name>.damaged", so
// its bytes are kept and never overwritten) and the store starts from the newest backup that
// reads, or empty when none does; a missing file beside readable backups is restored the same
// way. Repair() says what happened, for the player.
//
// SaveLater hands the write and the rotation to a background writer (the save store's), so they
// reach the disk in order with that writer's other writes and the caller does not wait; any
// later Save() (and the destructor) first waits for it. A handed-over write that fails leaves
// the changes pending again.
//
// One store is current at a time (the one made last and not yet destroyed); the game's
// settings reach it through Current().
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Result.h"
#include "engine/store/BackgroundWriter.h"
#include "engine/store/BackupRotation.h"
#include "engine/store/FileSystem.h"
#include "engine/store/StoreFormat.h"

namespace engine {

class Engine;

class PreferencesStore {
 public:
  static constexpr std::string_view kDefaultFileName = "Preferences.json";

  // Opens (or starts) the file `fileName` in `folder`; null files: the machine's file system.
  PreferencesStore(std::string folder, std::shared_ptr<FileSystem> files = nullptr,
                   std::string fileName = std::string(kDefaultFileName));
  ~PreferencesStore();
  PreferencesStore(const PreferencesStore&) = delete;
  PreferencesStore& operator=(const PreferencesStore&) = delete;

  static PreferencesStore* Current();
  // Current(), which must exist (a programming error otherwise).
  static PreferencesStore& Get();

  int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  bool GetBool(std::string_view key, bool defaultValue = false) const;
  int64_t GetLong(std::string_view key, int64_t defaultValue = 0) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  void SetInt(std::string_view key, int32_t value) { Set(key, value); }
  void SetFloat(std::string_view key, float value) { Set(key, value); }
  void SetBool(std::string_view key, bool value) { Set(key, value); }
  void SetLong(std::string_view key, int64_t value) { Set(key, value); }
  void SetString(std::string_view key, std::string value) { Set(key, Value(std::move(value))); }
  bool HasKey(std::string_view key) const { return values_.count(key) != 0; }
  void DeleteKey(std::string_view key);

  // Writes pending changes atomically; nothing to do when nothing changed. A failure is
  // logged and returned, and the changes stay pending for the next Save().
  Status Save();
  // Hands the pending changes to `writer` without waiting; null: Save().
  Status SaveLater(const std::shared_ptr<BackgroundWriter>& writer);
  bool HasPendingChanges() const { return dirty_ || laterFailed_->load(); }
  // What opening found and did, in a plain sentence; empty when the file read as it was.
  const std::string& Repair() const { return repair_; }
  // "Preferences.bak1" for generation 1.
  std::string BackupName(int generation) const;

  // Saves on the engine's Quit and FocusLost events. Make the store after the engine and
  // destroy it first (the usual nesting); it then removes its listener itself.
  void AttachTo(Engine& engine);

 private:
  void Set(std::string_view key, Value value);
  void Open();
  // The values of a file, or the reason it cannot be read.
  Result<StoreValues> ReadValues(const std::string& name);
  BackupNames Backups() const;
  // Waits for a write handed to SaveLater; its failure makes the changes pending again.
  void WaitForLaterWrite();
  template <typename T>
  T GetTyped(std::string_view key, T defaultValue) const;

  std::string folder_;
  std::shared_ptr<FileSystem> files_;
  std::string fileName_;
  StoreValues values_;
  bool dirty_ = false;
  std::weak_ptr<BackgroundWriter> laterWriter_;
  std::shared_ptr<std::atomic<bool>> laterFailed_ = std::make_shared<std::atomic<bool>>(false);
  std::string repair_;
  Engine* engine_ = nullptr;
  uint64_t listener_ = 0;
};

}  // namespace engine
