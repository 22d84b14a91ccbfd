/*
 * Keeps the settings in values_ and uses dirty_ to tell whether the disk is behind them. Opening
 * fills the map from the file or the first backup that reads, setters and DeleteKey change it, and
 * Save or SaveLater turns it into text, replaces the file and then rotates the backups. A
 * background write does not touch the store: it reports failure through the shared laterFailed_
 * flag, which the next save turns back into dirty_. The store has no lock of its own, so calls to
 * it must not overlap.
 */
#include "engine/store/PreferencesStore.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/frame/Engine.h"
#include "engine/store/AtomicFile.h"
#include "engine/store/BackupRotation.h"
#include "engine/core/Utf8.h"
#include "engine/store/StoreError.h"

namespace engine {
namespace {
// The live stores, oldest first; the current one is the newest. Each removes itself when
// destroyed, in whatever order that happens, so Current() never names a destroyed store.
std::vector<PreferencesStore*>& LiveStores() {
  static std::vector<PreferencesStore*> stores;
  return stores;
}
}  // namespace

PreferencesStore::PreferencesStore(std::string folder, std::shared_ptr<FileSystem> files, std::string fileName)
    : folder_(std::move(folder)), files_(std::move(files)), fileName_(std::move(fileName)) {
  if (!files_) files_ = std::make_shared<PosixFileSystem>();
  if (!folder_.empty()) {
    if (Status made = files_->CreateFolder(folder_); !made) Log::Error("preferences: ", made.ErrorMessage());
  }
  // Needs the folder already, since a restore saves from within Open. The store joins the list
  // only afterwards, so Current() does not answer one that is still loading.
  Open();
  LiveStores().push_back(this);
}

std::string PreferencesStore::BackupName(int generation) const {
  const size_t dot = fileName_.rfind('.');
  // Cuts at the last dot: "a.b.json" gives "a.b.bak1", and a name without a dot is kept whole.
  return (dot == std::string::npos ? fileName_ : fileName_.substr(0, dot)) + ".bak" + std::to_string(generation);
}

Result<StoreValues> PreferencesStore::ReadValues(const std::string& name) {
  auto bytes = files_->ReadFile(JoinPath(folder_, name));
  if (!bytes) return Error{bytes.ErrorMessage()};
  try {
    return ParseStoreFile(bytes.Value(), name);
  } catch (const StoreError& e) {
    return Error{e.what()};
  }
}

void PreferencesStore::Open() {
  const std::string path = JoinPath(folder_, fileName_);
  const bool exists = files_->Exists(path);
  if (exists) {
    auto values = ReadValues(fileName_);
    if (values) {
      values_ = std::move(values).Value();
      return;
    }
    const std::string aside = fileName_ + ".damaged";
    Log::Error("preferences: ", values.ErrorMessage(), "; keeping it as ", aside);
    // Has to come before the restore, whose Save() would replace the damaged file.
    Status moved = files_->Rename(path, JoinPath(folder_, aside));
    if (moved) moved = files_->SyncFolder(folder_);
    if (!moved) Log::Error("preferences: ", moved.ErrorMessage());
    repair_ = fileName_ + " could not be read (kept as " + aside + ")";
  }
  for (int generation = 1; generation <= 3; ++generation) {
    const std::string backup = BackupName(generation);
    if (!files_->Exists(JoinPath(folder_, backup))) continue;
    auto values = ReadValues(backup);
    if (!values) {
      Log::Error("preferences: ", values.ErrorMessage());
      continue;
    }
    values_ = std::move(values).Value();
    dirty_ = true;  // the next Save() puts the restored values back under the file's name
    repair_ = (repair_.empty() ? fileName_ + " was missing" : repair_) + "; the settings and tickets were restored from " +
              backup + ".";
    // Save() rotates too: a restore from .bak2 past a damaged .bak1 moves the good copy to .bak3
    // and the damaged one to .bak2, with the restored text as the new .bak1.
    Log::Warning("preferences: ", repair_);
    (void)Save();
    return;
  }
  // With no file and no readable backup repair_ stays empty, as on a first start.
  if (!repair_.empty()) repair_ += "; no backup could be read, so the settings and tickets start from their defaults.";
}

BackupNames PreferencesStore::Backups() const { return {BackupName(1), BackupName(2), BackupName(3)}; }

PreferencesStore::~PreferencesStore() {
  // The pointer is compared before it is used, because the engine may be gone already.
  if (engine_ && Engine::Current() == engine_) engine_->RemoveHandler(listener_);
  (void)Save();
  auto& stores = LiveStores();
  stores.erase(std::remove(stores.begin(), stores.end(), this), stores.end());
}

PreferencesStore* PreferencesStore::Current() { return LiveStores().empty() ? nullptr : LiveStores().back(); }

PreferencesStore& PreferencesStore::Get() {
  PreferencesStore* current = Current();
  VELM_ASSERT(current != nullptr, "no preferences store was made");
  return *current;
}

// Types must match exactly, with no conversion: after SetInt("a", 5), GetLong("a", 1) answers 1.
template <typename T>
T PreferencesStore::GetTyped(std::string_view key, T defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const T* value = it->second.Get<T>();
  return value ? *value : defaultValue;
}

int32_t PreferencesStore::GetInt(std::string_view key, int32_t defaultValue) const { return GetTyped(key, defaultValue); }
float PreferencesStore::GetFloat(std::string_view key, float defaultValue) const { return GetTyped(key, defaultValue); }
bool PreferencesStore::GetBool(std::string_view key, bool defaultValue) const { return GetTyped(key, defaultValue); }
int64_t PreferencesStore::GetLong(std::string_view key, int64_t defaultValue) const {
  return GetTyped(key, defaultValue);
}
std::string PreferencesStore::GetString(std::string_view key, std::string_view defaultValue) const {
  // Converted so that T is std::string, the type SetString stores.
  return GetTyped(key, std::string(defaultValue));
}

void PreferencesStore::Set(std::string_view key, Value value) {
  // Refused here, not at Save(): one bad value must not keep every other change off the disk.
  if (const auto* text = value.Get<std::string>(); text && !IsValidUtf8(*text)) {
    Log::Error("preferences: the text for \"", key, "\" is not valid UTF-8; not stored");
    return;
  }
  if (const auto* number = value.Get<float>(); number && !std::isfinite(*number)) {
    Log::Error("preferences: the value for \"", key, "\" is not a finite number; not stored");
    return;
  }
  if (!IsValidUtf8(key)) {
    Log::Error("preferences: a key is not valid UTF-8; not stored");
    return;
  }
  auto it = values_.find(key);
  if (it != values_.end()) {
    // Setting an equal value leaves dirty_ alone, so it does not cause a write by itself.
    if (it->second == value) return;
    it->second = std::move(value);
  } else {
    values_.emplace(std::string(key), std::move(value));
  }
  dirty_ = true;
}

void PreferencesStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  dirty_ = true;
}

