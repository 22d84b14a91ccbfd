/*
 * Pairs a table's file stem with functions that turn its TSV source into bytes and the bytes back
 * into TSV. Build and Dump are templates over the record type; FormatOf stores their instances as
 * plain function pointers, so a caller need not know the type. FindTableFormat picks the format by
 * stem and hands out pointers to function-local statics. Errors gather in the caller's vector, and
 * both directions go on past a duplicate number.
 */
#include "game/tables/TableCatalog.h"

#include <unordered_set>

#include "game/tables/FieldWriter.h"
#include "game/tables/Table.h"
#include "game/tables/TableLoad.h"
#include "game/tables/TableParser.h"

namespace {

template <class T>
std::vector<uint8_t> Build(std::string_view source, const std::string& file, std::vector<TsvError>& errors) {
  const TsvRows<T> rows = ParseTsv<T>(source, file, errors);
  BinaryWriter writer;
  std::unordered_set<int> seen;
  for (size_t i = 0; i < rows.records.size(); ++i) {
    const T& record = rows.records[i];
    // Numbers 5, 7, 5 give one error, at the source row of the third record. The record is still
    // written and the loop goes on, so one pass reports every duplicate; the bytes are only good
    // to use when errors stayed empty.
    if (!seen.insert(record.NUM()).second && T::kDuplicateRule == DuplicateRule::Error) {
      errors.push_back({file, rows.rows[i], 1, engine::Concat("duplicate number ", record.NUM(), " in ", T::kTypeName)});
    }
    WriteRecord(record, writer);
  }
  return writer.TakeBytes();
}

template <class T>
std::string Dump(std::span<const uint8_t> bytes, const std::string& file, std::vector<TableLoadError>& errors) {
  std::vector<T> records;
  std::unordered_set<int> seen;
  auto keep = [&](T&& record) {
    const bool fresh = seen.insert(record.NUM()).second;
    // Every record goes into the dump, so that building it again gives the same bytes; a
    // repeated number is still refused where the rule says so, which makes it an error.
    records.push_back(std::move(record));
    return fresh || T::kDuplicateRule == DuplicateRule::KeepFirst;
  };
  // ParseRecords turns a false from keep into an error only under DuplicateRule::Error. It stops
  // at a truncated record, and the records before it are still formatted, so text can come back
  // together with errors.
  ParseRecords<T>(bytes, file, keep, errors);
  return FormatTsv(records);
}

template <class T>
TableFormat FormatOf() {
  return TableFormat{T::kTypeName, T::kDuplicateRule, &FieldNames<T>, &Build<T>, &Dump<T>};
}

}  // namespace

const TableFormat* FindTableFormat(std::string_view fileStem) {
  static const TableFormat achievement = FormatOf<Achievement>();
  static const TableFormat character = FormatOf<Character>();
  static const TableFormat chatData = FormatOf<ChatData>();
  static const TableFormat chatLanguage = FormatOf<ChatLanguage>();
  static const TableFormat checkpoint = FormatOf<Checkpoint>();
  static const TableFormat credit = FormatOf<Credit>();
  static const TableFormat end = FormatOf<End>();
  static const TableFormat events = FormatOf<Events>();
  static const TableFormat history = FormatOf<History>();
  static const TableFormat information = FormatOf<Information>();
  static const TableFormat language = FormatOf<Language>();
  static const TableFormat notification = FormatOf<Notification>();
  static const TableFormat pr = FormatOf<PR>();
  static const TableFormat prologue = FormatOf<Prologue>();
  static const TableFormat route = FormatOf<Route>();
  static const TableFormat settingValue = FormatOf<SettingValue>();
  static const TableFormat sourceList = FormatOf<SourceList>();
  static const TableFormat timeline = FormatOf<Timeline>();
  static const TableFormat endingList = FormatOf<EndingList>();

  // The prefix tests below would accept a name such as "Chat99"; this check first limits them to
  // stems that have a loader.
  if (TableLoad::FindLoader(fileStem) == nullptr) return nullptr;
  // "ChatData3" begins with "Chat" too, so the longer prefix has to be tested first.
  if (fileStem.starts_with("ChatData")) return &chatData;
  if (fileStem.starts_with("Chat")) return &chatLanguage;
  if (fileStem == "LanguageKOR") return &language;
  const std::pair<std::string_view, const TableFormat*> byName[] = {
      {"Achievement", &achievement}, {"Character", &character},   {"Checkpoint", &checkpoint},
      {"Credit", &credit},           {"End", &end},               {"Events", &events},
      {"History", &history},         {"Information", &information}, {"Notification", &notification},
      {"PR", &pr},                   {"Prologue", &prologue},     {"Route", &route},
      {"SettingValue", &settingValue}, {"SourceList", &sourceList}, {"Timeline", &timeline},
      {"EndingList", &endingList}};
  for (const auto& [name, format] : byName) {
    if (name == fileStem) return format;
  }
  return nullptr;
}
