#pragma once
// One shown chat cell of the replay list: the chat record's id, the cell's measured height and
// whether it is a speaker-name cell or the caption line of the sound effects the record played.
#include <vector>

#include "engine/store/StoreValue.h"

namespace vantor::data {

struct SavedChatData {
  int id = 0;
  float height = 0.0f;
  bool isNameCell = false;
  bool isCaption = false;

  SavedChatData() = default;
  SavedChatData(int id_, bool isNameCell_) : id(id_), isNameCell(isNameCell_) {}
  static SavedChatData Caption(int id_) {
    SavedChatData c(id_, false);
    c.isCaption = true;
    return c;
  }

  bool operator==(const SavedChatData&) const = default;

  // The store's form: a record list with the fields "id" (int), "height" (float) and
  // "isNameCell" (bool), and "isCaption" (bool) when the list holds a caption line.
  static engine::RecordList ToRecordList(const std::vector<SavedChatData>& list);
  // Reads fields by name; a field the list lacks keeps its default. Throws engine::StoreError
  // when a field holds another type.
  static std::vector<SavedChatData> FromRecordList(const engine::RecordList& records);
};

}  // namespace vantor::data