void PreferencesStore::WaitForLaterWrite() {
  // Finish comes before the flag is read, or a failure in the last write could slip past. exchange
  // clears the flag, so one failure is taken up once.
  if (auto writer = laterWriter_.lock()) writer->Finish();
  laterWriter_.reset();
  // A handed-over write that failed leaves the values pending, as a failed Save() does.
  if (laterFailed_->exchange(false)) dirty_ = true;
}

Status PreferencesStore::Save() {
  // Waits even with nothing pending, since the write under way may fail and set dirty_; it also
  // keeps an older text from landing on top of this one.
  WaitForLaterWrite();
  if (!dirty_) return {};
  auto bytes = SerializeStoreFile(values_);
  Status status = bytes ? ReplaceFileAtomically(*files_, folder_, fileName_, bytes.Value())
                        : Status(Error{bytes.ErrorMessage()});
  if (!status) {
    Log::Error("preferences: cannot write ", fileName_, ": ", status.ErrorMessage());
    return status;
  }
  dirty_ = false;
  // After the file: the backups then hold what was written. A rotation that fails leaves the
  // file written and the backups readable (moved part-way at worst).
  if (Status rotated = RotateBackups(*files_, folder_, fileName_, Backups()); !rotated) {
    Log::Error("preferences: cannot rotate the backups: ", rotated.ErrorMessage());
  }
  return {};
}

Status PreferencesStore::SaveLater(const std::shared_ptr<BackgroundWriter>& writer) {
  if (!writer) return Save();
  // Does not wait: a failure that arrives after this check stays in the flag for the next save.
  if (laterFailed_->exchange(false)) dirty_ = true;
  if (!dirty_) return {};
  // Serialized before the hand-over, as values_ may change once this returns.
  auto bytes = SerializeStoreFile(values_);
  if (!bytes) {
    Log::Error("preferences: cannot write ", fileName_, ": ", bytes.ErrorMessage());
    return Error{bytes.ErrorMessage()};
  }
  // The task owns copies of what it needs: the store may be gone when it runs.
  auto task = [files = files_, folder = folder_, name = fileName_, backups = Backups(), failed = laterFailed_,
               text = std::move(bytes).Value()]() -> Status {
    Status status = ReplaceFileAtomically(*files, folder, name, text);
    if (!status) {
      // The flag is shared, so it outlives the store; dirty_ is a plain member that the task must
      // not touch.
      failed->store(true);
      return status;
    }
    if (Status rotated = RotateBackups(*files, folder, name, backups); !rotated) {
      Log::Error("preferences: cannot rotate the backups: ", rotated.ErrorMessage());
    }
    return {};
  };
  writer->Run(fileName_, std::move(task));
  laterWriter_ = writer;
  // Means handed over, not written. A failure, even during Run, still shows in HasPendingChanges()
  // through laterFailed_.
  dirty_ = false;
  return {};
}

void PreferencesStore::AttachTo(Engine& engine) {
  // listener_ holds one number, so an earlier listener must go before it is overwritten; otherwise
  // the destructor could not remove it and its callback would keep pointing at a dead store.
  if (engine_ && Engine::Current() == engine_) engine_->RemoveHandler(listener_);
  engine_ = &engine;
  listener_ = engine.AddEventListener([this](const PlatformEvent& event) {
    if (event.type == PlatformEventType::Quit || event.type == PlatformEventType::FocusLost) (void)Save();
  });
}

}  // namespace engine
