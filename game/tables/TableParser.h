#pragma once
// Parsing one table file: records one after another until the end of the bytes.
//
// Each record is read and handed to `store`, which answers whether it was stored (false: its
// number was taken). A record cut short by the end of the file ends the parse with an error; a
// refused record is an error when the record type's rule says so. Errors name the file, the
// record index and the byte offset; the records before an error stay stored.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Format.h"
#include "game/tables/BReader.h"
#include "game/tables/TableLoadError.h"

template <class T, class Store>
size_t ParseRecords(std::span<const uint8_t> bytes, const std::string& file, Store&& store,
                    std::vector<TableLoadError>& errors) {
  BinaryReader reader(bytes);
  size_t index = 0;
  size_t stored = 0;
  while (!reader.AtEnd()) {
    const size_t offset = reader.Position();
    T record;
    if (!record.Read(&reader)) {
      if (reader.Failed()) {
        errors.push_back({file, index, offset,
                          engine::Concat("truncated ", T::kTypeName, " record: ", reader.FailureMessage(),
                                         " at byte ", reader.FailureOffset(), " of ", reader.Length())});
      }
      break;
    }
    const int num = record.NUM();
    if (store(std::move(record))) {
      ++stored;
    } else if (T::kDuplicateRule == DuplicateRule::Error) {
      errors.push_back({file, index, offset, engine::Concat("duplicate number ", num, " in ", T::kTypeName)});
    }
    ++index;
  }
  return stored;
}

// The game's parse: every record registers itself in the registry (BReader::Regist).
template <class T>
size_t ParseIntoTable(std::span<const uint8_t> bytes, const std::string& file, std::vector<TableLoadError>& errors) {
  auto regist = [](T&& record) { return record.Regist(); };
  return ParseRecords<T>(bytes, file, regist, errors);
}
