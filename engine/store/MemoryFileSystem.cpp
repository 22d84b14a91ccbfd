/*
 * Models a disk as two maps from path to shared inode: entries_ is what the running process sees,
 * durableEntries_ what a power cut can fall back to. Each inode likewise holds its live bytes
 * beside the last synced ones. Writes, renames and removals touch the live side, SyncFile and
 * SyncFolder carry bytes and entries across, and PowerCut makes both sides agree again. Writes,
 * syncs, renames and removals pass CountOperation under the lock before doing anything, so a
 * planned crash leaves the disk as the previous operation left it.
 */
#include "engine/store/MemoryFileSystem.h"

#include <set>

namespace engine {

std::string MemoryFileSystem::FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

MemoryFileSystem::MemoryFileSystem(const MemoryFileSystem& other) { *this = other; }

MemoryFileSystem& MemoryFileSystem::operator=(const MemoryFileSystem& other) {
  if (this == &other) return *this;
  // scoped_lock takes both mutexes without deadlock, even when two disks are assigned to each
  // other at once.
  std::scoped_lock lock(mutex_, other.mutex_);
  // Copy every file once, keeping a file that has both a current and a durable entry shared.
  std::map<const Inode*, std::shared_ptr<Inode>> copies;
  // Copying each map on its own would split a shared inode in two, and a later SyncFile would then
  // miss the durable entry.
  auto copyOf = [&copies](const std::shared_ptr<Inode>& inode) {
    auto& copy = copies[inode.get()];
    if (!copy) copy = std::make_shared<Inode>(*inode);
    return copy;
  };
  entries_.clear();
  durableEntries_.clear();
  for (const auto& [path, inode] : other.entries_) entries_[path] = copyOf(inode);
  for (const auto& [path, inode] : other.durableEntries_) durableEntries_[path] = copyOf(inode);
  operations_ = other.operations_;
  crashAt_ = other.crashAt_;
  failWriteAt_ = other.failWriteAt_;
  writes_ = other.writes_;
  crashed_ = other.crashed_;
  readOnly_ = other.readOnly_;
  usableFromAnyThread_ = other.usableFromAnyThread_;
  return *this;
}

// The caller holds mutex_. With crashAt_ at 3, the third operation throws before it changes
// anything; later ones get false and are not counted.
bool MemoryFileSystem::CountOperation() {
  if (crashed_) return false;
  ++operations_;
  if (crashAt_ != 0 && operations_ == crashAt_) {
    crashAt_ = 0;
    crashed_ = true;
    throw SimulatedCrash{operations_};
  }
  return true;
}

namespace {
Error Gone(const std::string& path) { return Error{"cannot change " + path + ": the process has crashed"}; }
Error ReadOnly(const std::string& path) { return Error{"cannot change " + path + ": Read-only file system"}; }
}  // namespace

bool MemoryFileSystem::Exists(const std::string& path) {
  std::lock_guard lock(mutex_);
  return entries_.count(path) != 0;
}

Result<std::string> MemoryFileSystem::ReadFile(const std::string& path) {
  std::lock_guard lock(mutex_);
  auto it = entries_.find(path);
  if (it == entries_.end()) return Error{"cannot open " + path + ": No such file or directory"};
  return it->second->data;
}

Status MemoryFileSystem::WriteFile(const std::string& path, std::string_view bytes, FileAccess) {
  std::lock_guard lock(mutex_);
  if (!CountOperation()) return Gone(path);
  if (readOnly_) return ReadOnly(path);
  // Rewrites an existing inode in place, so a durable entry sharing it keeps the old bytes in
  // synced until SyncFile.
  auto& inode = entries_[path];
  if (!inode) inode = std::make_shared<Inode>();
  ++writes_;
  if (failWriteAt_ != 0 && writes_ == failWriteAt_) {
    failWriteAt_ = 0;
    // Of 5 bytes 2 stay, and the plan is used up, so a retry can succeed.
    inode->data.assign(bytes.substr(0, bytes.size() / 2));
    inode->dirty = true;
    return Error{"cannot write " + path + ": No space left on device"};
  }
  inode->data.assign(bytes);
  inode->dirty = true;
  return {};
}

Status MemoryFileSystem::SyncFile(const std::string& path) {
  std::lock_guard lock(mutex_);
  if (!CountOperation()) return Gone(path);
  if (readOnly_) return ReadOnly(path);
  auto it = entries_.find(path);
  if (it == entries_.end()) return Error{"cannot open " + path + ": No such file or directory"};
  it->second->synced = it->second->data;
  it->second->dirty = false;
  return {};
}

Status MemoryFileSystem::Rename(const std::string& from, const std::string& to) {
  std::lock_guard lock(mutex_);
  if (!CountOperation()) return Gone(from);
  if (readOnly_) return ReadOnly(from);
  auto it = entries_.find(from);
  if (it == entries_.end()) return Error{"cannot rename " + from + " to " + to + ": No such file or directory"};
  auto inode = it->second;
  // The inode moves with its dirty state. A durable target that is replaced stays in
  // durableEntries_ until SyncFolder, so dropping unsynced changes brings it back.
  entries_.erase(it);
  entries_[to] = std::move(inode);
  return {};
}

Status MemoryFileSystem::Remove(const std::string& path) {
  std::lock_guard lock(mutex_);
  if (!CountOperation()) return Gone(path);
  // Removing a missing file changes nothing, so it succeeds even here.
  if (readOnly_) return entries_.count(path) ? Status(ReadOnly(path)) : Status();
  entries_.erase(path);
  return {};
}

Status MemoryFileSystem::SyncFolder(const std::string& folder) {
  std::lock_guard lock(mutex_);
  if (!CountOperation()) return Gone(folder);
  for (auto it = durableEntries_.begin(); it != durableEntries_.end();) {
    if (FolderOf(it->first) == folder && entries_.count(it->first) == 0) {
      it = durableEntries_.erase(it);
    } else {
      ++it;
    }
  }
  for (const auto& [path, inode] : entries_) {
    if (FolderOf(path) == folder) durableEntries_[path] = inode;
  }
  return {};
}

Status MemoryFileSystem::CreateFolder(const std::string&) { return {}; }

Result<std::vector<std::string>> MemoryFileSystem::ListFolder(const std::string& folder) {
  std::lock_guard lock(mutex_);
  std::vector<std::string> names;
  for (const auto& [path, inode] : entries_) {
    if (FolderOf(path) == folder) names.push_back(folder.empty() ? path : path.substr(folder.size() + 1));
  }
  return names;
}

void MemoryFileSystem::PowerCut(CutMode mode) {
  std::lock_guard lock(mutex_);
  // A move between folders with only the new one synced can leave two durable paths on one inode;
  // seen handles it once.
  std::set<Inode*> seen;
  if (mode == CutMode::DropUnsynced) {
    entries_ = durableEntries_;
    for (auto& [path, inode] : entries_) {
      if (seen.insert(inode.get()).second) {
        // A file whose entry was synced but whose bytes never were comes back empty.
        inode->data = inode->synced;
        inode->dirty = false;
      }
    }
  } else {
    durableEntries_ = entries_;
    for (auto& [path, inode] : entries_) {
      if (seen.insert(inode.get()).second && inode->dirty) {
        // Only dirty files tear: 10 unsynced bytes become 5, while a synced file stays whole.
        inode->data.resize(inode->data.size() / 2);
        inode->synced = inode->data;
        inode->dirty = false;
      }
    }
  }
  // Plans end with the cut, but the operation and write counts run on and a read-only disk stays
  // read-only.
  crashAt_ = 0;
  failWriteAt_ = 0;
  crashed_ = false;
}

void MemoryFileSystem::PutDurable(const std::string& path, std::string_view bytes) {
  std::lock_guard lock(mutex_);
  auto inode = std::make_shared<Inode>();
  inode->data.assign(bytes);
  inode->synced = inode->data;
  entries_[path] = inode;
  durableEntries_[path] = inode;
}

}  // namespace engine
