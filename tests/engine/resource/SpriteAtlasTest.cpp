/*
 * Loads folders of PNG files as sprite atlases and checks names, sizes, borders, textures and
 * errors. Load reads a folder and its optional borders.json, and GetSprite then answers a sprite
 * by file name without extension. Textures come from a TextureCache passed to Load, which the
 * tests build with or without a render device. SpriteAtlasSet searches several atlases in the
 * order they were added.
 */
#include "engine/resource/SpriteAtlas.h"

#include <gtest/gtest.h>

#include "ResourceTestFolder.h"
#include "engine/platform/sdl/SdlRenderDevice.h"
#include "engine/resource/SpriteAtlasSet.h"
#include "engine/resource/TextureCache.h"

namespace {

using velm_test::ResourceTestFolder;

// With no device behind the cache, sizes and borders are still known and the texture stays
// kNoTexture.
TEST(SpriteAtlas, KnowsSizesAndBordersHeadless) {
  ResourceTestFolder folder;
  folder.Png("Atlas/Images/bg_01.png", 54, 96);
  folder.Png("Atlas/Images/pic_01.png", 40, 20);
  folder.Png("Atlas/Images/bubble.png", 30, 30);
  folder.File("Atlas/Images/notes.txt", "not a sprite");
  // The four numbers are left, top, right and bottom, and fractions are allowed. An entry such as
  // "gone" with no image beside it does not fail the load.
  folder.File("Atlas/Images/borders.json", R"({"bubble": [4, 5, 6, 7.5], "gone": [1, 1, 1, 1]})");

  engine::TextureCache textures(nullptr);
  auto atlas = engine::SpriteAtlas::Load(folder.Path("Atlas/Images"), &textures);
  ASSERT_TRUE(atlas.Ok()) << atlas.ErrorMessage();
  EXPECT_EQ(atlas.Value()->Name(), "Images");
  // Names come back sorted, not in the order the files were written, and neither notes.txt nor
  // borders.json appears among them.
  EXPECT_EQ(atlas.Value()->SpriteNames(), (std::vector<std::string>{"bg_01", "bubble", "pic_01"}));

  auto bg = atlas.Value()->GetSprite("bg_01");
  ASSERT_TRUE(bg);
  EXPECT_EQ(bg->name, "bg_01");
  EXPECT_EQ(bg->width, 54);
  EXPECT_EQ(bg->height, 96);
  EXPECT_EQ(bg->texture, engine::kNoTexture);
  EXPECT_TRUE(bg->border.IsZero());

  auto bubble = atlas.Value()->GetSprite("bubble");
  ASSERT_TRUE(bubble);
  EXPECT_EQ(bubble->border.left, 4);
  EXPECT_EQ(bubble->border.top, 5);
  EXPECT_EQ(bubble->border.right, 6);
  EXPECT_EQ(bubble->border.bottom, 7.5f);
  EXPECT_EQ(atlas.Value()->GetSprite("notes"), nullptr);
  EXPECT_EQ(atlas.Value()->GetSprite("missing"), nullptr);
}

// Loading an atlas makes no textures; the count goes from 0 to 1 when a sprite is first asked for.
TEST(SpriteAtlas, MakesTexturesThroughTheRenderer) {
  ResourceTestFolder folder;
  folder.Png("UI/button.png", 12, 8);
  folder.Png("UI/panel.png", 6, 6);
  auto device = engine::sdl::SdlRenderDevice::Offscreen(32, 32);
  ASSERT_TRUE(device);
  engine::TextureCache textures(device.get());
  auto atlas = engine::SpriteAtlas::Load(folder.Path("UI"), &textures);
  ASSERT_TRUE(atlas.Ok()) << atlas.ErrorMessage();
  EXPECT_EQ(textures.Count(), 0u) << "textures are made on first use";

  auto button = atlas.Value()->GetSprite("button");
  ASSERT_TRUE(button);
  ASSERT_NE(button->texture, engine::kNoTexture);
  int w = 0, h = 0;
  ASSERT_TRUE(device->TextureSize(button->texture, &w, &h));
  EXPECT_EQ(w, 12);
  EXPECT_EQ(h, 8);
  EXPECT_EQ(atlas.Value()->GetSprite("button"), button) << "one sprite object per name";

  // Only the panel is still without a texture, so the count ends at 2; the button's is not made
  // twice.
  EXPECT_TRUE(atlas.Value()->LoadAllTextures().Ok());
  EXPECT_EQ(textures.Count(), 2u);
}

// Both atlases hold a sprite named "shared", 10 pixels wide in Images and 20 in Thumbnail, so the
// width tells which atlas answered.
TEST(SpriteAtlas, LookupAcrossAtlasesFollowsLoadOrder) {
  ResourceTestFolder folder;
  folder.Png("Atlas/Images/shared.png", 10, 10);
  folder.Png("Atlas/Images/only_images.png", 1, 1);
  folder.Png("Atlas/Thumbnail/shared.png", 20, 20);
  folder.Png("Atlas/Thumbnail/th_01.png", 16, 16);
  engine::TextureCache textures(nullptr);
  engine::SpriteAtlasSet set;
  // The order of this list is what the test depends on: Images is added first and therefore wins
  // the shared name.
  for (const char* name : {"Images", "Thumbnail"}) {
    auto atlas = engine::SpriteAtlas::Load(folder.Path(std::string("Atlas/") + name), &textures);
    ASSERT_TRUE(atlas.Ok()) << atlas.ErrorMessage();
    set.Add(atlas.Value());
  }
  ASSERT_TRUE(set.Find("shared"));
  EXPECT_EQ(set.Find("shared")->width, 10) << "the first atlas added answers";
  EXPECT_EQ(set.AtlasOf("shared")->Name(), "Images");
  EXPECT_EQ(set.AtlasOf("th_01")->Name(), "Thumbnail");
  EXPECT_EQ(set.Find("th_01")->width, 16);
  EXPECT_EQ(set.Find("nowhere"), nullptr);
  // The count is the atlas's own, so it includes its "shared" sprite even though the set answers
  // that name from Images.
  EXPECT_EQ(set.Atlas("Thumbnail")->SpriteCount(), 2u);
}

// A malformed borders file fails instead of being skipped, and the message must lead to the file
// and, for a bad entry, the sprite.
TEST(SpriteAtlas, BadBordersFileIsAnErrorNamingTheFileAndSprite) {
  struct Case {
    const char* text;
    const char* mentions;
  };
  // In turn: too few numbers, a string among the numbers, a negative border, an array at the top
  // level, and a missing closing brace.
  const Case cases[] = {
      {R"({"a": [1, 2, 3]})", "sprite \"a\""},
      {R"({"a": [1, 2, 3, "4"]})", "sprite \"a\""},
      {R"({"a": [1, -2, 3, 4]})", "negative"},
      {R"([1, 2, 3, 4])", "expected an object"},
      {R"({"a": [1, 2, 3, 4])", "not valid JSON"},
  };
  for (const Case& c : cases) {
    auto parsed = engine::SpriteAtlas::ParseBorders(c.text, "Atlas/X/borders.json");
    ASSERT_FALSE(parsed.Ok()) << c.text;
    EXPECT_NE(parsed.ErrorMessage().find("Atlas/X/borders.json"), std::string::npos) << parsed.ErrorMessage();
    EXPECT_NE(parsed.ErrorMessage().find(c.mentions), std::string::npos) << parsed.ErrorMessage();
  }

  // The same error must come through Load: one bad entry fails the whole atlas, although its image
  // is fine.
  ResourceTestFolder folder;
  folder.Png("Atlas/Bad/a.png", 2, 2);
  folder.File("Atlas/Bad/borders.json", R"({"a": [1, 2]})");
  engine::TextureCache textures(nullptr);
  auto atlas = engine::SpriteAtlas::Load(folder.Path("Atlas/Bad"), &textures);
  ASSERT_FALSE(atlas.Ok());
  EXPECT_NE(atlas.ErrorMessage().find("borders.json"), std::string::npos) << atlas.ErrorMessage();

  // A file that is no PNG is found out during Load, before any sprite is asked for, and the
  // message names the image.
  folder.File("Atlas/Broken/b.png", "not a png at all");
  auto broken = engine::SpriteAtlas::Load(folder.Path("Atlas/Broken"), &textures);
  ASSERT_FALSE(broken.Ok());
  EXPECT_NE(broken.ErrorMessage().find("b.png"), std::string::npos) << broken.ErrorMessage();
}

}  // namespace
