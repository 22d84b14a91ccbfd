// The game's seven atlases: load order and lookup by the last piece of an image path.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <vector>

#include "engine/resource/ContentFolder.h"
#include "engine/resource/ImageFile.h"
#include "engine/resource/Resources.h"
#include "game/localisation/SpriteAtlas.h"

namespace {

namespace fs = std::filesystem;

class SpriteAtlasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test runs that go on at the same time out of each other's folders.
    // Leftovers under the same name are removed first.
    root_ = fs::temp_directory_path() / ("velm-atlas-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    // The content folder is shared by the whole process, so the old one is kept here and put back
    // in TearDown.
    previous_ = engine::ContentFolder();
    engine::SetContentFolder(root_.string());
  }
  void TearDown() override {
    engine::SetContentFolder(previous_);
    fs::remove_all(root_);
  }
  void Picture(const std::string& relative, int w, int h) {
    const fs::path file = root_ / relative;
    fs::create_directories(file.parent_path());
    // Four bytes per pixel. The cast comes first so that the product is computed as size_t and not
    // as int.
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4, 200);
    ASSERT_TRUE(engine::ImageFile::SavePNG(file.string(), w, h, pixels.data()));
  }
  fs::path root_;
  std::string previous_;
};

TEST_F(SpriteAtlasTest, FindsTheLastPathPieceInLoadOrderAndSkipsMissingAtlases) {
  // Every atlas gets a picture of a different width, so the width alone tells which file a lookup
  // found.
  Picture("Atlas/Thumbnail/th_lock.png", 16, 16);
  Picture("Atlas/Thumbnail/shared.png", 8, 8);
  Picture("Atlas/Images/shared.png", 30, 20);  // "Images" loads before "Thumbnail"
  Picture("Atlas/Achievement/ui_ic_locked_00.png", 12, 12);
  engine::Resources resources(nullptr);
  Manager::SpriteAtlas atlases;
  atlases.Load();

  std::vector<std::string> names;
  for (const auto& [name, atlas] : atlases.atlas()) names.push_back(name);
  // Only three atlas folders exist here. The others are skipped without an entry, and the rest
  // keep their load order.
  EXPECT_EQ(names, (std::vector<std::string>{"Achievement", "Images", "Thumbnail"}));

  struct Case {
    const char* path;
    // The folder in the path is ignored: "Thumbnail/shared" gives the 30 wide picture from Images,
    // not the 8 wide one from Thumbnail.
    float width;  // 0: no sprite
  } const cases[] = {
      {"Thumbnail/th_lock", 16}, {"th_lock", 16}, {"Some/Deep/Folder/th_lock", 16},
      {"Achievement/ui_ic_locked_00", 12}, {"Thumbnail/shared", 30}, {"Images/missing", 0}, {"", 0},
  };
  for (const Case& c : cases) {
    auto sprite = atlases.GetSprite(c.path);
    if (c.width == 0) {
      EXPECT_EQ(sprite, nullptr) << c.path;
    } else {
      ASSERT_NE(sprite, nullptr) << c.path;
      EXPECT_EQ(sprite->width, c.width) << c.path;
    }
  }
}

}  // namespace
