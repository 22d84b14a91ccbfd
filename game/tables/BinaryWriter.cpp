/*
 * Appends each value to one growing byte vector with no names or padding, so the order of calls is
 * the file layout. Signed integers, floats and array counts all pass through WriteUInt32.
 */
#include "game/tables/BinaryWriter.h"

#include <bit>

void BinaryWriter::WriteUInt32(uint32_t value) {
  // Shifting fixes the low byte first whatever the host's byte order: 0x01020304 is stored as 04
  // 03 02 01.
  const uint8_t bytes[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                            static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
  WriteBytes(bytes, 4);
}

void BinaryWriter::WriteInt32(int32_t value) { WriteUInt32(static_cast<uint32_t>(value)); }
void BinaryWriter::WriteSingle(float value) { WriteUInt32(std::bit_cast<uint32_t>(value)); }
void BinaryWriter::WriteBoolean(bool value) { bytes_.push_back(value ? 1 : 0); }

void BinaryWriter::WriteString(std::string_view text) {
  uint32_t length = static_cast<uint32_t>(text.size());
  // Low seven bits go first, and the high bit marks that more follow: length 300 becomes AC 02,
  // length 0 a single 00.
  while (length >= 0x80) {
    bytes_.push_back(static_cast<uint8_t>(length | 0x80));
    length >>= 7;
  }
  bytes_.push_back(static_cast<uint8_t>(length));
  WriteBytes(text.data(), text.size());
}

void BinaryWriter::WriteInt32Array(const std::vector<int32_t>& values) {
  WriteInt32(static_cast<int32_t>(values.size()));
  for (int32_t v : values) WriteInt32(v);
}

void BinaryWriter::WriteUInt32Array(const std::vector<uint32_t>& values) {
  WriteInt32(static_cast<int32_t>(values.size()));
  for (uint32_t v : values) WriteUInt32(v);
}

void BinaryWriter::WriteBytes(const void* data, size_t size) {
  const auto* p = static_cast<const uint8_t*>(data);
  bytes_.insert(bytes_.end(), p, p + size);
}
