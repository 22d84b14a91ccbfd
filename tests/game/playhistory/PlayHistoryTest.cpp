// The play history in the whole game: its title and cells against what the chat showed, an empty
// chapter read beside the live one, the loading popup against chapter loads, a player who closes
// it, a chapter without tables, and the log across a checkpoint restart and a new process.
#include "game/shell/ShellFixture.h"

#include <typeinfo>

#include "engine/ui/Text.h"
#include "game/progress/ChatPosition.h"
#include "game/localisation/StringTable.h"
#include "game/story/ChatCellView.h"
#include "game/story/ImageCell.h"
#include "game/story/NormalDialogCell.h"
#include "game/story/SelectCell.h"
#include "game/story/TagManager.h"
#include "game/story/ThumbnailCell.h"
#include "game/story/eChatCellViewTemplate.h"
#include "game/ui/playhistory/PlayHistoryUIComponent.h"
#include "game/ui/shell/TabUIType.h"

namespace shelltest {
namespace {

using vantor::data::SavedChatData;
using vantor::ui::PlayHistoryUIComponent;
using NodeType = TagManager::Table::Tag::NodeType;

std::string Lang(int n) { return Manager::StringTable().Lang(n).content; }

class PlayHistory : public ShellTest {
 protected:
  void SetUp() override {
    if (!BundledStoryBuilt()) GTEST_SKIP() << "no bundled story in the data folder";
  }

