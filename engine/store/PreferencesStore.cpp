#include "engine/store/PreferencesStore.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/frame/Engine.h"
#include "engine/store/AtomicFile.h"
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
  const std::string path = JoinPath(folder_, fileName_);
  if (files_->Exists(path)) {
    auto bytes = files_->ReadFile(path);
    try {
      if (!bytes) throw StoreError(bytes.ErrorMessage());
      values_ = ParseStoreFile(bytes.Value(), fileName_);
    } catch (const StoreError& e) {
      const std::string aside = fileName_ + ".damaged";
      Log::Error("preferences: ", e.what(), "; keeping it as ", aside, " and starting with defaults");
      Status moved = files_->Rename(path, JoinPath(folder_, aside));
      if (moved) moved = files_->SyncFolder(folder_);
      if (!moved) Log::Error("preferences: ", moved.ErrorMessage());
    }
  }
  LiveStores().push_back(this);
}

PreferencesStore::~PreferencesStore() {
  if (engine_ && Engine::Current() == engine_) engine_->RemoveHandler(listener_);
  if (dirty_) (void)Save();
  auto& stores = LiveStores();
  stores.erase(std::remove(stores.begin(), stores.end(), this), stores.end());
}

PreferencesStore* PreferencesStore::Current() { return LiveStores().empty() ? nullptr : LiveStores().back(); }

PreferencesStore& PreferencesStore::Get() {
  PreferencesStore* current = Current();
  VELM_ASSERT(current != nullptr, "no preferences store was made");
  return *current;
}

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

Status PreferencesStore::Save() {
  if (!dirty_) return {};
  auto bytes = SerializeStoreFile(values_);
  Status status = bytes ? ReplaceFileAtomically(*files_, folder_, fileName_, bytes.Value())
                        : Status(Error{bytes.ErrorMessage()});
  if (!status) {
    Log::Error("preferences: cannot write ", fileName_, ": ", status.ErrorMessage());
    return status;
  }
  dirty_ = false;
  return {};
}

void PreferencesStore::AttachTo(Engine& engine) {
  if (engine_ && Engine::Current() == engine_) engine_->RemoveHandler(listener_);
  engine_ = &engine;
  listener_ = engine.AddEventListener([this](const PlatformEvent& event) {
    if (event.type == PlatformEventType::Quit || event.type == PlatformEventType::FocusLost) (void)Save();
  });
}

}  // namespace engine
