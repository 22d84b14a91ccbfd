#pragma once
// The record numbers of a table in ascending order. The collection tabs find their rows by these
// keys, so a gap in the numbers shows the records that exist instead of reading a missing one.
#include <algorithm>
#include <vector>

#include "game/tables/RecordDictionary.h"

namespace vantor::ui {

template <class T>
std::vector<int> AscendingKeys(const RecordDictionary<T>& table) {
  std::vector<int> keys;
  keys.reserve(table.Size());
  for (const T& record : table) keys.push_back(record.NUM());
  std::sort(keys.begin(), keys.end());
  return keys;
}

}  // namespace vantor::ui
