/*
 * Cuts table text into lines and cells for ParseTsv and puts the position in front of error
 * messages. The pieces are views into the caller's text, which must outlive them.
 */
#include "game/tables/TsvTable.h"

std::string TsvError::Describe() const {
  std::string where = file;
  if (row > 0) where += engine::Concat(":", row);
  if (column > 0) where += engine::Concat(":", column);
  return where + ": " + message;
}

namespace tsv {

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    // A final line end adds no empty line: "a\n" gives one line, "a\n\nb" gives three.
    start = end + 1;
  }
  return lines;
}

std::vector<std::string_view> SplitCells(std::string_view line) {
  std::vector<std::string_view> cells;
  size_t start = 0;
  while (true) {
    const size_t tab = line.find('\t', start);
    if (tab == std::string_view::npos) {
      // The rest after the last tab is a cell even when empty, so "a\t" gives two cells.
      cells.push_back(line.substr(start));
      return cells;
    }
    cells.push_back(line.substr(start, tab - start));
    start = tab + 1;
  }
}

bool IsIgnoredLine(std::string_view line) {
  if (!line.empty() && line.front() == '#') return true;
  return line.find_first_not_of(' ') == std::string_view::npos;
}

}  // namespace tsv
