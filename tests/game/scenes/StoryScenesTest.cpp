// The story scenes on the whole game, headless: tap gating, the ending credits and the endings
// list, the restarts they lead to, the interlude and the death screen.
#include "game/shell/ShellFixture.h"

#include <functional>
#include <string>
#include <vector>

#include "game/config/Define.h"
#include "game/scene/Scene.h"
#include "game/tables/Table.h"
#include "game/ui/scenes/DeathUIComponent.h"
#include "game/ui/scenes/EndUIComponent.h"
#include "game/ui/scenes/EndingCreditUIComponent.h"
#include "game/ui/scenes/PrologueUIComponent.h"

namespace shelltest {
namespace {

using vantor::global::Define;
using vantor::ui::EndingCreditUIComponent;

constexpr int kTrueEnding = 105001;
constexpr int kDreamEnding = 105003;
constexpr int kDeath = 105004;
constexpr int kInterlude = 105005;

class StoryScenesTest : public ShellTest {
 protected:
  const vantor::ui::StoryScenes& Scenes() { return app_->StoryScenes(); }
  // Counts 60 frames to the second and cuts off any fraction of a frame, so 2.5 s runs 150 frames
  // and 1.5 s runs 90.
  void Seconds(float s) { Frames(static_cast<int>(s * 60)); }
  // The game being shown is not enough on its own: a scene move or a load may still be under way,
  // so the restart tests wait for all three conditions.
  bool Entered() { return Game().IsShown() && !app_->SceneManager().IsMoving() && !app_->Loader().IsLoading(); }
  // Returns a copy in list order, so ids taken before a restart can still be compared with the
  // list after it.
  std::vector<int> CellIds() {
    std::vector<int> ids;
    for (const auto& c : std::as_const(Chat()).SaveChatDataList()) ids.push_back(c.id);
    return ids;
  }
};

// Opens each scene in turn with hooks that only count, taps it too early where taps must wait,
// then taps it three times in quick succession. The count has to match what a single tap should
// cause.
TEST_F(StoryScenesTest, EveryTapActionRunsOnceAndOnlyOnceTapsCount) {
  if (!BundledStoryBuilt()) GTEST_SKIP() << "the bundled story is not built";
  Enter();
  int actions = 0;
  struct Case {
    const char* name;
    bool atOnce;  // taps count as soon as it shows
    std::function<void()> open;
    // Called after open() has run, so the scene is fetched once it is showing.
    std::function<vantor::ui::StoryScene&()> scene;
  };
  auto& s = Scenes();
  vantor::ui::EndUIComponent::Hooks counting;
  counting.toEndingCredits = [&] { ++actions; };
  // Hooks that receive a continuation call it at once. Whatever the scene has queued behind the
  // review or the interstitial then runs too, and the dream ending can reach its full count of
  // three.
  counting.requestReview = [&](int, std::function<void()> done) {
    ++actions;
    done();
  };
  counting.showInterstitial = [&](std::function<void()> closed) {
    ++actions;
    closed();
  };
  counting.nextChapterStart = [&] { ++actions; };
  s.end->SetHooks(counting);
  s.death->SetLeave([&] { ++actions; });
  // The lambdas capture the locals by reference and share the one counter. The interlude has to
  // stay last: the check after the loop reads its state, and another round would close it through
  // CloseAll().
  const Case cases[] = {
      {"route ending", false, [&] { s.end->Show(kTrueEnding, vantor::ui::kRouteEndingScene, nullptr); }, [&]() -> vantor::ui::StoryScene& { return *s.end; }},
      // the review, the interstitial and the chapter load: three actions from one tap
      {"dream ending", false, [&] { s.end->Show(kDreamEnding, vantor::ui::kDreamEndingScene, nullptr); }, [&]() -> vantor::ui::StoryScene& { return *s.end; }},
      {"death", false, [&] { app_->SceneManager().MoveToDeathScene(kDeath); }, [&]() -> vantor::ui::StoryScene& { return *s.death; }},
      {"prologue", false, [&] { s.prologue->Show(1, [&] { ++actions; }); }, [&]() -> vantor::ui::StoryScene& { return *s.prologue; }},
      {"interlude", true, [&] { s.dream2->Show(kInterlude, vantor::ui::kDreamInterludeScene, nullptr); }, [&]() -> vantor::ui::StoryScene& { return *s.dream2; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    actions = 0;
    // Closes the scene of the previous case and lets 70 frames pass, a little over a second,
    // before the next one opens.
    s.CloseAll();
    Frames(70);
    c.open();
    vantor::ui::StoryScene& scene = c.scene();
    // The interlude expects 0 because it triggers none of the counting hooks; its tap only leads
    // back to the chat.
    const int expected = std::string(c.name) == "dream ending" ? 3 : std::string(c.name) == "interlude" ? 0 : 1;
    // Two early taps, one at 0 s and one at 1.5 s, must leave the counter at zero. Four more
    // seconds bring the scene to 5.5 s, where it has to accept taps.
    if (!c.atOnce) {
      scene.OnTap();  // during the fade-out
      Seconds(1.5f);
      scene.OnTap();  // shown, before the delay
      EXPECT_EQ(actions, 0);
      Seconds(4);
      ASSERT_TRUE(scene.Interactable());
    }
    scene.OnTap();
    scene.OnTap();  // a second tap in the same frame
    Frame();
    scene.OnTap();  // and in the next
    // Leaves time for an action that starts late, so a repeat caused by the extra taps would show
    // up in the count.
    Seconds(1.5f);
    EXPECT_EQ(actions, expected);
    EXPECT_FALSE(scene.Interactable());
  }
  // A failed EXPECT inside the loop does not end the test, so this return skips the last check
  // when an earlier case has already gone wrong.
  if (::testing::Test::HasFailure()) return;
  // The interlude returned to the chat by itself.
  EXPECT_FALSE(s.dream2->IsOpen());
}

TEST_F(StoryScenesTest, TheCreditsRollTheFirstTimeOnlyAndEvent10SkipsThem) {
  if (!BundledStoryBuilt()) GTEST_SKIP() << "the bundled story is not built";
  Enter();
  EndingCreditUIComponent& credits = *Scenes().endingCredit;
  // Starts from "not seen", so the first showing has to roll the credits.
  DataManager::SetDidEndCreditDisplayed(false);
  credits.Show();
  Seconds(2.5f);
  EXPECT_TRUE(credits.CreditsRolling());
  EXPECT_FALSE(credits.ListShown());
  // Together with the 2.5 s above this makes 35.5 s, by which time the roll has given way to the
  // list and the seen flag is set.
  Seconds(33);
  EXPECT_TRUE(credits.ListShown());
  EXPECT_TRUE(DataManager::DidEndCreditDisplayed());
  EXPECT_TRUE(credits.Interactable());

  credits.Close();
  credits.Show();
  Seconds(2.5f);
  EXPECT_TRUE(credits.ListShown()) << "seen before: straight to the list";

  credits.Close();
  // The seen flag is cleared again so that only the event can explain why the list appears at
  // once.
  DataManager::SetDidEndCreditDisplayed(false);
  DataManager::SetEventContains(Define::IS_SHOW_CREDIT_CHECK_EVENT);
  credits.Show();
  Seconds(2.5f);
  EXPECT_TRUE(credits.ListShown());
  EXPECT_FALSE(DataManager::GetEventContains(Define::IS_SHOW_CREDIT_CHECK_EVENT)) << "the shortcut is used up";
  EXPECT_FALSE(DataManager::DidEndCreditDisplayed());
}

TEST_F(StoryScenesTest, TheEndingsListShowsReachedEndingsAndLocksTheOthers) {
  if (!BundledStoryBuilt()) GTEST_SKIP() << "the bundled story is not built";
  Enter();
  DataManager::SetRouteState(4003, true);
  DataManager::SetRouteState(4004, false);
  // With the credits marked as seen, the 2.5 s below are enough to reach the list.
  DataManager::SetDidEndCreditDisplayed(true);
  EndingCreditUIComponent& credits = *Scenes().endingCredit;
  credits.Show();
  Seconds(2.5f);
  // Both size checks are ASSERTs because the lines below index entries 0 to 2.
  ASSERT_EQ(credits.Entries().size(), Table::EndingList.Size());
  ASSERT_EQ(credits.Entries().size(), 3u);
  EXPECT_TRUE(credits.EntryUnlocked(0));
  EXPECT_NE(credits.Entries()[0].target->GetSprite(), nullptr) << "the ending's own picture";
  EXPECT_FALSE(credits.EntryUnlocked(2)) << "One Light, never reached";
  EXPECT_FALSE(credits.EntryUnlocked(1));
  EXPECT_EQ(credits.Entries()[1].target->GetSprite(), nullptr);
  EXPECT_NE(credits.Entries()[1].lock_target->GetSprite(), nullptr) << "the lock picture";
}

TEST_F(StoryScenesTest, GoToEndingRouteAsksForTheCheckpointOfItsButton) {
  if (!BundledStoryBuilt()) GTEST_SKIP() << "the bundled story is not built";
  Enter();
  DataManager::SetDidEndCreditDisplayed(true);
  EndingCreditUIComponent& credits = *Scenes().endingCredit;
  std::vector<int> asked;
  // The second hook stands in for the restart: it records the checkpoint id it is asked for and
  // returns false.
  credits.SetHooks({[] { return false; }, [&](int id) {
                      asked.push_back(id);
                      return false;  // refused: the list stays and takes taps again
                    }});
  credits.Show();
  Seconds(2.5f);
  // Five calls but three requests: 0, 1 and 2 ask for 37, 38 and 39, while 3 and -1 lie outside
  // the list and ask for nothing.
  for (int index : {0, 1, 2, 3, -1}) credits.GoToEndingRoute(index);
  EXPECT_EQ(asked, (std::vector<int>{37, 38, 39}));
  EXPECT_TRUE(credits.ListShown());
  EXPECT_TRUE(credits.Interactable());
  // Empties the whole table, so this comes last. Index 0, which asked for 37 above, must now ask
  // for nothing.
  Table::Checkpoint.Clear();
  credits.GoToEndingRoute(0);
  EXPECT_EQ(asked.size(), 3u) << "a checkpoint missing from the tables does nothing";
}

TEST_F(StoryScenesTest, ACheckpointWhoseChapterHasNoTablesRewritesNothing) {
  if (!BundledStoryBuilt()) GTEST_SKIP() << "the bundled story is not built";
  Enter();
  ::Checkpoint far;
  far.num = 99;
  far.resetID = 90000100;
  // Gives the checkpoint a visible effect: had it been applied, character 2 would have stat 50
  // instead of the 0 expected below.
  far.char1 = 2;
  far.stat1 = 50;
  Table::Checkpoint.Add(far);
  DataManager::SetEventContains(1001);
  // Writes the file first, so there is a known state to compare with byte for byte after both
  // refusals.
  Game().SaveOnLeave();
  const std::string saved = SaveFile();
  const int id = DataManager::Id();
  EXPECT_FALSE(app_->RestartAtCheckpoint(99));
  EXPECT_FALSE(app_->RestartAtCheckpoint(12345)) << "a checkpoint that does not exist";
  EXPECT_EQ(DataManager::Id(), id);
  EXPECT_EQ(DataManager::GetCharacterStat(2), 0);
  EXPECT_TRUE(DataManager::GetEventContains(1001));
  EXPECT_EQ(SaveFile(), saved);
  // A restart that goes through turns auto-save off, so finding it on shows the refusal came
  // before that step.
  EXPECT_TRUE(Game().autoSaveEnabled);
  Frame();
  EXPECT_TRUE(PopupShowing()) << "the player is told";
}

TEST_F(StoryScenesTest, TheCheckpointRestartRewritesTheProgressAndStartsWithAnEmptyChat) {
  if (!BundledStoryBuilt()) GTEST_SKIP() << "the bundled story is not built";
  Enter();
  // Plays up to the first choice, so there is a conversation for the restart to drop.
  ASSERT_TRUE(RunUntil([this] { return vantor::script::ChoiceButtons(*app_).size() > 0; }, 6000));
  DataManager::SetEventContains(1006);  // not in the checkpoint's list: gone after the restart
  ASSERT_TRUE(app_->RestartAtCheckpoint(39));
  // The checks down to the history state run before another frame does: the progress must already
  // be rewritten when the call returns.
  EXPECT_EQ(DataManager::Id(), 30001000);
  EXPECT_TRUE(DataManager::LoadChatData().empty()) << "the save holds no conversation";
  EXPECT_FALSE(Game().autoSaveEnabled);
  EXPECT_EQ(DataManager::GetCharacterStat(2), 30);
  EXPECT_EQ(DataManager::GetCharacterStat(4), 20);
  EXPECT_TRUE(DataManager::GetEventContains(1010));
  EXPECT_FALSE(DataManager::GetEventContains(1006));
  EXPECT_TRUE(DataManager::GetHistoryDisableState(23004));
  ASSERT_TRUE(RunUntil([this] { return Entered() && DataManager::Chapter() == 3; }, 600));
  EXPECT_TRUE(Game().autoSaveEnabled) << "on again at the entry";
  ASSERT_TRUE(RunUntil([this] { return !CellIds().empty(); }, 1800));
  // Ids are compared without their sign. A cell left from the first chapter, such as 10009999,
  // would fall below 30001000.
  for (int cell : CellIds()) EXPECT_GE(std::abs(cell), 30001000) << "a cell of the ended play-through";
}

TEST_F(StoryScenesTest, ARestartInTheSameChapterBringsBackNoOldCell) {
  if (!BundledStoryBuilt()) GTEST_SKIP() << "the bundled story is not built";
  Enter();
  ASSERT_TRUE(RunUntil([this] { return vantor::script::ChoiceButtons(*app_).size() > 0; }, 6000));
  // Within one chapter no id threshold separates old cells from new ones, so the list at the first
  // choice is kept and compared whole with the list at the same point after the restart.
  const std::vector<int> fresh = CellIds();
  vantor::data::SavedChatData later;  // a cell the first play-through showed later
  later.id = 10009999;
  later.height = 100;
  // A surviving copy of this cell would be an extra entry and break the equality at the end.
  Chat().SaveChatDataList().push_back(later);
  ASSERT_TRUE(app_->RestartFromBeginning());
  ASSERT_TRUE(RunUntil([this] { return Entered(); }, 600));
  ASSERT_TRUE(RunUntil([this] { return vantor::script::ChoiceButtons(*app_).size() > 0; }, 6000));
  EXPECT_EQ(CellIds(), fresh);
}

TEST_F(StoryScenesTest, TheDeathRestartsAtItsResetIdWithAnEmptyChat) {
  if (!BundledStoryBuilt()) GTEST_SKIP() << "the bundled story is not built";
  Enter();
  ASSERT_TRUE(RunUntil([this] { return vantor::script::ChoiceButtons(*app_).size() > 0; }, 6000));
  // What the Death command does before it hands over.
  DataManager::SetId(10001017);
  // The list in memory and the saved one are both emptied before the move, so a conversation found
  // later must have been written back during it.
  Chat().SaveChatDataList().clear();
  (void)DataManager::SaveChatDataWithEmptyData();
  app_->SceneManager().MoveToDeathScene(kDeath);
  Seconds(2.5f);
  vantor::ui::DeathUIComponent& death = *Scenes().death;
  ASSERT_TRUE(death.IsOpen());
  EXPECT_TRUE(CellIds().empty());
  EXPECT_TRUE(DataManager::LoadChatData().empty()) << "nothing wrote the conversation back";
  Back();
  EXPECT_TRUE(death.IsOpen()) << "the back key does not leave a story scene";
  // Brings the scene to 4.5 s after the move began, so that the tap counts.
  Seconds(2);
  death.OnTap();
  ASSERT_TRUE(RunUntil([this] { return Entered() && !Scenes().death->IsOpen(); }, 600));
  ASSERT_TRUE(RunUntil([this] { return !CellIds().empty(); }, 600));
  // The first new cell must lie at or after 10001017, which shows the story resumed there and not
  // at the start of the chapter.
  EXPECT_GE(std::abs(CellIds().front()), 10001017);
}

TEST_F(StoryScenesTest, TheInterludeResumesTheChat) {
  if (!BundledStoryBuilt()) GTEST_SKIP() << "the bundled story is not built";
  Enter();
  auto& dream2 = *Scenes().dream2;
  dream2.Show(kInterlude, vantor::ui::kDreamInterludeScene, nullptr);
  Chat().OnComponentDisappears();  // as the Dream2 command does
  // No frame runs between Show() and the end of the test: the interlude accepts the tap
  // immediately, and that tap closes it and sets the chat running within the same call.
  EXPECT_TRUE(dream2.Interactable());
  dream2.OnTap();
  EXPECT_FALSE(dream2.IsOpen());
  EXPECT_TRUE(Chat().IsRunningOn());
}

}  // namespace
}  // namespace shelltest
