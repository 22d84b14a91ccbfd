/*
 * Converts single table cells between text and typed values. Each ParseCell overload returns no
 * value on success or a message saying what was expected and found; each FormatCell overload
 * appends text that the matching ParseCell can read. Numbers and bools ignore spaces and tabs
 * around them, while strings keep them as content and use backslash escapes for characters that
 * would break the table's layout. The list overloads go through the single-integer ones, so items
 * follow the same rules.
 */
#include "game/tables/TsvCells.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Utf8.h"

namespace tsv {
namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Shows at most 40 bytes of a cell in a message. The cut steps back while it would fall on a
// continuation byte: with a three-byte character at bytes 39 to 41 it moves from 40 to 39 and
// drops that character whole. Three steps are enough, as a UTF-8 sequence has at most three
// continuation bytes.
std::string Quote(std::string_view cell) {
  constexpr size_t kShown = 40;
  size_t cut = std::min(cell.size(), kShown);
  // A long cell is cut at a character boundary, not inside a UTF-8 sequence.
  for (int k = 0; k < 3 && cut < cell.size() && (static_cast<unsigned char>(cell[cut]) & 0xC0) == 0x80; ++k) --cut;
  std::string shown = engine::SanitizeUtf8(cell.substr(0, cut));
  if (cell.size() > cut) shown += "...";
  return "\"" + shown + "\"";
}

template <class Int>
CellError ParseInteger(std::string_view cell, Int& out, const char* expected) {
  std::string_view s = Trim(cell);
  if (s.empty()) return engine::Concat("expected ", expected, ", found an empty cell");
  // std::from_chars does not accept a leading "+", so it is removed here. A "-" after it is
  // refused, as "+-5" would otherwise pass as -5.
  if (s.front() == '+') {
    s.remove_prefix(1);
    if (s.empty() || s.front() == '-') return engine::Concat("expected ", expected, ", found ", Quote(cell));
  }
  Int value{};
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (error == std::errc::result_out_of_range) return engine::Concat("expected ", expected, ", found ", Quote(cell), " (out of range)");
  // from_chars stops at the first character it cannot use, so "12x" parses as 12; comparing the
  // end pointer refuses such leftovers. out is only written after all checks pass.
  if (error != std::errc() || end != s.data() + s.size()) return engine::Concat("expected ", expected, ", found ", Quote(cell));
  out = value;
  return std::nullopt;
}

template <class Int>
CellError ParseIntegerList(std::string_view cell, std::vector<Int>& out, const char* expected) {
  out.clear();
  // A blank cell is an empty list, but a blank item is an error: "1,,3" fails at item 2, and "1,"
  // fails there too because the text after the last comma is parsed as well. After a failure, out
  // holds the items before the bad one.
  if (Trim(cell).empty()) return std::nullopt;
  size_t start = 0;
  while (true) {
    const size_t comma = cell.find(',', start);
    const std::string_view piece = cell.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    Int value{};
    if (CellError error = ParseInteger(piece, value, expected)) {
      return engine::Concat("item ", out.size() + 1, " of the list: ", *error);
    }
    out.push_back(value);
    if (comma == std::string_view::npos) return std::nullopt;
    start = comma + 1;
  }
}

template <class Int>
void FormatIntegerList(const std::vector<Int>& values, std::string& out) {
  for (size_t i = 0; i < values.size(); ++i) {
    if (i > 0) out += ',';
    FormatCell(values[i], out);
  }
}

}  // namespace

CellError ParseCell(std::string_view cell, int32_t& out) { return ParseInteger(cell, out, "an int"); }
CellError ParseCell(std::string_view cell, uint32_t& out) {
  if (!Trim(cell).empty() && Trim(cell).front() == '-') return engine::Concat("expected a uint, found ", Quote(cell));
  return ParseInteger(cell, out, "a uint");
}

CellError ParseCell(std::string_view cell, float& out) {
  std::string_view s = Trim(cell);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return "expected a float, found an empty cell";
  float value = 0;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  // from_chars takes "." as the decimal mark whatever the locale, so "1,5" stops at the comma and
  // is refused. A value beyond the range of float, such as "1e50", gets the same message.
  if (error != std::errc() || end != s.data() + s.size()) {
    return engine::Concat("expected a float with \".\", found ", Quote(cell));
  }
  out = value;
  return std::nullopt;
}

CellError ParseCell(std::string_view cell, bool& out) {
  const std::string_view s = Trim(cell);
  // Only these spellings count; "tRUE" or "2" is an error.
  if (s == "0" || s == "false" || s == "False" || s == "FALSE") {
    out = false;
  } else if (s == "1" || s == "true" || s == "True" || s == "TRUE") {
    out = true;
  } else {
    return engine::Concat("expected a bool (0, 1, true or false), found ", Quote(cell));
  }
  return std::nullopt;
}

CellError ParseCell(std::string_view cell, std::string& out) {
  out.clear();
  out.reserve(cell.size());
  for (size_t i = 0; i < cell.size(); ++i) {
    const char c = cell[i];
    if (c != '\\') {
      out += c;
      continue;
    }
    // This check must come before the next character is read, or the index would run past the end
    // of the cell.
    if (i + 1 == cell.size()) return "a text ends with a lone \"\\\" (write \\\\ for a backslash)";
    const char e = cell[++i];
    switch (e) {
      case 't': out += '\t'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case '\\': out += '\\'; break;
      default: return engine::Concat("unknown escape \"\\", std::string(1, e), "\" (known: \\t \\n \\r \\\\)");
    }
  }
  // Checked on the finished text, after the escapes are replaced. On any failure out may hold part
  // of the text, so it is only usable on success.
  if (!engine::IsValidUtf8(out)) return "the text is not valid UTF-8";
  return std::nullopt;
}

CellError ParseCell(std::string_view cell, std::vector<int32_t>& out) { return ParseIntegerList(cell, out, "an int"); }
CellError ParseCell(std::string_view cell, std::vector<uint32_t>& out) {
  out.clear();
  if (Trim(cell).empty()) return std::nullopt;
  // A minus sign anywhere refuses the whole cell, so this message quotes the full list and not an
  // item number.
  if (cell.find('-') != std::string_view::npos) return engine::Concat("expected a list of uints, found ", Quote(cell));
  return ParseIntegerList(cell, out, "a uint");
}

void FormatCell(int32_t value, std::string& out) {
  // The longest value, -2147483648, takes 11 characters, so the conversion cannot run out of room.
  // to_chars writes no closing zero; result.ptr marks the end.
  char buffer[16];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

void FormatCell(uint32_t value, std::string& out) {
  char buffer[16];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

void FormatCell(float value, std::string& out) {
  char buffer[32];
  // Without a precision, to_chars writes the shortest text that reads back as the same float: 0.1f
  // becomes "0.1", not a long run of digits.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

// A source cell "true" therefore comes back as "1" after a build and dump.
void FormatCell(bool value, std::string& out) { out += value ? '1' : '0'; }

// A raw tab or line break would split the cell or row. The backslash is doubled because ParseCell
// would otherwise take it as the start of an escape: "a\n" typed as three characters would return
// as "a" and a line break.
void FormatCell(const std::string& value, std::string& out) {
  for (char c : value) {
    switch (c) {
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\\': out += "\\\\"; break;
      default: out += c;
    }
  }
}

// An empty vector appends nothing, which ParseCell reads as an empty list.
void FormatCell(const std::vector<int32_t>& value, std::string& out) { FormatIntegerList(value, out); }
void FormatCell(const std::vector<uint32_t>& value, std::string& out) { FormatIntegerList(value, out); }

}  // namespace tsv
