// The chapter loader: which chapter's tables are in memory after a start or a restart, and what
// an id without a chapter leaves alone.
#include "game/startup/ChapterLoader.h"
#include "game/story/FixtureStory.h"
#include "game/story/StoryTestSupport.h"

namespace storytest {
namespace {

class ChapterLoaderTest : public StoryTest {
 public:
  ChapterLoaderTest() {
    CompileFixtureStory(content_ / "StreamingAssets");
    auto init = [this] {
      ++initCount_;
      chat_.Initialize();
      chat_.StartProcessChatData(false);
    };
    loader_.InitChatUI = init;
    auto reset = [this](int id) { loader_.ResetChatDataPoc(id); };
    chat_.SetResetChatDataPoc(reset);
  }
  TestChapterLoader loader_{chat_};
  int initCount_ = 0;
};

TEST_F(ChapterLoaderTest, AFreshStartLoadsChapterOne) {
  DataManager::SetId(10000100);
  loader_.NextChapterStart();
  ASSERT_TRUE(RunUntil([this] { return initCount_ == 1; }));
  EXPECT_NE(Table::ChatData.Find(10000100), nullptr);
  EXPECT_NE(Table::ChatLanguage.Find(10000100), nullptr);
  EXPECT_EQ(Table::ChatData.Find(20000100), nullptr);
}

TEST_F(ChapterLoaderTest, RestartsSwapTheChapterAndRestartTheChat) {
  DataManager::SetId(10000100);
  loader_.NextChapterStart();
  ASSERT_TRUE(RunUntil([this] { return initCount_ == 1; }));
  ASSERT_TRUE(ChainRunning());

  // Chapter 17 has no tables: nothing changes, no load starts.
  EXPECT_FALSE(loader_.ResetChatDataPoc(170000100));
  EXPECT_EQ(DataManager::Id(), 10000100);
  EXPECT_TRUE(ChainRunning());
  Frames(120);
  EXPECT_EQ(initCount_, 1);

  // Another chapter: the chat stops at once, the tables are swapped, the chat starts there.
  EXPECT_TRUE(loader_.ResetChatDataPoc(20000100));
  EXPECT_EQ(DataManager::Id(), 20000100);
  EXPECT_FALSE(ChainRunning());
  ASSERT_TRUE(RunUntil([this] { return initCount_ == 2; }));
  EXPECT_NE(Table::ChatData.Find(20000100), nullptr);
  EXPECT_EQ(Table::ChatData.Find(10000100), nullptr);
  EXPECT_TRUE(ChainRunning());

  // A chapter start (the return from a dream) stops the chain still waiting in the old tables.
  loader_.NextChapterStart();
  EXPECT_FALSE(ChainRunning());
  ASSERT_TRUE(RunUntil([this] { return initCount_ == 3; }));
  EXPECT_TRUE(ChainRunning());

  // The same chapter is loaded again.
  EXPECT_TRUE(loader_.ResetChatDataPoc(20000104));
  ASSERT_TRUE(RunUntil([this] { return initCount_ == 4; }));
  EXPECT_EQ(DataManager::Id(), 20000104);
  EXPECT_NE(Table::ChatData.Find(20000104), nullptr);
}

TEST_F(ChapterLoaderTest, ANextIdInChapterTwoIsPlayedThroughALoad) {
  DataManager::SetId(10000105);  // "Meet me tomorrow." leads to 20000100
  loader_.NextChapterStart();
  ASSERT_TRUE(RunUntil([this] { return initCount_ == 2; }, 5000));
  EXPECT_EQ(DataManager::Id(), 20000100);
  ASSERT_TRUE(RunUntil([this] { return chat_.PopoverUI() == vantor::ui::ePopoverUI::monologPopoverUIComponent; }));
}

}  // namespace
}  // namespace storytest
