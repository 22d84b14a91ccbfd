#pragma once
// A whole table source in TSV: a header row naming the fields in file order, then one record
// per row. Lines that start with "#" and blank lines are ignored. Rows are numbered as lines of
// the file (from 1), columns from 1, so an error points at the cell a writer has to fix.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Format.h"
#include "game/tables/TsvCells.h"

struct TsvError {
  std::string file;
  size_t row = 0;     // line of the file, from 1; 0 when the error is about the whole file
  size_t column = 0;  // from 1; 0 when the error is about the whole row
  std::string message;

  // "Route.tsv:5:3: expected an int, found "x""
  std::string Describe() const;
};

// The records of one source, with the line each came from.
template <class T>
struct TsvRows {
  std::vector<T> records;
  std::vector<size_t> rows;
};

namespace tsv {

// The lines of a text, without their line ends ("\n" or "\r\n").
std::vector<std::string_view> SplitLines(std::string_view text);
std::vector<std::string_view> SplitCells(std::string_view line);
bool IsIgnoredLine(std::string_view line);

struct NameCollector {
  std::vector<std::string> names;
  template <class V>
  void operator()(const char* name, const V&) {
    names.emplace_back(name);
  }
};

struct CellReader {
  const std::vector<std::string_view>& cells;
  const std::string& file;
  size_t row;
  std::vector<TsvError>& errors;
  size_t index = 0;
  bool ok = true;
  template <class V>
  void operator()(const char* name, V& value) {
    const size_t column = index++;
    if (CellError error = ParseCell(cells[column], value)) {
      errors.push_back({file, row, column + 1, engine::Concat("field ", name, ": ", *error)});
      ok = false;
    }
  }
};

struct CellWriter {
  std::string& out;
  bool first = true;
  template <class V>
  void operator()(const char*, const V& value) {
    if (!first) out += '\t';
    first = false;
    FormatCell(value, out);
  }
};

}  // namespace tsv

template <class T>
std::vector<std::string> FieldNames() {
  tsv::NameCollector collector;
  const T record{};
  T::Fields(record, collector);
  return std::move(collector.names);
}

// Reads the rows of a source. Every bad cell is reported (not just the first); rows with an
// error are left out of the result.
template <class T>
TsvRows<T> ParseTsv(std::string_view text, const std::string& file, std::vector<TsvError>& errors) {
  TsvRows<T> result;
  const std::vector<std::string> names = FieldNames<T>();
  const std::vector<std::string_view> lines = tsv::SplitLines(text);
  bool headerSeen = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    const size_t row = i + 1;
    if (tsv::IsIgnoredLine(lines[i])) continue;
    const std::vector<std::string_view> cells = tsv::SplitCells(lines[i]);
    if (!headerSeen) {
      headerSeen = true;
      for (size_t c = 0; c < std::max(cells.size(), names.size()); ++c) {
        if (c >= cells.size()) {
          errors.push_back({file, row, c + 1, engine::Concat("header: expected the field ", names[c], ", found the end of the row")});
          break;
        }
        if (c >= names.size()) {
          errors.push_back({file, row, c + 1, engine::Concat("header: \"", std::string(cells[c]), "\" is not a field of ", T::kTypeName, " (it has ", names.size(), ")")});
          break;
        }
        if (cells[c] != names[c]) {
          errors.push_back({file, row, c + 1, engine::Concat("header: expected the field ", names[c], ", found \"", std::string(cells[c]), "\"")});
        }
      }
      if (!errors.empty() && errors.back().file == file && errors.back().row == row) return result;
      continue;
    }
    if (cells.size() != names.size()) {
      errors.push_back({file, row, 0, engine::Concat("expected ", names.size(), " cells (the fields of ", T::kTypeName, "), found ", cells.size())});
      continue;
    }
    T record;
    tsv::CellReader reader{cells, file, row, errors};
    T::Fields(record, reader);
    if (!reader.ok) continue;
    result.records.push_back(std::move(record));
    result.rows.push_back(row);
  }
  if (!headerSeen) errors.push_back({file, 0, 0, "no header row (the first line names the fields)"});
  return result;
}

// The source text of records: the header row, then one row per record.
template <class T>
std::string FormatTsv(const std::vector<T>& records) {
  std::string out;
  const std::vector<std::string> names = FieldNames<T>();
  for (size_t i = 0; i < names.size(); ++i) {
    if (i > 0) out += '\t';
    out += names[i];
  }
  out += '\n';
  for (const T& record : records) {
    tsv::CellWriter writer{out};
    T::Fields(record, writer);
    out += '\n';
  }
  return out;
}
