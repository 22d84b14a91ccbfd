// The video overlay plays the clip its record names to the end on the manual clock, then the
// chat goes on; a clip that cannot be opened lets the chat go on at once.
#include <filesystem>

#include "engine/frame/Engine.h"
#include "engine/video/VideoPlayer.h"
#include "game/story/StoryTestSupport.h"

namespace storytest {
namespace {

class VideoPopoverTest : public StoryTest {
 protected:
  // Adds the text row that shares its number with a chat record; for an animation record this text
  // is the clip's name without the extension. Only the English column is filled, matching the
  // device language "en" that StoryTest sets.
  void Text(int num, const char* eng) {
    ::ChatLanguage row;
    row.num = num;
    row.eng = eng;
    Table::ChatLanguage.Add(row);
  }
};

TEST_F(VideoPopoverTest, AClipPlaysToItsEndAndTheChatGoesOn) {
  // StoryTest creates only StreamingAssets under its temporary folder, and copy_file does not
  // create missing directories.
  std::filesystem::create_directories(content_ / "Video");
  std::filesystem::copy_file(std::filesystem::path(VELM_TEST_FIXTURES_DIR) / "media" / "tiny_clip.webm",
                             content_ / "Video" / "tiny_clip.webm");
  Add(MakeRecord(10000100, NodeType::Animation, {10000101}));
  Text(10000100, "tiny_clip");
  Add(MakeRecord(10000101, NodeType::NormalDialog, {}));
  StartAt(10000100);
  auto& video = chat_.animationPopoverUIComponent;
  // The player pointer is tested first because it may still be null in the first frames.
  ASSERT_TRUE(RunUntil([&video] { return video.VideoPlayer() && video.VideoPlayer()->IsPlaying(); }));
  EXPECT_TRUE(video.IsShowing());
  EXPECT_EQ(DataManager::Id(), 10000100);
  ASSERT_TRUE(RunUntil([] { return DataManager::Id() == 10000101; }));
  EXPECT_GT(video.VideoPlayer()->FramesShown(), 1);
  // A tenth of a second of tolerance, since the last position reported need not equal the duration
  // exactly.
  EXPECT_GE(video.VideoPlayer()->PlaybackTime(), video.VideoPlayer()->Duration() - 0.1);
  // The id moves on before the chain has finished, so the overlay is checked only once the chat
  // owns no routine.
  ASSERT_TRUE(RunUntil([this] { return !ChainRunning(); }));
  EXPECT_FALSE(video.IsShowing());
  EXPECT_EQ(video.VideoPlayer()->FramePixels().size(), 0u) << "a hidden overlay keeps no picture";
  EXPECT_FALSE(engine::IsInvoking(&video));
}

TEST_F(VideoPopoverTest, AClipThatCannotBeOpenedEndsAtOnce) {
  struct Case {
    const char* name;
    const char* fileContent;  // null: no file
  };
  const Case cases[] = {{"missing", nullptr}, {"broken", "not a video"}, {"", nullptr}};
  std::filesystem::create_directories(content_ / "Video");
  for (const Case& c : cases) {
    if (c.fileContent) {
      std::FILE* f = std::fopen((content_ / "Video" / (std::string(c.name) + ".webm")).string().c_str(), "wb");
      ASSERT_NE(f, nullptr);
      std::fputs(c.fileContent, f);
      std::fclose(f);
    }
    // Each round reuses the same two ids, so the rows of the round before are cleared. StartAt
    // also puts the id back to 10000100; otherwise the wait below would be met at once by the last
    // round's result.
    Table::ChatData.Clear();
    Table::ChatLanguage.Clear();
    Add(MakeRecord(10000100, NodeType::Animation, {10000101}));
    Text(10000100, c.name);
    Add(MakeRecord(10000101, NodeType::NormalDialog, {}));
    StartAt(10000100);
    // The limit of 120 frames, against the default of 2000, is what holds the chat to going on
    // without a long wait.
    EXPECT_TRUE(RunUntil([] { return DataManager::Id() == 10000101; }, 120)) << c.name;
  }
}

}  // namespace
}  // namespace storytest
