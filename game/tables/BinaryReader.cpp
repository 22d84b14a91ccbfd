/*
 * Decodes table fields from a byte span, moving one position forward through it. Fixed-size reads
 * go through Take, which checks the bytes left before it advances; strings and arrays also check
 * their whole length first. The first failure is kept and ends the reading, so a caller can read a
 * whole record and test Failed() once.
 */
#include "game/tables/BinaryReader.h"

#include <bit>
#include <cstring>

#include "engine/core/Format.h"
#include "engine/core/Utf8.h"

bool BinaryReader::Take(size_t count, const char* what, const uint8_t** out) {
  if (failed_) return false;
  // position_ never passes the size, so this subtraction cannot wrap, while position_ + count
  // could for a huge count.
  if (bytes_.size() - position_ < count) {
    Fail(position_, engine::Concat(what, " needs ", count, " bytes, ", bytes_.size() - position_, " left"));
    return false;
  }
  *out = bytes_.data() + position_;
  position_ += count;
  return true;
}

void BinaryReader::Fail(size_t offset, std::string message) {
  if (failed_) return;
  failed_ = true;
  failureOffset_ = offset;
  failureMessage_ = std::move(message);
  // Jumping to the end makes AtEnd() true, so a loop that reads until the end stops after a
  // failure.
  position_ = bytes_.size();
}

uint32_t BinaryReader::ReadRaw32(const char* what) {
  const uint8_t* p = nullptr;
  if (!Take(4, what, &p)) return 0;
  // Built by shifts, so the host's byte order does not matter: 01 02 00 00 gives 1 + 512 = 513.
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

int32_t BinaryReader::ReadInt32() { return static_cast<int32_t>(ReadRaw32("an int")); }
uint32_t BinaryReader::ReadUInt32() { return ReadRaw32("a uint"); }
float BinaryReader::ReadSingle() { return std::bit_cast<float>(ReadRaw32("a float")); }

bool BinaryReader::ReadBoolean() {
  const uint8_t* p = nullptr;
  if (!Take(1, "a bool", &p)) return false;
  return *p != 0;
}

std::string BinaryReader::ReadString() {
  const size_t start = position_;
  // The length, 7 bits per byte, least significant group first; at most 5 bytes.
  uint32_t length = 0;
  for (int shift = 0;; shift += 7) {
    const uint8_t* p = nullptr;
    if (!Take(1, "a string length", &p)) return {};
    // The fifth byte has room for only 4 more bits; the mask also rejects its continuation bit, so
    // shift never reaches 35.
    if (shift == 28 && (*p & 0xF0) != 0) {
      Fail(start, "a string length prefix longer than 5 bytes or above 32 bits");
      return {};
    }
    // Bytes AC 02 give 44 + (2 << 7) = 300.
    length |= static_cast<uint32_t>(*p & 0x7F) << shift;
    if ((*p & 0x80) == 0) break;
  }
  if (length > 0x7FFFFFFFu) {
    Fail(start, engine::Concat("a negative string length ", static_cast<int32_t>(length)));
    return {};
  }
  const uint8_t* p = nullptr;
  // Tested ahead of Take so that the failure is reported at the prefix, where the field starts,
  // not after it.
  if (bytes_.size() - position_ < length) {
    Fail(start, engine::Concat("a string of ", length, " bytes, ", bytes_.size() - position_, " left"));
    return {};
  }
  Take(length, "a string", &p);
  return engine::SanitizeUtf8(std::string_view(reinterpret_cast<const char*>(p), length));
}

template <typename T>
std::vector<T> BinaryReader::ReadArray(const char* elementName, T (BinaryReader::*readOne)()) {
  const size_t start = position_;
  const int32_t count = ReadInt32();
  if (failed_) return {};
  if (count < 0) {
    Fail(start, engine::Concat("a negative array count ", count));
    return {};
  }
  // The count is checked against what is left before anything is allocated.
  const size_t bytes = static_cast<size_t>(count) * 4;
  if (bytes_.size() - position_ < bytes) {
    Fail(start, engine::Concat("an array of ", count, " ", elementName, ", ", bytes_.size() - position_, " bytes left"));
    return {};
  }
  std::vector<T> values(static_cast<size_t>(count));
  for (auto& v : values) v = (this->*readOne)();
  return values;
}

std::vector<int32_t> BinaryReader::ReadInt32Array() { return ReadArray<int32_t>("ints", &BinaryReader::ReadInt32); }

std::vector<uint32_t> BinaryReader::ReadUInt32Array() { return ReadArray<uint32_t>("uints", &BinaryReader::ReadUInt32); }
