#pragma once
// Draws the pictures of an art list and writes them (PNG) with the nine-slice borders files into
// an assets folder laid out as the game reads it (Atlas/<atlas>/, UI/).
#include <filesystem>
#include <functional>
#include <string>

#include "artgen/ArtList.h"
#include "artgen/Lettering.h"
#include "engine/core/Result.h"

struct SDL_Surface;

namespace artgen {

class ArtGenerator {
 public:
  // Finds the lettering face; call once before drawing.
  engine::Status Open();

  // Draws one picture; the caller frees the surface (32-bit RGBA). Nullptr when out of memory.
  SDL_Surface* Draw(const ArtItem& item, const Palette& palette);

  // Draws every item that `wanted` accepts (all when empty) into `assets_dir`, and rewrites the
  // borders.json of every folder that has nine-slice items. Stops at the first failure.
  engine::Status WriteAll(const ArtList& list, const std::filesystem::path& assets_dir,
                          const std::function<bool(const ArtItem&)>& wanted = {});

 private:
  Lettering lettering_;
};

// The borders.json text of one folder ("UI" or an atlas name): {"<sprite>": [l, t, r, b], ...} in
// list order; empty when no item of that folder has borders.
std::string BordersJson(const ArtList& list, const std::string& folder);
// Where a folder's borders.json lies below the assets folder.
std::filesystem::path BordersPath(const std::string& folder);

}  // namespace artgen
