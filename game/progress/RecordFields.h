#pragma once
// Reading one field of a stored record by its column, for the record conversions.
#include <string>

#include "engine/store/StoreError.h"
#include "engine/store/StoreValue.h"

namespace vantor::data {

template <typename T>
T ReadRecordField(const engine::RecordList& records, size_t row, int column, T fallback) {
  if (column < 0) return fallback;
  const auto& cell = records.rows[row][static_cast<size_t>(column)];
  if (const T* value = std::get_if<T>(&cell)) return *value;
  throw engine::StoreError("record " + std::to_string(row) + " of " + records.recordType + ": field \"" +
                           records.fields[static_cast<size_t>(column)].name + "\" has another type");
}

}  // namespace vantor::data
