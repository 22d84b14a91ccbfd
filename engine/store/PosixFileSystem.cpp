/*
 * Carries out the file operations with direct system calls, except folder creation and listing,
 * which go through std::filesystem, and reading, which is left to ReadRegularFile. Failed system
 * calls come back as an Error holding the action, the path and the system's reason. Descriptors
 * sit in a small owning class, so the early error returns close them too.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/core/FileRead.h"
#include "engine/store/FileSystem.h"
#include "engine/store/StoreFormat.h"

namespace engine {
namespace {

// Takes the errno value as an argument, since building the message could change errno itself.
Error SystemError(const char* what, const std::string& path, int error) {
  return Error{std::string(what) + " " + path + ": " + std::strerror(error)};
}

// Closes a descriptor when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return fd_; }
  // Closes now and reports a failure (a delayed write error can surface here).
  int Close() {
    const int rc = ::close(fd_);
    // Cleared even after a failed close, so the destructor cannot close a number that another
    // thread's file may hold by now.
    fd_ = -1;
    return rc;
  }

 private:
  int fd_;
};

}  // namespace

std::string JoinPath(const std::string& folder, std::string_view name) {
  if (folder.empty()) return std::string(name);
  std::string path = folder;
  // "saves" and "saves/" both give "saves/a" for the name "a".
  if (path.back() != '/') path += '/';
  path += name;
  return path;
}

bool PosixFileSystem::Exists(const std::string& path) {
  // lstat: a dangling link or a link to a device is an entry too (and not a regular file).
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

Result<std::string> PosixFileSystem::ReadFile(const std::string& path) {
  return ReadRegularFile(path, kMaxStoreFileBytes);
}

Status PosixFileSystem::WriteFile(const std::string& path, std::string_view bytes, FileAccess access) {
  const mode_t mode = access == FileAccess::Shared ? 0644 : 0600;
  // O_NOFOLLOW refuses a link as the last part of the path. O_TRUNC drops the old bytes at once,
  // so a later failure leaves an empty or partial file here.
  Descriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, mode));
  if (fd.Get() < 0) return SystemError("cannot create", path, errno);
  // The exact mode, whatever the umask: content must stay readable by all, saves private.
  if (::fchmod(fd.Get(), mode) != 0) return SystemError("cannot set the access of", path, errno);
  size_t written = 0;
  // write may take fewer bytes than asked: after 6 of 10, the next call sends the last 4. A call
  // that fails with EINTR took nothing and is repeated.
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd.Get(), bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      return SystemError("cannot write", path, errno);
    }
    written += static_cast<size_t>(n);
  }
  if (fd.Close() != 0) return SystemError("cannot write", path, errno);
  return {};
}

Status PosixFileSystem::SyncFile(const std::string& path) {
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.Get() < 0) return SystemError("cannot open", path, errno);
  if (::fsync(fd.Get()) != 0) return SystemError("cannot flush", path, errno);
  return {};
}

Status PosixFileSystem::Rename(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) return SystemError("cannot rename", from + " to " + to, errno);
  return {};
}

Status PosixFileSystem::Remove(const std::string& path) {
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) return SystemError("cannot delete", path, errno);
  return {};
}

Status PosixFileSystem::SyncFolder(const std::string& folder) {
  // An empty folder means the working directory, where JoinPath's bare names lead.
  Descriptor fd(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.Get() < 0) return SystemError("cannot open the folder", folder, errno);
  if (::fsync(fd.Get()) != 0) return SystemError("cannot flush the folder", folder, errno);
  return {};
}

Status PosixFileSystem::CreateFolder(const std::string& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) return Error{"cannot create the folder " + folder + ": " + ec.message()};
  return {};
}

Result<std::vector<std::string>> PosixFileSystem::ListFolder(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    // increment resets ec, so an entry whose type cannot be read is only left out; a failure to
    // open or step ends the loop and is returned.
    if (it->is_regular_file(ec)) names.push_back(it->path().filename().string());
  }
  if (ec) return Error{"cannot list the folder " + folder + ": " + ec.message()};
  return names;
}

}  // namespace engine
