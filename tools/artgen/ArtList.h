#pragma once
// The art list: what to draw (content/generate/art.tsv) and the palettes it names
// (content/generate/palettes.tsv). Restyling the art is editing these two files.
//
// art.tsv columns: name folder width height palette motif label border
//   folder: one of the seven atlases ("Achievement" ... "Thumbnail") or "UI";
//   label:  text or glyph the motif draws ("-" for none);
//   border: nine-slice borders "left,top,right,bottom" in pixels ("-" for none).
// palettes.tsv columns: name deep mid glow accent light (colours as #RRGGBB or #RRGGBBAA).
#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "artgen/Color.h"
#include "engine/core/Result.h"

namespace artgen {

struct Palette {
  std::string name;
  Color deep, mid, glow, accent, light;
};

struct ArtItem {
  std::string name;
  std::string folder;
  int width = 0;
  int height = 0;
  std::string palette;
  std::string motif;
  std::string label;  // empty for "-"
  std::optional<std::array<int, 4>> border;
  int line = 0;  // line in art.tsv, for messages

  // Path below the assets folder: "UI/<name>.png" or "Atlas/<folder>/<name>.png".
  std::filesystem::path RelativePath() const;
};

struct ArtList {
  std::vector<ArtItem> items;
  std::map<std::string, Palette> palettes;

  const Palette& PaletteOf(const ArtItem& item) const { return palettes.at(item.palette); }
};

// Reads art.tsv and palettes.tsv from `generate_dir`; every error names the file and line.
engine::Result<ArtList> LoadArtList(const std::filesystem::path& generate_dir);

// The folders art may go to: the seven atlases in their lookup order, then "UI".
const std::vector<std::string>& ArtFolders();

}  // namespace artgen
