#pragma once
// One character's progress: the affection stat and whether the character has been met (and
// locked again). Only `stat` and `isUnlocked` are stored; `relocked` is false after a load.
#include <vector>

#include "engine/store/StoreValue.h"

namespace vantor::data {

struct CharacterData {
  int stat = 0;
  bool isUnlocked = false;
  bool relocked = false;

  bool operator==(const CharacterData&) const = default;

  // The store's form: a record list with the fields "stat" (int) and "isUnlocked" (bool).
  static engine::RecordList ToRecordList(const std::vector<CharacterData>& list);
  // Reads fields by name; a field the list lacks keeps its default. Throws engine::StoreError
  // when a field holds another type.
  static std::vector<CharacterData> FromRecordList(const engine::RecordList& records);
};

}  // namespace vantor::data
