#pragma once
// The text form of single fields in the table sources (TSV):
//   int, uint     decimal ("-12", "7"); white space around the number is allowed
//   float         decimal with "." ("0.5", "-2", "1e-3"); dumps use the shortest exact form
//   bool          0/1 or true/false; dumps write 0/1
//   string        as it stands, with tab, newline, carriage return and backslash written
//                 \t, \n, \r and \\ (";" stays as it is)
//   int/uint array  numbers separated by commas; an empty cell is an empty array
// Each Parse answers an error message, or nothing when the cell was read.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tsv {

using CellError = std::optional<std::string>;

CellError ParseCell(std::string_view cell, int32_t& out);
CellError ParseCell(std::string_view cell, uint32_t& out);
CellError ParseCell(std::string_view cell, float& out);
CellError ParseCell(std::string_view cell, bool& out);
CellError ParseCell(std::string_view cell, std::string& out);
CellError ParseCell(std::string_view cell, std::vector<int32_t>& out);
CellError ParseCell(std::string_view cell, std::vector<uint32_t>& out);

void FormatCell(int32_t value, std::string& out);
void FormatCell(uint32_t value, std::string& out);
void FormatCell(float value, std::string& out);
void FormatCell(bool value, std::string& out);
void FormatCell(const std::string& value, std::string& out);
void FormatCell(const std::vector<int32_t>& value, std::string& out);
void FormatCell(const std::vector<uint32_t>& value, std::string& out);

}  // namespace tsv
