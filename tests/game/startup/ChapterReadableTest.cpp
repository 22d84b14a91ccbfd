// A restart that rewrites the progress first asks whether the chapter's script reads whole.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/resource/ContentFolder.h"
#include "game/startup/ChapterLoader.h"

namespace {

namespace fs = std::filesystem;

// Writes variants of one chapter file into a throwaway content folder and compares
// ChapterReadable's answer for chapter 1 with the expected one. The whole and the half-length
// variants are built from the bundled file, so the test skips without it. The content folder is a
// global setting, so the old one is kept and put back at the end.
TEST(ChapterReadable, OnlyAWholeScriptCounts) {
  const fs::path real = fs::path(VELM_TEST_DATA_DIR) / "StreamingAssets" / "ChatData1.bytes";
  if (!fs::exists(real)) GTEST_SKIP() << "no bundled story in the data folder";
  std::ifstream in(real, std::ios::binary);
  const std::string whole((std::istreambuf_iterator<char>(in)), {});
  const fs::path folder = fs::temp_directory_path() / ("velm-chapter-readable-" + std::to_string(::getpid()));
  fs::create_directories(folder / "StreamingAssets");
  const std::string previous = engine::ContentFolder();
  engine::SetContentFolder(folder.string());
  struct Case {
    const char* what;
    bool present;
    std::string bytes;
    bool readable;
  };
  const Case cases[] = {
      {"the whole script", true, whole, true},
      {"cut short", true, whole.substr(0, whole.size() / 2), false},
      {"empty", true, "", false},
      {"missing", false, "", false},
  };
  for (const Case& c : cases) {
    // Every case starts without the file; otherwise the missing case would find the one the empty
    // case wrote.
    fs::remove(folder / "StreamingAssets" / "ChatData1.bytes");
    // The temporary stream closes with this statement, so the bytes are written out before
    // ChapterReadable looks for them.
    if (c.present) std::ofstream(folder / "StreamingAssets" / "ChatData1.bytes", std::ios::binary) << c.bytes;
    EXPECT_EQ(ChapterLoader::ChapterReadable(1), c.readable) << c.what;
  }
  engine::SetContentFolder(previous);
  fs::remove_all(folder);
}

}  // namespace
