#include "engine/platform/DataFolder.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/store/AtomicFile.h"
#include "engine/store/FileSystem.h"

namespace engine {
namespace fs = std::filesystem;

Result<std::string> ResolveDataFolder(const std::string& commandLine, const std::string& platformDefault) {
  std::string folder = commandLine;
  if (folder.empty()) {
    if (const char* env = std::getenv("VELM_DATA_DIR"); env && *env) folder = env;
  }
  if (folder.empty()) folder = platformDefault;
  if (folder.empty()) return Error{"no data folder: give --data-dir or set VELM_DATA_DIR"};
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return Error{"cannot create the data folder " + folder + ": " + ec.message()};
  return fs::path(folder).lexically_normal().string();
}

namespace {

constexpr const char* kDeviceIdFile = "device-id";
constexpr size_t kDeviceIdLength = 32;

// The id kept in the file, or nullopt when there is none to keep (no file, a file of another
// kind, a damaged one). Only a regular file is read: it is opened without blocking and without
// following a link, so a FIFO or a device of that name cannot hang the start. A file readable
// by others (written so before) is made private.
Result<std::optional<std::string>> ReadDeviceIdFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT || errno == ELOOP) return std::optional<std::string>{};
    return Error{"cannot open " + path + ": " + std::strerror(errno)};
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    Log::Warning("the device id file ", path, " is not a regular file: a new id is made");
    return std::optional<std::string>{};
  }
  if ((info.st_mode & 077) != 0) (void)::fchmod(fd, 0600);
  char text[kDeviceIdLength + 2] = {};
  ssize_t got = 0;
  do {
    got = ::read(fd, text, sizeof text);
  } while (got < 0 && errno == EINTR);
  ::close(fd);
  const std::string_view content(text, got > 0 ? static_cast<size_t>(got) : 0);
  const std::string_view id = content.substr(0, content.find('\n'));
  const bool printable = std::all_of(id.begin(), id.end(), [](char c) { return c > ' ' && c < 0x7f; });
  if (id.size() != kDeviceIdLength || !printable) {
    Log::Warning("the device id file ", path, " is damaged: a new id is made");
    return std::optional<std::string>{};
  }
  return std::optional<std::string>(std::string(id));
}

// 128 random bits from the kernel, as 32 hexadecimal digits.
Result<std::string> MakeDeviceId() {
  unsigned char bytes[kDeviceIdLength / 2];
  size_t filled = 0;
  while (filled < sizeof bytes) {
    const ssize_t got = ::getrandom(bytes + filled, sizeof bytes - filled, 0);
    if (got < 0) {
      if (errno == EINTR) continue;
      return Error{std::string("cannot make a device id: ") + std::strerror(errno)};
    }
    filled += static_cast<size_t>(got);
  }
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string id;
  for (unsigned char byte : bytes) {
    id += kDigits[byte >> 4];
    id += kDigits[byte & 15];
  }
  return id;
}

}  // namespace

Result<std::string> LoadOrCreateDeviceId(const std::string& folder) {
  const std::string path = JoinPath(folder, kDeviceIdFile);
  auto kept = ReadDeviceIdFile(path);
  if (!kept) return Error{kept.ErrorMessage()};
  if (kept.Value()) return *kept.Value();
  auto id = MakeDeviceId();
  if (!id) return id;
  // The id is the only credential of the player's cloud slot: written as privately and as
  // safely as the saves (owner only, replaced atomically, synced).
  PosixFileSystem files;
  if (auto written = ReplaceFileAtomically(files, folder, kDeviceIdFile, id.Value() + "\n"); !written) {
    return Error{written.ErrorMessage()};
  }
  return id;
}

}  // namespace engine
