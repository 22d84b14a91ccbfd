#pragma once
// A read-only file mapped into memory. Fonts are opened from their mapping: FreeType then reads
// glyphs and shaping tables from memory instead of seeking and reading the (20 MB) CJK
// collections glyph by glyph, which made cold layouts of Korean text several times slower.
#include <cstddef>
#include <string>

#include "engine/core/Result.h"

namespace engine::text {

class MappedFile {
 public:
  static Result<MappedFile> Open(const std::string& path);

  MappedFile() = default;
  MappedFile(MappedFile&& other) noexcept;
  MappedFile& operator=(MappedFile&& other) noexcept;
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  ~MappedFile();

  const void* Data() const { return data_; }
  size_t Size() const { return size_; }

 private:
  void Release();
  void* data_ = nullptr;
  size_t size_ = 0;
};

}  // namespace engine::text
