/*
 * Turns the replay list into the store's record list and back, one row per cell in list order.
 * Writing picks its columns after looking at the whole list, while reading finds columns by name,
 * so lists with and without the caption column both load.
 */
#include "game/progress/SavedChatData.h"

#include <algorithm>

#include "game/progress/RecordFields.h"

namespace vantor::data {

engine::RecordList SavedChatData::ToRecordList(const std::vector<SavedChatData>& list) {
  engine::RecordList records;
  records.recordType = "SavedChatData";
  records.fields = {{"id", engine::FieldType::Int},
                    {"height", engine::FieldType::Float},
                    {"isNameCell", engine::FieldType::Bool}};
  // A list without sound captions is written as before captions existed.
  const bool captions = std::any_of(list.begin(), list.end(), [](const SavedChatData& e) { return e.isCaption; });
  // The column applies to the whole list, because a row's values must match the fields in number
  // and order: one caption among 50 cells gives all 50 rows a fourth value.
  if (captions) records.fields.push_back({"isCaption", engine::FieldType::Bool});
  records.rows.reserve(list.size());
  for (const auto& entry : list) {
    if (captions) {
      records.rows.push_back({int32_t{entry.id}, entry.height, entry.isNameCell, entry.isCaption});
    } else {
      records.rows.push_back({int32_t{entry.id}, entry.height, entry.isNameCell});
    }
  }
  return records;
}

std::vector<SavedChatData> SavedChatData::FromRecordList(const engine::RecordList& records) {
  const int id = records.FieldIndex("id");
  const int height = records.FieldIndex("height");
  const int isNameCell = records.FieldIndex("isNameCell");
  // A list written without captions lacks this column, and its cells then all read as false.
  const int isCaption = records.FieldIndex("isCaption");
  std::vector<SavedChatData> list(records.rows.size());
  for (size_t row = 0; row < records.rows.size(); ++row) {
    list[row].id = ReadRecordField<int32_t>(records, row, id, 0);
    list[row].height = ReadRecordField<float>(records, row, height, 0.0f);
    list[row].isNameCell = ReadRecordField<bool>(records, row, isNameCell, false);
    list[row].isCaption = ReadRecordField<bool>(records, row, isCaption, false);
  }
  return list;
}

}  // namespace vantor::data
