/*
 * Lets overload resolution on each member's type choose the read call, so a record's Fields list
 * alone sets the order in which bytes are consumed. Names are ignored.
 */
#pragma once
// The field visitor that reads a record's fields from a BinaryReader.
#include <cstdint>
#include <string>
#include <vector>

#include "game/tables/BinaryReader.h"

struct FieldReader {
  // Held by reference: the reader must outlive this visitor.
  BinaryReader& reader;
  void operator()(const char*, int32_t& v) { v = reader.ReadInt32(); }
  void operator()(const char*, uint32_t& v) { v = reader.ReadUInt32(); }
  void operator()(const char*, float& v) { v = reader.ReadSingle(); }
  void operator()(const char*, bool& v) { v = reader.ReadBoolean(); }
  void operator()(const char*, std::string& v) { v = reader.ReadString(); }
  void operator()(const char*, std::vector<int32_t>& v) { v = reader.ReadInt32Array(); }
  void operator()(const char*, std::vector<uint32_t>& v) { v = reader.ReadUInt32Array(); }
};
