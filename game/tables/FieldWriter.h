/*
 * Mirrors FieldReader: the member's type selects the write call and the name is dropped, so the
 * output holds values only, in the order of Fields.
 */
#pragma once
// The field visitor that writes a record's fields with a BinaryWriter.
#include <cstdint>
#include <string>
#include <vector>

#include "game/tables/BinaryWriter.h"

struct FieldWriter {
  BinaryWriter& writer;
  void operator()(const char*, const int32_t& v) { writer.WriteInt32(v); }
  void operator()(const char*, const uint32_t& v) { writer.WriteUInt32(v); }
  void operator()(const char*, const float& v) { writer.WriteSingle(v); }
  void operator()(const char*, const bool& v) { writer.WriteBoolean(v); }
  void operator()(const char*, const std::string& v) { writer.WriteString(v); }
  void operator()(const char*, const std::vector<int32_t>& v) { writer.WriteInt32Array(v); }
  void operator()(const char*, const std::vector<uint32_t>& v) { writer.WriteUInt32Array(v); }
};

// The bytes of one record.
template <class T>
void WriteRecord(const T& record, BinaryWriter& writer) {
  // A named variable is needed because Fields takes the visitor by non-const reference.
  FieldWriter visitor{writer};
  // The const record makes Self const, which the const parameters above accept.
  T::Fields(record, visitor);
}
