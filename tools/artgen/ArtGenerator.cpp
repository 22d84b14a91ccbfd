/*
 * Turns an art list into files: each accepted item is drawn on a canvas by its motif, converted to
 * a surface, saved as PNG and freed. After the pictures come the borders files, built as text per
 * folder from the same list. The first error ends the run, leaving the files already written in
 * place.
 */
#include "artgen/ArtGenerator.h"

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>
#include <system_error>

#include "artgen/Canvas.h"
#include "artgen/Motifs.h"
#include "artgen/Random.h"

namespace artgen {

engine::Status ArtGenerator::Open() { return lettering_.Open(); }

// The random source is made from the item's name alone, so a picture doesn't depend on its place
// in the list or on which others are drawn. A motif that isn't found leaves the canvas fully
// transparent.
SDL_Surface* ArtGenerator::Draw(const ArtItem& item, const Palette& palette) {
  Canvas canvas(item.width, item.height);
  Random random = Random::ForName(item.name);
  MotifContext context{item, palette, random, lettering_};
  if (MotifFn motif = FindMotif(item.motif)) motif(canvas, context);
  return canvas.ToSurface();
}

std::filesystem::path BordersPath(const std::string& folder) {
  if (folder == "UI") return std::filesystem::path("UI") / "borders.json";
  return std::filesystem::path("Atlas") / folder / "borders.json";
}

std::string BordersJson(const ArtList& list, const std::string& folder) {
  std::string out;
  for (const auto& item : list.items) {
    if (item.folder != folder || !item.border) continue;
    const auto& b = *item.border;
    // Empty output means this is the first entry, which opens the object; later entries start with
    // the comma that ends the one before.
    out += out.empty() ? "{\n" : ",\n";
    out += "  \"" + item.name + "\": [" + std::to_string(b[0]) + ", " + std::to_string(b[1]) + ", " +
           std::to_string(b[2]) + ", " + std::to_string(b[3]) + "]";
  }
  if (!out.empty()) out += "\n}\n";
  return out;
}

engine::Status ArtGenerator::WriteAll(const ArtList& list, const std::filesystem::path& assets_dir,
                                      const std::function<bool(const ArtItem&)>& wanted) {
  for (const auto& item : list.items) {
    if (wanted && !wanted(item)) continue;
    const auto path = assets_dir / item.RelativePath();
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) return engine::Error{"cannot make folder " + path.parent_path().string() + ": " + ec.message()};
    SDL_Surface* surface = Draw(item, list.PaletteOf(item));
    if (!surface) return engine::Error{"art.tsv:" + std::to_string(item.line) + ": out of memory drawing " + item.name};
    const int saved = IMG_SavePNG(surface, path.string().c_str());
    // Freed before the result is checked, so a failed save doesn't leak the surface.
    SDL_FreeSurface(surface);
    if (saved != 0) return engine::Error{"cannot write " + path.string() + ": " + IMG_GetError()};
  }
  for (const auto& folder : ArtFolders()) {
    // Built from the whole list, ignoring `wanted`: the file is replaced entirely, so filtering
    // here would drop the borders of pictures not redrawn.
    const std::string json = BordersJson(list, folder);
    if (json.empty()) continue;
    const auto path = assets_dir / BordersPath(folder);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << json;
    if (!out) return engine::Error{"cannot write " + path.string()};
  }
  return {};
}

}  // namespace artgen
