/*
 * Maps a whole file read-only and unmaps it when the owning object is destroyed; a move hands the
 * mapping over and leaves the source empty, so one object at a time owns it.
 */
#include "engine/text/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace engine::text {

Result<MappedFile> MappedFile::Open(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Error{"cannot open " + path + ": " + std::strerror(errno)};
  struct stat info {};
  // An empty file is refused here, since mmap fails for a length of zero.
  if (::fstat(fd, &info) != 0 || info.st_size <= 0) {
    ::close(fd);
    return Error{"cannot read the size of " + path};
  }
  void* data = ::mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
  // errno is saved because close may change it; the mapping outlives the descriptor.
  const int mapError = errno;
  ::close(fd);
  if (data == MAP_FAILED) return Error{"cannot map " + path + ": " + std::strerror(mapError)};
  MappedFile file;
  file.data_ = data;
  file.size_ = static_cast<size_t>(info.st_size);
  return file;
}

MappedFile::MappedFile(MappedFile&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
  if (this != &other) {
    // The mapping held so far has to go before data_ is overwritten, or it would leak.
    Release();
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
  }
  return *this;
}

MappedFile::~MappedFile() { Release(); }

void MappedFile::Release() {
  if (data_) ::munmap(data_, size_);
  data_ = nullptr;
  size_ = 0;
}

}  // namespace engine::text
