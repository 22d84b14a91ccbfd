#pragma once
// Writes the fields of a table file in the encoding BinaryReader reads (the table toolchain and
// the tests build files with it).
#include <cstdint>
#include <string_view>
#include <vector>

class BinaryWriter {
 public:
  void WriteInt32(int32_t value);
  void WriteUInt32(uint32_t value);
  void WriteSingle(float value);
  void WriteBoolean(bool value);
  // The byte length as a 7-bit prefix, then the bytes as they are.
  void WriteString(std::string_view text);
  void WriteInt32Array(const std::vector<int32_t>& values);
  void WriteUInt32Array(const std::vector<uint32_t>& values);
  void WriteBytes(const void* data, size_t size);

  const std::vector<uint8_t>& Bytes() const { return bytes_; }
  std::vector<uint8_t> TakeBytes() { return std::move(bytes_); }

 private:
  std::vector<uint8_t> bytes_;
};
