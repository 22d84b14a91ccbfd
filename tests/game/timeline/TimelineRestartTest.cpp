// The timeline in the whole game, booted headless: a checkpoint restart checked in the save files
// the next start reads, the confirmation declined, a double tap, the interstitial within its cool
// time, the chapter cells' restart, and the back key's order over the timeline's panels.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "game/plugins/AdNetworkAdapter.h"
#include "game/plugins/PluginManager.h"
#include "game/progress/DataManager.h"
#include "game/progress/SaveKeys.h"
#include "game/progress/WallClock.h"
#include "game/shell/ShellFixture.h"
#include "game/tables/Table.h"
#include "game/ui/Button.h"
#include "game/ui/shell/SidePanelSlide.h"
#include "game/ui/shell/TabUIType.h"
#include "game/ui/timeline/TimeLineChapterItem.h"
#include "game/ui/timeline/TimeLineRouteInfoUI.h"
#include "game/ui/timeline/TimeLineRouteItem.h"
#include "game/ui/timeline/TimeLineRoutePopUI.h"
#include "game/ui/timeline/TimelineData.h"
#include "game/ui/timeline/TimelineUIComponent2.h"

namespace {

using namespace vantor::ui;
using shelltest::DataManager;

// Checkpoint 39 of the bundled story: chapter 3 (route 4003) at 30001000, stats 2:30 3:20 4:20,
// events 1001 1002 1003 1004 1005 1009 1010, archive entry 23004 disabled.
constexpr int kCheckpoint = 39;
// The millions above the record number give the chapter: 30001000 / 10000000 = 3.
constexpr int kResetId = 30001000;

// Plays the timeline's restart in the booted game and checks both the saved state and the way back
// to the chat. A tap on a checkpoint asks for confirmation; confirming rewrites the save at once,
// then an interstitial may show, and only then does the screen fade and the chapter load. Until
// that load ends, input and auto save are off and a further restart is refused. A test enters the
// timeline first, then makes the abandoned run's state, then lets the tab appear again so that
// chapter 3 opens.
class TimelineRestart : public shelltest::ShellTest {
 protected:
  void SetUp() override {
    // A skip in SetUp keeps the test body from running, so the tests can rely on the story's
    // tables.
    if (!shelltest::BundledStoryBuilt()) GTEST_SKIP() << "the bundled story is not built";
  }
  void EnterTimeline() {
    Enter();
    Game().SwitchTabView(TabUIType::Timeline);
    // An ASSERT in a helper returns from the helper only; the calling test records the failure and
    // goes on.
    ASSERT_TRUE(RunUntil([this] { return !Game().IsSwitching(); }, 120));
  }
  TimelineUIComponent2& Tab() { return *dynamic_cast<TimelineUIComponent2*>(Game().Tab(TabUIType::Timeline)); }
  TimeLineRoutePopUI& List() { return *Tab().CheckpointList(); }
  // Opens the checkpoint list of a chapter and answers its item of checkpoint num.
  TimeLineRouteItem* OpenCheckpoint(int chapter, int num) {
    // Items stand in chapter order from index 0, so chapter 3 is item 2. The chapter has to be
    // open already, or the tap does not show its list.
    Tab().m_ItemList[static_cast<size_t>(chapter - 1)]->m_ChapterBtn->OnProcessOnClick();
    Frames(40);
    for (TimeLineRouteItem* item : List().m_routeItemList) {
      if (item->m_data.num == num) return item;
    }
    // A checkpoint that is not in the chapter's list gives null, which callers check before using
    // the item.
    return nullptr;
  }
  // In the restart's confirmation button 0 confirms and button 1 declines. The frame afterwards
  // lets the press take effect.
  void PressPopupButton(size_t k) {
    auto* popup = vantor::UIExtension::PopupMessageUtility::Get()->CurrentPopup();
    ASSERT_NE(popup, nullptr);
    ASSERT_GT(popup->buttons.size(), k);
    popup->buttons[k]->OnProcessOnClick();
    Frame();
  }
  // The state of the abandoned run the restart must not keep.
  void PlayAbandonedRun() {
    // Each value differs from what checkpoint 39 sets, so anything left over can be recognised:
    // event 7777 is not among its events, character 5 has no stat in it, and it disables 23004,
    // not 23001. Route 4003 also opens chapter 3. The tables must be loaded first, because the
    // record found below is changed in place.
    DataManager::SetRouteState(4003, true);
    DataManager::SetEventContains(7777);
    DataManager::SetCharacterUnLock(2);
    DataManager::SetCharacterUnLock(5);
    // Character 5 is unlocked and then locked again, which leaves a relock mark that the
    // checkpoint does not ask for.
    DataManager::SetCharacterLock(5);
    DataManager::SetCharacterStat(5, 40);
    DataManager::SetHistoryDisableState(23001, true);
    DataManager::SetBackgroundMusicHistory("bgm_daily");
    // The bundled checkpoints lock no one again: this one does, for the test.
    const_cast<::Checkpoint*>(Table::Checkpoint.Find(kCheckpoint))->charaterDisable = {2};
  }
};

TEST_F(TimelineRestart, ARestartRewritesTheSaveToTheCheckpointAndNothingElse) {
  EnterTimeline();
  PlayAbandonedRun();
  Tab().OnComponentAppears();  // the route reached above opens chapter 3
  TimeLineRouteItem* item = OpenCheckpoint(3, kCheckpoint);
  ASSERT_NE(item, nullptr);
  ASSERT_TRUE(item->m_btn->IsInteractable());
  item->OnBtnClick();
  ASSERT_TRUE(PopupShowing());
  EXPECT_NE(PopupText().find("restart"), std::string::npos) << PopupText();
  PressPopupButton(0);
  EXPECT_FALSE(Game().interactable);
  // Auto save is off while the restart runs, so the abandoned conversation still on screen is not
  // saved over the rewritten file.
  EXPECT_FALSE(Game().autoSaveEnabled);
  // Relock marks live in memory only (the save keeps stats and unlocks).
  EXPECT_TRUE(DataManager::GetCharacterLock(2));
  EXPECT_FALSE(DataManager::GetCharacterLock(5)) << "a relock of the abandoned run is cleared";

  // What a new start of the game reads from the data folder, while the restart fades.
  Start();
  // Boots the game again before the fade has finished, so everything read below comes from what
  // the restart had already written.
  Boot();
  EXPECT_EQ(DataManager::Id(), kResetId);
  // Exactly the checkpoint's flags.
  std::vector<std::string> events;
  // Collects the stored event keys themselves and cuts off their prefix, so an extra flag shows up
  // as well as a missing one. Sorting makes the comparison independent of the key order.
  for (const std::string& key : DataManager::Store().GetKeys(DataManager::AUTO_SAVED_FILE)) {
    if (key.starts_with(vantor::util::SaveKeys::EventsDataPart)) events.push_back(key.substr(vantor::util::SaveKeys::EventsDataPart.size()));
  }
  std::sort(events.begin(), events.end());
  EXPECT_EQ(events, (std::vector<std::string>{"1001", "1002", "1003", "1004", "1005", "1009", "1010"}));
  EXPECT_EQ(DataManager::GetCharacterStat(2), 30);
  EXPECT_EQ(DataManager::GetCharacterStat(3), 20);
  EXPECT_EQ(DataManager::GetCharacterStat(4), 20);
  // The abandoned run had 40 here. The checkpoint names only characters 2, 3 and 4, so the others
  // go back to 0.
  EXPECT_EQ(DataManager::GetCharacterStat(5), 0);
  EXPECT_TRUE(DataManager::GetHistoryDisableState(23004));
  EXPECT_FALSE(DataManager::GetHistoryDisableState(23001)) << "a later disable is cleared too";
  EXPECT_EQ(DataManager::GetBackgroundMusicHistory(), "");
  EXPECT_TRUE(DataManager::LoadChatData().empty()) << "the abandoned conversation must not come back";
}

TEST_F(TimelineRestart, TheRestartEndsInTheCheckpointsChapterWithTheScreenBack) {
  EnterTimeline();
  PlayAbandonedRun();
  // Within the interstitial's cool time no advertisement shows: the fade starts at once.
  DataManager::SetLastInterstitialAdDisplayedTime();
  Tab().OnComponentAppears();
  TimeLineRouteItem* item = OpenCheckpoint(3, kCheckpoint);
  ASSERT_NE(item, nullptr);
  item->OnBtnClick();
  PressPopupButton(0);
  EXPECT_TRUE(app_->SceneManager().IsMoving());
  // A second tap during the restart asks nothing and restarts nothing.
  item->OnBtnClick();
  EXPECT_FALSE(PopupShowing());
  // Asks the app directly, past the list item, so the refusal is shown to hold for other callers
  // too.
  EXPECT_FALSE(app_->RestartAtCheckpoint(kCheckpoint));
  // Counted while the restart is under way but before its load ends, so the load waited for below
  // is the restart's own.
  const int loads = app_->Loader().CompletedLoads();
  // All three conditions are needed: the load can be complete before the game screen is shown, or
  // while the scene change is still running.
  ASSERT_TRUE(RunUntil([&] { return app_->Loader().CompletedLoads() > loads && Game().IsShown() && !app_->SceneManager().IsMoving(); }, 1200));
  EXPECT_EQ(DataManager::Chapter(), 3);
  EXPECT_TRUE(Game().interactable);
  EXPECT_TRUE(Game().autoSaveEnabled);
  EXPECT_EQ(Game().currentSelectedTabUI, TabUIType::Chat);
  EXPECT_FALSE(List().IsOpen());
  EXPECT_EQ(app_->Loader().CompletedLoads(), loads + 1) << "one restart, one load";
}

TEST_F(TimelineRestart, TheRestartWaitsForTheInterstitialAndTakesNoSecondTapMeanwhile) {
  EnterTimeline();
  PlayAbandonedRun();
  Tab().OnComponentAppears();
  // The wall clock moved past the interstitial's cool time (counted from the start).
  const auto previous = vantor::util::WallClock::Shared();
  // Wraps the current clock and adds an offset, so the 600 seconds pass without waiting.
  auto later = std::make_shared<vantor::util::OffsetWallClock>(previous);
  later->Advance(std::chrono::seconds(600));
  vantor::util::WallClock::Set(later);
  // Puts the shared clock back when the test ends, also when a failed ASSERT returns early.
  struct Restore {
    std::shared_ptr<vantor::util::WallClock> clock;
    ~Restore() { vantor::util::WallClock::Set(clock); }
  } restore{previous};
  Frames(120);  // the stand-in network has an interstitial ready
  TimeLineRouteItem* item = OpenCheckpoint(3, kCheckpoint);
  ASSERT_NE(item, nullptr);
  auto& ads = vantor::plugin::PluginManager::Get();
  ASSERT_TRUE(ads.Initialized());
  std::string decision;
  // The reporter appends, so the exact comparison below also proves that the decision was reported
  // only once.
  ads.adAdapter->SetReporter([&decision](const std::string& line) { decision += line; });
  item->OnBtnClick();
  PressPopupButton(0);
  EXPECT_EQ(decision, "[interstitial shown]");
  ASSERT_TRUE(ads.adAdapter->IsShowingInterstitial()) << "outside the cool time an interstitial shows first";
  EXPECT_FALSE(app_->SceneManager().IsMoving());
  EXPECT_FALSE(app_->RestartAtCheckpoint(31)) << "a second restart while the first waits";
  // The save already stands at checkpoint 39 while the advertisement is up, and the refused
  // request for checkpoint 31 has not changed it.
  EXPECT_EQ(DataManager::Id(), kResetId);
  const int loads = app_->Loader().CompletedLoads();
  // Allows 3600 frames, three times the usual limit, because the interstitial has to end before
  // the fade begins.
  ASSERT_TRUE(RunUntil([&] { return app_->Loader().CompletedLoads() > loads && Game().IsShown() && !app_->SceneManager().IsMoving(); }, 60 * 60));
  EXPECT_EQ(DataManager::Chapter(), 3);
  EXPECT_EQ(app_->Loader().CompletedLoads(), loads + 1);
}

TEST_F(TimelineRestart, DecliningTheConfirmationChangesNothing) {
  EnterTimeline();
  PlayAbandonedRun();
  Tab().OnComponentAppears();
  const int id = DataManager::Id();
  TimeLineRouteItem* item = OpenCheckpoint(3, kCheckpoint);
  ASSERT_NE(item, nullptr);
  item->OnBtnClick();
  PressPopupButton(1);
  // Long enough for a delayed restart to start moving the scene, so the checks below do not pass
  // too early.
  Frames(120);
  EXPECT_FALSE(PopupShowing());
  EXPECT_EQ(DataManager::Id(), id);
  EXPECT_TRUE(DataManager::GetEventContains(7777));
  EXPECT_EQ(DataManager::GetCharacterStat(5), 40);
  EXPECT_TRUE(Game().interactable);
  EXPECT_FALSE(app_->SceneManager().IsMoving());
  EXPECT_TRUE(List().IsOpen());
}

TEST_F(TimelineRestart, ACheckpointWhoseRecordIsMissingRewritesNothing) {
  EnterTimeline();
  PlayAbandonedRun();
  const int id = DataManager::Id();
  struct Case {
    const char* what;
    int resetId;
  };
  // 90000100 lies in chapter 9, which has no tables; 30009999 lies in chapter 3, which has tables
  // but no such record; 0 belongs to no chapter. In each case the target is checked before
  // anything is written.
  for (const Case& c : {Case{"no chapter", 90000100}, Case{"no record", 30009999}, Case{"zero", 0}}) {
    SCOPED_TRACE(c.what);
    const_cast<::Checkpoint*>(Table::Checkpoint.Find(kCheckpoint))->resetID = c.resetId;
    EXPECT_FALSE(app_->RestartAtCheckpoint(kCheckpoint));
    EXPECT_EQ(DataManager::Id(), id);
    EXPECT_TRUE(DataManager::GetEventContains(7777));
    EXPECT_TRUE(Game().interactable);
    EXPECT_TRUE(PopupShowing()) << "the player is told";
    // Closes this round's message, so that the next round's check sees a new one.
    PressPopupButton(0);
  }
}

TEST_F(TimelineRestart, TheCellsRestartStartsAtTheChaptersFirstRecordCheckedFirst) {
  EnterTimeline();
  PlayAbandonedRun();
  const int id = DataManager::Id();
  EXPECT_FALSE(app_->RestartAtChapterStart(9)) << "a chapter without tables";
  EXPECT_EQ(DataManager::Id(), id);
  EXPECT_TRUE(DataManager::GetEventContains(7777));
  // Closes the message left by the refused chapter, before the cell is tried.
  PressPopupButton(0);

  // The cell asks through its confirmation; here the confirmation restarts at once.
  engine::Node& node = Game().PanelRoot().CreateChild("Cell");
  auto& picture = node.AddComponent<engine::ui::Image>();
  auto& button = node.AddComponent<vantor::UIExtension::Button>();
  button.SetTargetGraphic(&picture);
  auto& cell = node.AddComponent<CheckpointCell>();
  cell.button = &button;
  int asked = 0;
  // Stands in for the popup and restarts at once, so the count shows how often the cell asked.
  cell.confirmRestartAtChapter = [&](int chapter) {
    ++asked;
    EXPECT_TRUE(app_->RestartAtChapterStart(chapter));
  };
  TimelineData::CellInfo info;
  info.chapterId = 2;
  info.routeId = {4001};
  cell.Initialize(info);
  cell.SetData();
  cell.TransitToCheckpoint();
  EXPECT_EQ(asked, 0) << "route 4001 is not reached: the cell does not press";
  DataManager::SetRouteState(4001, true);
  // The cell takes the route's state over in SetData, so it has to be called again after the route
  // is reached.
  cell.SetData();
  cell.TransitToCheckpoint();
  EXPECT_EQ(asked, 1);
  // The chapter's first record: 2 * 10000000 + 100.
  EXPECT_EQ(DataManager::Id(), 20000100);
  EXPECT_FALSE(DataManager::GetEventContains(7777));
  EXPECT_EQ(DataManager::GetCharacterStat(5), 0);
  ASSERT_TRUE(RunUntil([this] { return DataManager::Chapter() == 2 && Game().IsShown() && !app_->SceneManager().IsMoving(); }, 1200));
}

TEST_F(TimelineRestart, TheBackKeyClosesTheRoutePanelThenTheListThenLeavesTheTab) {
  EnterTimeline();
  // Reaching route 4000 opens chapter 1, whose list holds checkpoint 31.
  DataManager::SetRouteState(4000, true);
  Tab().OnComponentAppears();
  ASSERT_NE(OpenCheckpoint(1, 31), nullptr);
  TimeLineChapterItem& chapter = *Tab().m_ItemList[0];
  ASSERT_FALSE(chapter.m_RoutesBtns.empty());
  // Opens the route panel while the checkpoint list is still open, so the back key has two panels
  // to choose between.
  chapter.OnRouteBtnClick(0);
  Frames(40);
  ASSERT_TRUE(Tab().RouteInfo()->IsOpen());
  ASSERT_TRUE(List().IsOpen());
  Back();
  Frames(40);
  EXPECT_FALSE(Tab().RouteInfo()->IsOpen());
  EXPECT_TRUE(List().IsOpen());
  Back();
  Frames(40);
  EXPECT_FALSE(List().IsOpen());
  // Two presses have closed the panels without leaving the tab; only the third, with nothing left
  // open, goes to the chat.
  EXPECT_EQ(Game().currentSelectedTabUI, TabUIType::Timeline);
  Back();
  EXPECT_EQ(Game().currentSelectedTabUI, TabUIType::Chat);
}

}  // namespace
