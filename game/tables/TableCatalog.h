#pragma once
// The table files the game reads, by file stem ("Achievement", "ChatData3", "Chat3KOR",
// "LanguageKOR"), with what the toolchain does to each: build a source (TSV) into the file's
// bytes, and dump the bytes back into a source. Both go through the record types' field lists,
// so there is one description of every layout.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/tables/BReader.h"
#include "game/tables/TableLoadError.h"
#include "game/tables/TsvTable.h"

struct TableFormat {
  const char* typeName;  // the record type ("ChatData" for every ChatData{n})
  DuplicateRule duplicateRule;
  std::vector<std::string> (*fieldNames)();
  // The source text to the bytes of the file. A duplicate number is an error where the table's
  // rule says so. Errors name the file, row and column.
  std::vector<uint8_t> (*build)(std::string_view source, const std::string& file, std::vector<TsvError>& errors);
  // The bytes to the source text. A file that cannot be read whole (cut short, or a duplicate
  // number where the rule forbids one) is an error naming the file, record index and byte offset.
  std::string (*dump)(std::span<const uint8_t> bytes, const std::string& file, std::vector<TableLoadError>& errors);
};

// The format of a table file stem the game loads, or null (an unknown name).
const TableFormat* FindTableFormat(std::string_view fileStem);
