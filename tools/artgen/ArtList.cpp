/*
 * Reads the two tables into an ArtList and rejects bad rows before anything is drawn. A shared
 * reader splits the lines and checks the column count, then hands each data row to a lambda that
 * validates and stores it. Palettes are read first because art rows are checked against them. The
 * first bad row ends the load, and its message carries the file name and line number.
 */
#include "artgen/ArtList.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <set>
#include <sstream>

#include "artgen/Motifs.h"

namespace artgen {
namespace {

std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> cells;
  std::string cell;
  std::istringstream in(line);
  while (std::getline(in, cell, '\t')) cells.push_back(cell);
  // getline yields no cell after a final tab, so an empty last cell is added by hand: "a" plus a
  // tab must give two cells, not one.
  if (!line.empty() && line.back() == '\t') cells.emplace_back();
  return cells;
}

// The whole text must be a number: "12px" and empty text fail, as does a value too big for int.
// Negative numbers pass, so callers check the range themselves.
bool ParseInt(const std::string& text, int& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// Calls `row` with the cells of every data line (skipping the header, blank lines and "#" lines).
template <typename RowFn>
engine::Status ReadTsv(const std::filesystem::path& file, size_t columns, RowFn row) {
  std::ifstream in(file);
  if (!in) return engine::Error{file.filename().string() + ": cannot open " + file.string()};
  std::string line;
  int number = 0;
  bool header = true;
  while (std::getline(in, line)) {
    // Counts skipped lines too, so that messages match the line shown in an editor.
    ++number;
    // Files with Windows line ends would otherwise carry a carriage return in their last cell.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    auto cells = SplitTabs(line);
    const std::string where = file.filename().string() + ":" + std::to_string(number);
    if (cells.size() != columns) {
      return engine::Error{where + ": expected " + std::to_string(columns) + " tab-separated cells, found " +
                           std::to_string(cells.size())};
    }
    // The first line that is neither blank nor a comment is taken as the header. Its names are not
    // checked, but it has already had to pass the column count.
    if (header) {
      header = false;
      continue;
    }
    if (auto status = row(cells, where, number); !status) return status;
  }
  return {};
}

}  // namespace

const std::vector<std::string>& ArtFolders() {
  static const std::vector<std::string> folders{"Achievement", "Artifacts", "Banner", "Images",
                                                "Profile",     "ProfileBg", "Thumbnail", "UI"};
  return folders;
}

std::filesystem::path ArtItem::RelativePath() const {
  if (folder == "UI") return std::filesystem::path("UI") / (name + ".png");
  return std::filesystem::path("Atlas") / folder / (name + ".png");
}

engine::Result<ArtList> LoadArtList(const std::filesystem::path& generate_dir) {
  ArtList list;
  auto palettes = ReadTsv(generate_dir / "palettes.tsv", 6, [&](const auto& cells, const std::string& where, int) {
    Palette p;
    p.name = cells[0];
    // Pointers to the colours in column order, so that cell i + 1 fills slot i; cell 0 is the
    // name.
    Color* slots[5] = {&p.deep, &p.mid, &p.glow, &p.accent, &p.light};
    for (int i = 0; i < 5; ++i) {
      auto c = ParseColor(cells[i + 1]);
      if (!c) return engine::Status(engine::Error{where + ": " + c.ErrorMessage()});
      *slots[i] = c.Value();
    }
    if (!list.palettes.emplace(p.name, p).second) {
      return engine::Status(engine::Error{where + ": palette \"" + p.name + "\" is defined twice"});
    }
    return engine::Status();
  });
  if (!palettes) return engine::Error{palettes.ErrorMessage()};

  std::set<std::string> names;
  auto items = ReadTsv(generate_dir / "art.tsv", 8, [&](const auto& cells, const std::string& where, int line) {
    ArtItem item;
    item.line = line;
    item.name = cells[0];
    item.folder = cells[1];
    item.palette = cells[4];
    item.motif = cells[5];
    item.label = cells[6] == "-" ? "" : cells[6];
    auto fail = [&](const std::string& what) { return engine::Status(engine::Error{where + ": " + what}); };
    // The name becomes a file name with ".png" added. Refusing slashes and dots keeps the path
    // inside its folder, so "../x" is rejected.
    if (item.name.empty() || item.name.find_first_of("/\\.") != std::string::npos) {
      return fail("name \"" + item.name + "\" must be a plain file stem");
    }
    const auto& folders = ArtFolders();
    if (std::find(folders.begin(), folders.end(), item.folder) == folders.end()) {
      return fail("folder \"" + item.folder + "\" is neither an atlas nor UI");
    }
    if (!ParseInt(cells[2], item.width) || !ParseInt(cells[3], item.height) || item.width <= 0 ||
        item.height <= 0 || item.width > 4096 || item.height > 4096) {
      return fail("size " + cells[2] + "x" + cells[3] + " is not a size from 1 to 4096");
    }
    // PaletteOf looks the palette up with at(), which throws for a missing name; this check
    // guarantees that loaded items have one.
    if (!list.palettes.count(item.palette)) return fail("palette \"" + item.palette + "\" is not in palettes.tsv");
    // Draw would silently produce a blank picture for an unknown motif, so it is reported here.
    if (!FindMotif(item.motif)) return fail("motif \"" + item.motif + "\" is unknown");
    if (cells[7] != "-") {
      std::array<int, 4> b{};
      std::istringstream in(cells[7]);
      std::string part;
      int k = 0;
      while (std::getline(in, part, ',')) {
        // The count is tested first, so a fifth number is refused before it could be written past
        // the array. Too few, as in "1,2,3", are caught after the loop.
        if (k >= 4 || !ParseInt(part, b[k]) || b[k] < 0) return fail("border \"" + cells[7] + "\" is not four numbers");
        ++k;
      }
      if (k != 4) return fail("border \"" + cells[7] + "\" is not four numbers");
      // Opposite borders may meet but not overlap: at width 64, left 32 and right 32 pass, while
      // 33 and 32 make 65 and fail.
      if (b[0] + b[2] > item.width || b[1] + b[3] > item.height) return fail("border is larger than the picture");
      item.border = b;
    }
    // Sprites are found by name across all atlases, so a name may be used once.
    if (!names.insert(item.name).second) return fail("name \"" + item.name + "\" is used twice");
    // The move empties the item, so it must stay the last use.
    list.items.push_back(std::move(item));
    return engine::Status();
  });
  if (!items) return engine::Error{items.ErrorMessage()};
  return list;
}

}  // namespace artgen
