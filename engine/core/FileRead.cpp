/*
 * Reads files through raw descriptors in 64 KiB pieces until read reports the end. Both readers
 * close the descriptor on each way out and return either the bytes or a message with the path and
 * the system's reason.
 */
#include "engine/core/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

namespace engine {

namespace {

// Takes the error number as an argument because callers must save errno before close, which may
// change it.
Error SystemError(const char* what, const std::string& path, int error) {
  return Error{std::string(what) + " " + path + ": " + std::strerror(error)};
}

}  // namespace

Result<std::string> ReadWholeFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return SystemError("cannot open", path, errno);
  std::string bytes;
  struct stat info {};
  // The size is only a hint for reserving: files under /proc may report 0 yet hold data, so the
  // loop below decides the length.
  if (::fstat(fd, &info) == 0 && info.st_size > 0) bytes.reserve(static_cast<size_t>(info.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd);
      return SystemError("cannot read", path, error);
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return bytes;
}

Result<std::string> ReadRegularFile(const std::string& path, size_t maxBytes) {
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return SystemError("cannot open", path, errno);
  struct stat info {};
  // The checks use the open descriptor, not the path, so they describe the very file that is read
  // even if the path is replaced meanwhile.
  if (::fstat(fd, &info) != 0) {
    const int error = errno;
    ::close(fd);
    return SystemError("cannot inspect", path, error);
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    return Error{"cannot read " + path + ": not a regular file"};
  }
  const auto tooLarge = [&] {
    return Error{"cannot read " + path + ": larger than " + std::to_string(maxBytes) + " bytes"};
  };
  if (info.st_size < 0 || static_cast<uint64_t>(info.st_size) > maxBytes) {
    ::close(fd);
    return tooLarge();
  }
  std::string bytes;
  bytes.reserve(static_cast<size_t>(info.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd);
      return SystemError("cannot read", path, error);
    }
    if (n == 0) break;
    // Tested before appending, so bytes never grows past the limit. With a limit of 10, a file of
    // 10 bytes is returned and one of 11 is refused.
    if (bytes.size() + static_cast<size_t>(n) > maxBytes) {
      ::close(fd);
      return tooLarge();
    }
    bytes.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return bytes;
}

}  // namespace engine
