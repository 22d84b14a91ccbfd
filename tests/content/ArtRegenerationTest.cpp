// The committed art must be exactly what the art generator draws from the art list, so anyone can
// restyle it by editing the list and regenerating.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "artgen/ArtGenerator.h"
#include "artgen/ArtList.h"

namespace fs = std::filesystem;

namespace {

// Both paths start at the source tree given by the build, so the tests do not depend on the
// working directory.
const fs::path kGenerate = fs::path(VELM_SOURCE_DIR) / "content" / "generate";
const fs::path kAssets = fs::path(VELM_SOURCE_DIR) / "content" / "assets";

// Binary mode keeps line ends as they are, so the comparison is byte for byte. A file that cannot
// be opened gives an empty string, which differs from the non-empty text expected below.
std::string ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// How many pixels of a and b differ (both converted to RGBA32); -1 when the sizes differ.
long DifferentPixels(SDL_Surface* a, SDL_Surface* b) {
  // A PNG may load with a palette or without alpha, so both surfaces need one common format before
  // pixels can be compared as 32-bit words.
  SDL_Surface* ca = SDL_ConvertSurfaceFormat(a, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_Surface* cb = SDL_ConvertSurfaceFormat(b, SDL_PIXELFORMAT_RGBA32, 0);
  long differ = -1;
  // A failed conversion leaves the result at -1 too, so it cannot pass for a match.
  if (ca && cb && ca->w == cb->w && ca->h == cb->h) {
    differ = 0;
    for (int y = 0; y < ca->h; ++y) {
      // The pitch is the row length in bytes and may include padding; divided by 4 it becomes a
      // step in pixels. Stepping by the width would drift on padded rows.
      const auto* ra = static_cast<const Uint32*>(ca->pixels) + static_cast<size_t>(y) * (ca->pitch / 4);
      const auto* rb = static_cast<const Uint32*>(cb->pixels) + static_cast<size_t>(y) * (cb->pitch / 4);
      for (int x = 0; x < ca->w; ++x) differ += ra[x] != rb[x] ? 1 : 0;
    }
  }
  // SDL accepts null here, so a failed conversion needs no case of its own.
  SDL_FreeSurface(ca);
  SDL_FreeSurface(cb);
  return differ;
}

}  // namespace

TEST(ArtRegeneration, CommittedPicturesMatchAFreshDrawing) {
  auto list = artgen::LoadArtList(kGenerate);
  ASSERT_TRUE(list.Ok()) << list.ErrorMessage();
  artgen::ArtGenerator generator;
  auto opened = generator.Open();
  ASSERT_TRUE(opened.Ok()) << opened.ErrorMessage();

  for (const auto& item : list.Value().items) {
    const fs::path committed = kAssets / item.RelativePath();
    SDL_Surface* on_disk = IMG_Load(committed.string().c_str());
    // A missing picture is recorded and the loop goes on, so one run names all of the missing
    // ones.
    if (!on_disk) {
      ADD_FAILURE() << committed << " is missing (regenerate with velm-artgen)";
      continue;
    }
    SDL_Surface* drawn = generator.Draw(item, list.Value().PaletteOf(item));
    ASSERT_NE(drawn, nullptr);
    // Zero is the only passing value: the -1 for unequal sizes fails here as well as a single
    // changed pixel.
    EXPECT_EQ(DifferentPixels(drawn, on_disk), 0)
        << item.name << " (art.tsv line " << item.line << ") differs from " << committed;
    SDL_FreeSurface(drawn);
    SDL_FreeSurface(on_disk);
  }
}

TEST(ArtRegeneration, BordersFilesAndFolderContentsMatchTheList) {
  auto list = artgen::LoadArtList(kGenerate);
  ASSERT_TRUE(list.Ok()) << list.ErrorMessage();
  for (const auto& folder : artgen::ArtFolders()) {
    const std::string expected = artgen::BordersJson(list.Value(), folder);
    const fs::path path = kAssets / artgen::BordersPath(folder);
    // Empty text means that no item of this folder has borders. Then the file must be absent,
    // since a leftover would still give borders to pictures that no longer have them.
    if (expected.empty()) {
      EXPECT_FALSE(fs::exists(path)) << path << " exists but no item of " << folder << " has borders";
    } else {
      EXPECT_EQ(ReadText(path), expected) << path;
    }
  }
  // No stale picture: every PNG in the art folders comes from the list.
  std::set<fs::path> listed;
  // These paths are relative to the assets folder, like "Atlas/Thumbnail/th_01.png", so the files
  // found below must be made relative to it before the lookup.
  for (const auto& item : list.Value().items) listed.insert(item.RelativePath());
  for (const auto& folder : {kAssets / "Atlas", kAssets / "UI"}) {
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
      if (entry.path().extension() != ".png") continue;
      EXPECT_TRUE(listed.count(fs::relative(entry.path(), kAssets))) << entry.path() << " is not in art.tsv";
    }
  }
}
