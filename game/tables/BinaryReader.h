#pragma once
// Reads the fields of a table file: little-endian ints, uints and floats, one-byte booleans,
// strings with a 7-bit length prefix, and counted arrays.
//
// A read past the end (or a length that cannot be right) does not throw: the reader records the
// first failure with its byte offset, answers zero values from then on, and Failed() says so.
// A length prefix is checked against the bytes that are left before anything is allocated, so a
// corrupt prefix can never ask for a huge buffer.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

class BinaryReader {
 public:
  explicit BinaryReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  size_t Position() const { return position_; }
  size_t Length() const { return bytes_.size(); }
  bool AtEnd() const { return position_ >= bytes_.size(); }

  int32_t ReadInt32();
  uint32_t ReadUInt32();
  float ReadSingle();
  bool ReadBoolean();
  // UTF-8 text; invalid sequences become U+FFFD.
  std::string ReadString();
  std::vector<int32_t> ReadInt32Array();
  std::vector<uint32_t> ReadUInt32Array();

  bool Failed() const { return failed_; }
  // What went wrong and the byte offset of the field that could not be read.
  const std::string& FailureMessage() const { return failureMessage_; }
  size_t FailureOffset() const { return failureOffset_; }

 private:
  bool Take(size_t count, const char* what, const uint8_t** out);
  uint32_t ReadRaw32(const char* what);
  void Fail(size_t offset, std::string message);

  std::span<const uint8_t> bytes_;
  size_t position_ = 0;
  bool failed_ = false;
  std::string failureMessage_;
  size_t failureOffset_ = 0;
};
