/*
 * Turns the character list into the store's record list and back, one row per character in list
 * order, so an index names the same character after a load.
 */
#include "game/progress/CharacterData.h"

#include "game/progress/RecordFields.h"

namespace vantor::data {

engine::RecordList CharacterData::ToRecordList(const std::vector<CharacterData>& list) {
  engine::RecordList records;
  records.recordType = "CharacterData";
  records.fields = {{"stat", engine::FieldType::Int}, {"isUnlocked", engine::FieldType::Bool}};
  records.rows.reserve(list.size());
  // Cell order must match `fields` above: stat first, then isUnlocked.
  for (const auto& entry : list) records.rows.push_back({int32_t{entry.stat}, entry.isUnlocked});
  return records;
}

std::vector<CharacterData> CharacterData::FromRecordList(const engine::RecordList& records) {
  // Columns are found by name once, so reading does not depend on their stored order.
  const int stat = records.FieldIndex("stat");
  const int isUnlocked = records.FieldIndex("isUnlocked");
  std::vector<CharacterData> list(records.rows.size());
  for (size_t row = 0; row < records.rows.size(); ++row) {
    list[row].stat = ReadRecordField<int32_t>(records, row, stat, 0);
    list[row].isUnlocked = ReadRecordField<bool>(records, row, isUnlocked, false);
  }
  return list;
}

}  // namespace vantor::data
