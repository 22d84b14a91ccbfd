// The overlays' sizes and what they do on opening and closing.
#include "game/story/StoryTestSupport.h"

namespace storytest {
namespace {

class PopoverTest : public StoryTest {};

TEST_F(PopoverTest, SizesOfThePortraitThePanelAndThePicture) {
  EXPECT_EQ(chat_.focusedChatPopoverUIComponent.PortraitSize(500, 1000), (engine::Vec2{540, 1080}));
  // The card fits its words: half the padding above and below them, the picture's block above
  // them when there is one.
  vantor::ui::MonologPopoverUIComponent& monolog = chat_.monologPopoverUIComponent;
  monolog.thumbnailBlock = 450;
  EXPECT_EQ(monolog.PanelSize(48, false), (engine::Vec2{800, 148}));
  EXPECT_EQ(monolog.PanelSize(450, true), (engine::Vec2{800, 950}));
  vantor::ui::ImagePopoverUIComponent& picture = chat_.imagePopoverUIComponent;
  picture.rectSize = {600, 600};
  EXPECT_EQ(picture.ContentSize(400, 200), (engine::Vec2{600, 300}));
}

TEST_F(PopoverTest, AForcedPictureWithoutItsSpriteShowsNoOverlayButBecomesACell) {
  Add(MakeRecord(10000100, NodeType::Image_ForcePopup, {}, {}, 0.2f));
  StartAt(10000100);
  ASSERT_TRUE(RunUntil([this] { return !ChainRunning(); }));
  EXPECT_FALSE(chat_.imagePopoverUIComponent.IsShowing());
  EXPECT_EQ(Cells(), (std::vector<int>{-10000100, 10000100}));

  // With a picture of that name the overlay opens, sized to its width, and stays open.
  auto lookup = [](const std::string&) { return std::optional<engine::Vec2>(engine::Vec2{400, 200}); };
  chat_.imagePopoverUIComponent.SetPictureLookup(lookup);
  chat_.SaveChatDataList().clear();
  StartAt(10000100);
  ASSERT_TRUE(RunUntil([this] { return !ChainRunning(); }));
  EXPECT_TRUE(chat_.imagePopoverUIComponent.IsShowing());
  EXPECT_EQ(chat_.PopoverUI(), vantor::ui::ePopoverUI::imagePopoverUIComponent);
  EXPECT_FALSE(scroller_.VerticalScrolling());
}

TEST_F(PopoverTest, AFocusedDialogReservesItsHeightAndTheNextOneSkipsItsDelay) {
  Add(MakeRecord(10000100, NodeType::NormalDialog_Focused, {10000101}, {}, 0.5f));
  Add(MakeRecord(10000101, NodeType::NormalDialog_Focused, {}, {}, 0.5f));
  StartAt(10000100);
  ASSERT_TRUE(RunUntil([this] { return chat_.focusedChatPopoverUIComponent.IsShowing(); }));
  EXPECT_FLOAT_EQ(scroller_.BottomPadding(), 1160);
  ASSERT_TRUE(RunUntil([this] { return !ChainRunning(); }));
  EXPECT_EQ(Cells(), (std::vector<int>{-10000100, 10000100, 10000101}));
  EXPECT_FALSE(chat_.focusedChatPopoverUIComponent.IsShowing());
}

TEST_F(PopoverTest, AVideoWithoutItsClipContinuesAndAMonologueResumesThePausedChat) {
  Add(MakeRecord(10000100, NodeType::Animation, {10000101}));
  Add(MakeRecord(10000101, NodeType::Monolog, {10000102}, {}, 0.1f));
  Add(MakeRecord(10000102, NodeType::NormalDialog, {}));
  StartAt(10000100);
  ASSERT_TRUE(RunUntil([] { return DataManager::Id() == 10000101; }));
  chat_.OnComponentDisappears();
  ASSERT_TRUE(RunUntil([this] { return !ChainRunning(); }));
  EXPECT_TRUE(chat_.IsRunningOn());
  EXPECT_EQ(DataManager::Id(), 10000102);
  // A video cell has no name cell, and the monologue adds no cell.
  EXPECT_EQ(Cells(), (std::vector<int>{10000100, 10000102}));
}

TEST_F(PopoverTest, ClosingTheVideoInALongChatDoesNotPauseIt) {
  // The video closes with a re-layout that keeps the view where it is; passing through the top
  // of the list on the way is not the player scrolling away.
  for (int i = 0; i < 40; ++i) chat_.AddSaveChatDataList(vantor::data::SavedChatData(10000100, false));
  Add(MakeRecord(10000100, NodeType::Animation, {10000101}));
  Add(MakeRecord(10000101, NodeType::NormalDialog, {10000102}));
  Add(MakeRecord(10000102, NodeType::NormalDialog, {}));
  StartAt(10000100);
  ASSERT_TRUE(RunUntil([this] { return !ChainRunning() && !engine::IsInvoking(&chat_.animationPopoverUIComponent); }));
  EXPECT_TRUE(chat_.IsRunningOn());
  EXPECT_EQ(DataManager::Id(), 10000102);
  EXPECT_FALSE(chat_.IsScrolled());
}

}  // namespace
}  // namespace storytest
