// Pictures decoded ahead of their first drawing: taken once, with the pixels a plain load gives.
#include <gtest/gtest.h>

#include "ResourceTestFolder.h"
#include "engine/resource/ImageFile.h"
#include "engine/resource/PicturePrefetch.h"

namespace {

TEST(PicturePrefetchTest, APrefetchedPictureIsTakenOnceWithThePixelsOfAPlainLoad) {
  velm_test::ResourceTestFolder folder;
  folder.Png("Atlas/Images/title.png", 64, 32, 0x336699c0);
  const std::string path = folder.Path("Atlas/Images/title.png");
  auto loaded = engine::ImageFile::Load(path);
  ASSERT_TRUE(loaded.Ok()) << loaded.ErrorMessage();
  EXPECT_EQ(loaded.Value().rgba[0], 0x33);  // RGBA order, alpha kept
  EXPECT_EQ(loaded.Value().rgba[3], 0xc0);

  // Asked for under another spelling of the same path.
  engine::PrefetchPicture(folder.Path("Atlas/./Images//title.png"));
  EXPECT_FALSE(engine::TakePrefetchedPicture(folder.Path("Atlas/Images/other.png")).has_value());
  auto taken = engine::TakePrefetchedPicture(path);
  ASSERT_TRUE(taken.has_value());
  ASSERT_TRUE(taken->Ok()) << taken->ErrorMessage();
  EXPECT_EQ(taken->Value().width, 64);
  EXPECT_EQ(taken->Value().height, 32);
  EXPECT_EQ(taken->Value().rgba, loaded.Value().rgba);
  EXPECT_FALSE(engine::TakePrefetchedPicture(path).has_value()) << "taken twice";
}

TEST(PicturePrefetchTest, AFileThatCannotBeDecodedGivesItsErrorWhenTaken) {
  velm_test::ResourceTestFolder folder;
  folder.File("broken.png", "not a picture");
  const std::string path = folder.Path("broken.png");
  engine::PrefetchPicture(path);
  auto taken = engine::TakePrefetchedPicture(path);
  ASSERT_TRUE(taken.has_value());
  ASSERT_FALSE(taken->Ok());
  EXPECT_NE(taken->ErrorMessage().find("broken.png"), std::string::npos) << taken->ErrorMessage();
}

}  // namespace
