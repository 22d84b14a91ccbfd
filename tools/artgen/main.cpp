// velm-artgen: draws the bundled art from the art list.
//   velm-artgen [--only NAME,NAME...] [GENERATE_DIR [ASSETS_DIR]]
// GENERATE_DIR holds art.tsv and palettes.tsv (default content/generate), ASSETS_DIR receives the
// pictures (default content/assets). Run it from the repository root.
#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "artgen/ArtGenerator.h"
#include "artgen/ArtList.h"

// Loads the list, opens the generator and writes the pictures, in that order; a failure at one
// step prints its message and returns 1 without trying the next.
int main(int argc, char** argv) {
  std::set<std::string> only;
  std::vector<std::string> positional;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--only" && i + 1 < argc) {
      // Taking the next argument here keeps it out of the positional ones. Repeated --only options
      // add to the same set.
      std::istringstream names(argv[++i]);
      std::string name;
      while (std::getline(names, name, ',')) only.insert(name);
    } else if (arg == "-h" || arg == "--help") {
      std::puts("usage: velm-artgen [--only NAME,NAME...] [GENERATE_DIR [ASSETS_DIR]]");
      return 0;
    } else {
      positional.push_back(arg);
    }
  }
  // The directories are told apart by position alone, so giving ASSETS_DIR means giving
  // GENERATE_DIR first.
  const std::string generate_dir = positional.size() > 0 ? positional[0] : "content/generate";
  const std::string assets_dir = positional.size() > 1 ? positional[1] : "content/assets";

  auto list = artgen::LoadArtList(generate_dir);
  if (!list) {
    std::fprintf(stderr, "velm-artgen: %s\n", list.ErrorMessage().c_str());
    return 1;
  }
  artgen::ArtGenerator generator;
  if (auto opened = generator.Open(); !opened) {
    std::fprintf(stderr, "velm-artgen: %s\n", opened.ErrorMessage().c_str());
    return 1;
  }
  // With no --only names, every item is wanted. The same test picks the pictures and counts them
  // below, so the two agree.
  auto wanted = [&only](const artgen::ArtItem& item) { return only.empty() || only.count(item.name) > 0; };
  if (auto written = generator.WriteAll(list.Value(), assets_dir, wanted); !written) {
    std::fprintf(stderr, "velm-artgen: %s\n", written.ErrorMessage().c_str());
    return 1;
  }
  // Counts list items, not names asked for: a name missing from the list adds nothing.
  size_t count = 0;
  for (const auto& item : list.Value().items) count += wanted(item) ? 1 : 0;
  std::printf("velm-artgen: drew %zu pictures into %s\n", count, assets_dir.c_str());
  return 0;
}