  PlayHistoryUIComponent& Panel() { return *app_->PlayHistory(); }
  bool WaitOpened() {
    return RunUntil([this] { return !Panel().Opening(); }, 600) && RunUntil([this] { return !PopupShowing() || Panel().IsOpen(); }, 60);
  }
  const ChatData* Last() {
    const auto& list = Chat().SaveChatDataList();
    return list.empty() ? nullptr : DataBaseManager::Ins().GetChatData(list.back().id);
  }
  // Reads on until the chat waits at its first choice.
  void ReadToTheFirstChoice() {
    ASSERT_TRUE(RunUntil([this] {
      const ChatData* r = Last();
      return r && TagManager::Table::Tag::IsSelect(static_cast<NodeType>(r->type));
    }, 60000)) << "no choice was reached";
  }
  void OnTimeline() {
    Game().SwitchTabView(vantor::ui::TabUIType::Timeline);
    Frames(40);
  }
};

// The kind of cell a shown entry must have: the live chat's, with choices drawn blank.
const char* ExpectedKind(const SavedChatData& e) {
  const ChatData* r = DataBaseManager::Ins().GetChatData(e.id);
  if (!r) return "none";
  if (e.isCaption) return "talk";  // a sound's caption line
  using T = vantor::ui::eChatCellViewTemplate;
  const int t = static_cast<int>(vantor::ui::ChatCellViewTemplateFor(*r, e.isNameCell));
  if (t >= static_cast<int>(T::ChatCell_Thumbnail_Center) && t <= static_cast<int>(T::ChatCell_Thumbnail_Right)) return "name";
  if (t >= static_cast<int>(T::ChatCell_MonologDialog_Center) && t <= static_cast<int>(T::ChatCell_NormalDialog_Right)) return "talk";
  if (t == static_cast<int>(T::ChatCell_SystemMessage_1) || t == static_cast<int>(T::ChatCell_SystemMessage_2)) return "talk";
  if (t >= static_cast<int>(T::ChatCell_Animation_Center) && t <= static_cast<int>(T::ChatCell_Image_Right)) return "picture";
  return "blank";  // the blank template, and choices
}

const char* KindOf(engine::ui::CellView* cell) {
  if (!cell) return "none";
  if (dynamic_cast<vantor::ui::SelectCell*>(cell)) return "choice";
  if (dynamic_cast<vantor::ui::ThumbnailCell*>(cell)) return "name";
  if (dynamic_cast<vantor::ui::NormalDialogCell*>(cell)) return "talk";
  if (dynamic_cast<vantor::ui::ImageCell*>(cell)) return "picture";
  return typeid(*cell) == typeid(vantor::ui::ChatCellView) ? "blank" : "other";
}

TEST_F(PlayHistory, TheLiveChapterShowsItsTitleAndWhatTheChatShowedInTheChatsCells) {
  Enter();
  ReadToTheFirstChoice();
  OnTimeline();
  const std::vector<SavedChatData> read = Chat().SaveChatDataList();
  app_->OpenPlayHistory(1);
  // The live chapter's tables are in memory: the loading popup is shown and closed at once.
  EXPECT_FALSE(app_->Loader().IsVisiting());
  EXPECT_FALSE(PopupShowing());
  ASSERT_TRUE(Panel().IsOpen());
  EXPECT_EQ(Panel().titleText->GetText(), Lang(8500));
  ASSERT_EQ(Panel().data.size(), read.size());
  for (size_t i = 0; i < read.size(); ++i) {
    EXPECT_EQ(Panel().data[i].id, read[i].id) << i;
    EXPECT_EQ(Panel().data[i].isNameCell, read[i].isNameCell) << i;
  }
  EXPECT_FALSE(Panel().emptyText->GetNode().ActiveSelf());
  Frames(40);
  // Every entry, scrolled through from the top to the pending choice at the bottom.
  engine::ui::ListView& list = *Panel().scroller;
  int checked = 0;
  for (int i = 0; i < static_cast<int>(read.size()); ++i) {
    list.SetScrollPosition(list.CellOffset(i));
    Frames(2);
    engine::ui::CellView* cell = list.GetShownCell(i);
    ASSERT_NE(cell, nullptr) << "entry " << i;
    EXPECT_STREQ(KindOf(cell), ExpectedKind(read[static_cast<size_t>(i)])) << "entry " << i << " (" << read[i].id << ")";
    ++checked;
  }
  EXPECT_EQ(checked, static_cast<int>(read.size()));
  EXPECT_STREQ(KindOf(list.GetShownCell(static_cast<int>(read.size()) - 1)), "blank") << "the pending choice";
  // The back key closes the panel and stays on the timeline; the chat still waits at its choice.
  Back();
  Frames(40);
  EXPECT_FALSE(Panel().IsOpen());
  EXPECT_EQ(Game().currentSelectedTabUI, vantor::ui::TabUIType::Timeline);
  EXPECT_EQ(Chat().SaveChatDataList().size(), read.size());
}

TEST_F(PlayHistory, AnUnreadChapterIsReadBesideTheLiveOneAndSaysNothingWasReadThere) {
  Enter();
  ASSERT_TRUE(RunUntil([this] { return Chat().SaveChatDataList().size() >= 3; }, 6000));
  OnTimeline();
  const int live = DataManager::Id();
  app_->OpenPlayHistory(2);
  EXPECT_TRUE(PopupShowing());
  EXPECT_EQ(PopupText(), Lang(PlayHistoryUIComponent::kLoadingText));
  EXPECT_FALSE(Panel().IsOpen());
  ASSERT_TRUE(WaitOpened());
  ASSERT_TRUE(Panel().IsOpen());
  EXPECT_FALSE(PopupShowing());
  EXPECT_EQ(Panel().titleText->GetText(), Lang(8510));
  EXPECT_TRUE(Panel().data.empty());
  EXPECT_TRUE(Panel().emptyText->GetNode().ActiveSelf());
  EXPECT_EQ(Panel().emptyText->GetText(), Lang(PlayHistoryUIComponent::kEmptyText));
  // Chapter 2 came beside chapter 1: the live chat's records are all still there.
  EXPECT_TRUE(Table::ChatData.Contains(20000100));
  EXPECT_TRUE(Table::ChatData.Contains(live));
  EXPECT_EQ(vantor::util::CheckChatPosition(live), vantor::util::ChatPosition::Exists);
  Back();
  Game().SwitchTabView(vantor::ui::TabUIType::Chat);
  const size_t before = Chat().SaveChatDataList().size();
  EXPECT_TRUE(RunUntil([&] { return Chat().SaveChatDataList().size() > before; }, 6000)) << "the chat does not go on";
}

TEST_F(PlayHistory, NothingOpensDuringAChapterLoadAndAChapterLoadDuringTheReadEndsItQuietly) {
  Enter();
  OnTimeline();
  // A chapter load first: the history is not opened while it runs, and opens after it.
  ASSERT_TRUE(app_->Loader().DoChapterLoad());
  app_->OpenPlayHistory(2);
  EXPECT_FALSE(PopupShowing());
  EXPECT_FALSE(Panel().Opening());
  EXPECT_FALSE(app_->Loader().IsVisiting());
  ASSERT_TRUE(RunUntil([this] { return !app_->Loader().IsLoading() && Game().IsShown() && Game().interactable; }, 600));
  Frames(40);
  EXPECT_FALSE(Panel().IsOpen());
  OnTimeline();  // the entry after the load started on the chat
  app_->OpenPlayHistory(2);
  ASSERT_TRUE(WaitOpened());
  EXPECT_TRUE(Panel().IsOpen());
  EXPECT_EQ(Panel().Chapter(), 2);
  Back();
  ASSERT_TRUE(RunUntil([this] { return !Panel().IsOpen() && Game().interactable; }, 120));
  Frames(40);

  // The history's read first: the chapter load waits for it, and the panel does not open.
  const int loads = app_->Loader().CompletedLoads();
  app_->OpenPlayHistory(3);
  ASSERT_TRUE(app_->Loader().IsVisiting());
  EXPECT_TRUE(app_->Loader().DoChapterLoad()) << "a chapter load during a visit waits, it is not refused";
  EXPECT_TRUE(app_->Loader().IsLoading());
  ASSERT_TRUE(RunUntil([&] { return app_->Loader().CompletedLoads() > loads; }, 600));
  Frames(5);
  EXPECT_FALSE(Panel().IsOpen());
  EXPECT_FALSE(Panel().Opening());
  EXPECT_FALSE(PopupShowing());
  // The load cleared what the visit read: only the entered chapter is in memory.
  EXPECT_FALSE(Table::ChatData.Contains(30000100));
  EXPECT_TRUE(Table::ChatData.Contains(10000100));
}

TEST_F(PlayHistory, AClosedLoadingPopupKeepsThePanelShutAndAChapterWithoutTablesSaysSo) {
  Enter();
  OnTimeline();
  app_->OpenPlayHistory(3);
  ASSERT_TRUE(PopupShowing());
  Back();  // the back key closes the loading popup
  EXPECT_FALSE(PopupShowing());
  ASSERT_TRUE(RunUntil([this] { return !app_->Loader().IsVisiting(); }, 600));
  Frames(40);
  EXPECT_FALSE(Panel().IsOpen());
  EXPECT_EQ(Game().currentSelectedTabUI, vantor::ui::TabUIType::Timeline);

  app_->OpenPlayHistory(9);  // the bundled story has three chapters
  Frames(2);
  EXPECT_FALSE(Panel().IsOpen());
  EXPECT_FALSE(Panel().Opening());
  ASSERT_TRUE(PopupShowing());
  EXPECT_EQ(PopupText(), Lang(PlayHistoryUIComponent::kNoTablesText));
}

TEST_F(PlayHistory, TheReadingSurvivesACheckpointRestartAndANewProcess) {
  Enter();
  ASSERT_TRUE(RunUntil([this] { return Chat().SaveChatDataList().size() >= 6; }, 6000));
  const std::vector<SavedChatData> before = Chat().SaveChatDataList();
  // Checkpoint 32 restarts chapter 1 at a record the reading has not reached.
  ASSERT_TRUE(app_->RestartAtCheckpoint(32));
  ASSERT_TRUE(RunUntil([this] { return Game().IsShown() && !Chat().SaveChatDataList().empty() && Game().autoSaveEnabled; }, 6000));
  ASSERT_EQ(Chat().SaveChatDataList().front().id, 10001017);
  auto startsWithBefore = [&](const std::vector<SavedChatData>& history) {
    if (history.size() <= before.size()) return false;
    for (size_t i = 0; i < before.size(); ++i) {
      if (history[i].id != before[i].id || history[i].isNameCell != before[i].isNameCell) return false;
    }
    return history[before.size()].id == 10001017;
  };
  EXPECT_TRUE(startsWithBefore(DataManager::PlayHistory(1)));
  Inject(engine::PlatformEventType::FocusLost);  // saves

  Start();
  Enter();
  EXPECT_TRUE(startsWithBefore(DataManager::PlayHistory(1)));
  OnTimeline();
  app_->OpenPlayHistory(1);
  ASSERT_TRUE(Panel().IsOpen());
  EXPECT_TRUE(startsWithBefore(Panel().data));

  // From the beginning: the new reading replaces the chapter's log from its first record.
  Back();
  Frames(40);
  ASSERT_TRUE(app_->RestartFromBeginning());
  ASSERT_TRUE(RunUntil([this] { return Game().IsShown() && Chat().SaveChatDataList().size() >= 2 && Game().autoSaveEnabled; }, 6000));
  EXPECT_EQ(DataManager::PlayHistory(1), Chat().SaveChatDataList());
}

}  // namespace
}  // namespace shelltest
