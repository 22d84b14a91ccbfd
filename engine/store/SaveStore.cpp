#include "engine/store/SaveStore.h"

#include <algorithm>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/store/AtomicFile.h"

namespace engine {
namespace {

std::mutex g_defaultsMutex;
SaveStoreSettings g_defaults;

Status Logged(Status status, std::string_view what) {
  if (!status) Log::Error("save store: ", what, ": ", status.ErrorMessage());
  return status;
}

}  // namespace

void SaveStore::SetDefaultSettings(SaveStoreSettings settings) {
  std::lock_guard lock(g_defaultsMutex);
  g_defaults = std::move(settings);
}

SaveStoreSettings SaveStore::DefaultSettings() {
  std::lock_guard lock(g_defaultsMutex);
  return g_defaults;
}

SaveStore::SaveStore(SaveStoreSettings settings) : settings_(std::move(settings)) {
  if (!settings_.files) settings_.files = std::make_shared<PosixFileSystem>();
  if (!settings_.folder.empty()) {
    if (Status made = settings_.files->CreateFolder(settings_.folder); !made) {
      Log::Error("save store: ", made.ErrorMessage());
    }
  }
  RemoveTemporaryFiles(*settings_.files, settings_.folder);
}

Status SaveStore::ValidName(std::string_view file) {
  if (file.empty()) return Error{"a save file needs a name"};
  if (file.front() == '.' || file.find('/') != std::string_view::npos || file.find('\\') != std::string_view::npos ||
      file.find('\0') != std::string_view::npos) {
    return Error{"\"" + std::string(file) + "\" is not a bare file name"};
  }
  return {};
}

void SaveStore::CheckName(std::string_view file) const {
  if (Status valid = ValidName(file); !valid) throw StoreError("save store: " + valid.ErrorMessage());
}

std::string SaveStore::PathOf(std::string_view file) const { return JoinPath(settings_.folder, file); }

SaveStore::CachedFile& SaveStore::Open(std::string_view file) {
  CheckName(file);
  if (auto it = cache_.find(file); it != cache_.end()) return it->second;
  Settle();
  CachedFile cached;
  const std::string path = PathOf(file);
  if (settings_.files->Exists(path)) {
    cached.exists = true;
    auto bytes = settings_.files->ReadFile(path);
    if (!bytes) {
      cached.error = bytes.ErrorMessage();
    } else {
      try {
        cached.values = ParseStoreFile(bytes.Value(), file);
      } catch (const StoreError& e) {
        cached.error = e.what();
      }
    }
  }
  return cache_.emplace(std::string(file), std::move(cached)).first->second;
}

const Value* SaveStore::FindOptional(std::string_view key, std::string_view file) {
  CachedFile& cached = Open(file);
  if (cached.error) throw StoreError(*cached.error);
  auto it = cached.values.find(key);
  return it == cached.values.end() ? nullptr : &it->second;
}

const Value& SaveStore::Find(std::string_view key, std::string_view file, bool required) {
  const Value* value = FindOptional(key, file);
  if (!value && required) {
    const bool exists = Open(file).exists;
    throw StoreError(exists ? "key \"" + std::string(key) + "\" not found in " + std::string(file)
                            : "save file " + std::string(file) + " does not exist (looking for \"" +
                                  std::string(key) + "\")");
  }
  return *value;
}

std::string SaveStore::WrongType(const Value& value, ValueType wanted, std::string_view key, std::string_view file) {
  return "key \"" + std::string(key) + "\" in " + std::string(file) + " holds a " + value.TypeName() + ", not a " +
         std::string(ValueTypeName(wanted));
}

Result<std::string> SaveStore::Assemble(std::string_view file, CachedFile& cached) {
  std::vector<const std::string*> entries;
  entries.reserve(cached.values.size());
  for (const auto& [key, value] : cached.values) {
    auto text = cached.texts.find(key);
    if (text == cached.texts.end()) {
      auto made = SerializeStoreEntry(key, value);
      if (!made) return Error{"cannot save " + std::string(file) + ": " + made.ErrorMessage()};
      text = cached.texts.emplace(key, std::move(made).Value()).first;
    }
    entries.push_back(&text->second);
  }
  return AssembleStoreFile(entries);
}

Status SaveStore::WriteValues(std::string_view file, CachedFile& cached) {
  Settle();
  auto bytes = Assemble(file, cached);
  Status status = bytes ? ReplaceFileAtomically(*settings_.files, settings_.folder, file, bytes.Value())
                        : Status(Error{bytes.ErrorMessage()});
  if (!status) {
    // The disk still holds the old file; the values stay in memory, pending for the next write.
    MarkPending(file, cached);
    return Logged(std::move(status), "cannot write " + std::string(file));
  }
  cached.exists = true;
  cached.pending = false;
  std::erase(pendingOrder_, file);
  return {};
}

void SaveStore::WriteInBackground(bool on) {
  if (on && !background_ && settings_.files->UsableFromAnyThread()) {
    background_ = std::make_shared<BackgroundWriter>(settings_.files, settings_.folder);
  }
  if (!on && background_) {
    Settle();
    background_.reset();
  }
}

void SaveStore::Settle() {
  if (!background_) return;
  background_->Finish();
  TakeLateFailures();
}

Status SaveStore::FinishWrites() {
  Settle();
  return std::exchange(lateFailure_, Status{});
}

void SaveStore::TakeLateFailures() {
  for (auto& [file, status] : background_->TakeFailures()) {
    (void)Logged(status, "cannot write " + file);
    if (auto it = cache_.find(file); it != cache_.end()) MarkPending(file, it->second);
    if (lateFailure_) lateFailure_ = std::move(status);
  }
}

Status SaveStore::RotateBackups(std::string_view file, const BackupNames& backups) {
  if (Status valid = ValidName(file); !valid) return Logged(std::move(valid), "cannot rotate the backups");
  for (const auto& backup : backups) {
    if (Status valid = ValidName(backup); !valid) return Logged(std::move(valid), "cannot rotate the backups");
    Forget(backup);  // read again from the disk when next asked for
  }
  if (!background_) {
    return Logged(engine::RotateBackups(*settings_.files, settings_.folder, file, backups),
                  "cannot rotate the backups of " + std::string(file));
  }
  TakeLateFailures();
  // Nothing rotates after a write of the file that failed: the backups hold what was written.
  auto task = [writer = background_.get(), files = settings_.files, folder = settings_.folder, name = std::string(file),
               backups] {
    return writer->LastWriteFailed(name) ? Status{} : engine::RotateBackups(*files, folder, name, backups);
  };
  background_->Run(backups[0], std::move(task));
  return std::exchange(lateFailure_, Status{});
}

Status SaveStore::FlushLater() {
  if (!background_) return Flush();
  // Failures met so far, without waiting for the writes in flight.
  TakeLateFailures();
  Status result = std::exchange(lateFailure_, Status{});
  const std::vector<std::string> files = WriteOrder();
  pendingOrder_.clear();
  for (const auto& file : files) {
    auto it = cache_.find(file);
    if (it == cache_.end() || !it->second.pending) continue;
    auto bytes = Assemble(file, it->second);
    if (!bytes) {
      pendingOrder_.push_back(file);
      if (result) result = Logged(Error{bytes.ErrorMessage()}, "cannot write " + file);
      continue;
    }
    it->second.pending = false;
    it->second.exists = true;
    background_->Write(file, std::move(bytes).Value());
  }
  return result;
}

Result<SaveStore::CachedFile*> SaveStore::Writable(std::string_view file, std::string_view what) {
  if (Status valid = ValidName(file); !valid) return Error{Logged(std::move(valid), what).ErrorMessage()};
  CachedFile& cached = Open(file);
  if (cached.error) {
    return Error{Logged(Error{std::string(what) + " " + std::string(file) + ", which is damaged: " + *cached.error},
                        "save")
                     .ErrorMessage()};
  }
  return &cached;
}

bool SaveStore::Apply(CachedFile& cached, std::vector<std::pair<std::string, Value>>& entries) {
  bool changed = false;
  for (auto& [key, value] : entries) {
    auto it = cached.values.find(key);
    if (it != cached.values.end() && it->second == value) continue;
    changed = true;
    if (auto text = cached.texts.find(key); text != cached.texts.end()) cached.texts.erase(text);
    cached.values.insert_or_assign(std::move(key), std::move(value));
  }
  return changed;
}

bool SaveStore::Remove(CachedFile& cached, const std::vector<std::string>& keys) {
  bool changed = false;
  for (const auto& key : keys) {
    auto it = cached.values.find(key);
    if (it == cached.values.end()) continue;
    changed = true;
    if (auto text = cached.texts.find(key); text != cached.texts.end()) cached.texts.erase(text);
    cached.values.erase(it);
  }
  return changed;
}

void SaveStore::MarkPending(std::string_view file, CachedFile& cached) {
  if (cached.pending) return;
  cached.pending = true;
  pendingOrder_.emplace_back(file);
}

void SaveStore::Forget(std::string_view file) {
  if (auto it = cache_.find(file); it != cache_.end()) cache_.erase(it);
  std::erase(pendingOrder_, file);
}

Status SaveStore::Save(std::string_view key, Value value, std::string_view file) {
  std::vector<std::pair<std::string, Value>> entries;
  entries.emplace_back(std::string(key), std::move(value));
  return SaveMany(file, std::move(entries));
}

Status SaveStore::SaveMany(std::string_view file, std::vector<std::pair<std::string, Value>> entries) {
  auto cached = Writable(file, "cannot save into");
  if (!cached) return Error{cached.ErrorMessage()};
  CachedFile& target = *cached.Value();
  // Nothing new and nothing pending: the file already holds these values.
  if (!Apply(target, entries) && !target.pending && target.exists) return {};
  return WriteValues(file, target);
}

Status SaveStore::DeleteKeys(std::string_view file, const std::vector<std::string>& keys) {
  auto cached = Writable(file, "cannot delete keys of");
  if (!cached) return Error{cached.ErrorMessage()};
  CachedFile& target = *cached.Value();
  if (!Remove(target, keys) && !target.pending) return {};
  return WriteValues(file, target);
}

Status SaveStore::Stage(std::string_view file, std::vector<std::pair<std::string, Value>> entries) {
  auto cached = Writable(file, "cannot save into");
  if (!cached) return Error{cached.ErrorMessage()};
  if (Apply(*cached.Value(), entries)) MarkPending(file, *cached.Value());
  return {};
}

Status SaveStore::StageDelete(std::string_view file, const std::vector<std::string>& keys) {
  auto cached = Writable(file, "cannot delete keys of");
  if (!cached) return Error{cached.ErrorMessage()};
  if (Remove(*cached.Value(), keys)) MarkPending(file, *cached.Value());
  return {};
}

std::vector<std::string> SaveStore::WriteOrder() const {
  std::vector<std::string> files = pendingOrder_;
  std::stable_partition(files.begin(), files.end(), [this](const std::string& file) { return file != writeLast_; });
  return files;
}

Status SaveStore::Flush() {
  Status result;
  // A copy: each write takes its file off the list.
  const std::vector<std::string> files = WriteOrder();
  for (const auto& file : files) {
    auto it = cache_.find(file);
    if (it == cache_.end() || !it->second.pending) continue;
    Status status = WriteValues(file, it->second);
    if (result && !status) result = std::move(status);
  }
  if (Status late = FinishWrites(); result && !late) result = std::move(late);
  return result;
}

bool SaveStore::HasPendingWrites(std::string_view file) const {
  auto it = cache_.find(file);
  return it != cache_.end() && it->second.pending;
}

void SaveStore::ReplaceInMemory(std::string_view file, StoreValues values) {
  CheckName(file);
  Forget(file);
  CachedFile cached;
  cached.values = std::move(values);
  CachedFile& stored = cache_.emplace(std::string(file), std::move(cached)).first->second;
  MarkPending(file, stored);
}

bool SaveStore::KeyExists(std::string_view key, std::string_view file) { return FindOptional(key, file) != nullptr; }

Status SaveStore::DeleteKey(std::string_view key, std::string_view file) {
  return DeleteKeys(file, {std::string(key)});
}

std::vector<std::string> SaveStore::GetKeys(std::string_view file) {
  CachedFile& cached = Open(file);
  if (cached.error) throw StoreError(*cached.error);
  std::vector<std::string> keys;
  keys.reserve(cached.values.size());
  for (const auto& [key, value] : cached.values) keys.push_back(key);
  return keys;
}

bool SaveStore::FileExists(std::string_view file) {
  if (!ValidName(file)) return false;
  // A file with pending changes exists for its readers, written or not.
  if (auto it = cache_.find(file); it != cache_.end()) return it->second.exists || it->second.pending;
  Settle();
  return settings_.files->Exists(PathOf(file));
}

Status SaveStore::DeleteFile(std::string_view file, Durability durability) {
  if (Status valid = ValidName(file); !valid) return Logged(std::move(valid), "cannot delete");
  Settle();
  Forget(file);
  Status status = settings_.files->Remove(PathOf(file));
  if (status && durability == Durability::Now) status = settings_.files->SyncFolder(settings_.folder);
  return Logged(std::move(status), "cannot delete " + std::string(file));
}

Status SaveStore::RenameFile(std::string_view from, std::string_view to, Durability durability) {
  if (Status valid = ValidName(from); !valid) return Logged(std::move(valid), "cannot rename");
  if (Status valid = ValidName(to); !valid) return Logged(std::move(valid), "cannot rename");
  Settle();
  Forget(from);
  Forget(to);
  Status status = settings_.files->Rename(PathOf(from), PathOf(to));
  if (status && durability == Durability::Now) status = settings_.files->SyncFolder(settings_.folder);
  return Logged(std::move(status), "cannot rename " + std::string(from) + " to " + std::string(to));
}

Status SaveStore::CopyFile(std::string_view from, std::string_view to) {
  if (Status valid = ValidName(from); !valid) return Logged(std::move(valid), "cannot copy");
  if (Status valid = ValidName(to); !valid) return Logged(std::move(valid), "cannot copy");
  if (!FileExists(from)) return {};
  Settle();
  Forget(to);
  auto bytes = settings_.files->ReadFile(PathOf(from));
  if (!bytes) return Logged(Error{bytes.ErrorMessage()}, "cannot copy " + std::string(from));
  return SaveRaw(bytes.Value(), to);
}

Status SaveStore::SyncFolder() {
  Settle();
  return Logged(settings_.files->SyncFolder(settings_.folder), "cannot flush the folder");
}

Result<std::string> SaveStore::LoadRawBytes(std::string_view file) {
  if (Status valid = ValidName(file); !valid) return Error{valid.ErrorMessage()};
  Settle();
  return settings_.files->ReadFile(PathOf(file));
}

Status SaveStore::SaveRaw(std::string_view bytes, std::string_view file) {
  if (Status valid = ValidName(file); !valid) return Logged(std::move(valid), "cannot save");
  Settle();
  Forget(file);
  return Logged(ReplaceFileAtomically(*settings_.files, settings_.folder, file, bytes),
                "cannot write " + std::string(file));
}

}  // namespace engine
