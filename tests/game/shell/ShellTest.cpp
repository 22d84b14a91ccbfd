// The game around the chat, booted whole: the boot's order, the title's taps, the tabs, the back
// key on every screen, focus and quit, the notice, and a saved position this build lacks.
#include "game/shell/ShellFixture.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/ui/Button.h"
#include "game/config/Define.h"
#include "game/localisation/StringTable.h"
#include "game/progress/WallClock.h"
#include "game/ui/notifications/NotificationUtility.h"
#include "game/ui/popups/PopupMessage.h"
#include "game/ui/popups/PopupMessageUtility.h"
#include "game/ui/shell/GamePanel.h"
#include "game/ui/shell/TabUIComponent.h"

namespace shelltest {
namespace {

using vantor::global::Define;
using vantor::ui::TabUIType;

// A tab that counts how it is shown and hidden.
class CountingTab : public vantor::ui::TabUIComponent {
 public:
  int appears = 0;
  int disappears = 0;
  int initializes = 0;
  void Initialize() override { ++initializes; }
  void OnComponentAppears() override {
    ++appears;
    // The base still does its work, so counting does not change how the tab behaves.
    TabUIComponent::OnComponentAppears();
  }
  void OnComponentDisappears() override {
    ++disappears;
    TabUIComponent::OnComponentDisappears();
  }
};

// A detail panel that takes the back key while open.
class DetailPanel : public vantor::ui::GamePanel {
 public:
  bool OnEscClick() override {
    // False while closed leaves the key to whatever would take it next; true below means it was
    // used up here.
    if (!IsOpen()) return false;
    Close();
    return true;
  }
};

// Presses the button of the current popup whose label is text.
bool PressPopupButton(const std::string& text) {
  auto* popup = vantor::UIExtension::PopupMessageUtility::Get()->CurrentPopup();
  if (!popup) return false;
  for (auto* button : popup->buttons) {
    // A button may have no label or be hidden, so both are checked before it counts as a match.
    // The label is compared in the language now set.
    if (button->text && button->text->GetText() == text && button->GetNode().ActiveInHierarchy()) {
      button->Press();
      // Leaves right after the press, which may close the popup whose buttons are being walked.
      return true;
    }
  }
  return false;
}

class Shell : public ShellTest {
 protected:
  void SetUp() override {
    if (!BundledStoryBuilt()) GTEST_SKIP() << "no bundled story in the data folder";
  }
};

TEST_F(Shell, TheBootRunsItsStepsInOrderAndWaitsForTheAudioBeforeTheTables) {
  Start();
  // Made by hand instead of through Boot, because the checks have to look at the state between the
  // frames.
  app_ = std::make_unique<AppMain>(*engine_, AppMain::Options{});
  app_->Start();
  bool tablesBeforeAudio = false;
  for (int i = 0; i < 6000 && !app_->TitleReady(); ++i) {
    const auto& steps = app_->BootSteps();
    const bool audio = std::any_of(steps.begin(), steps.end(), [](const auto& s) { return s.name == "audio manager"; });
    // The achievement table stands in for the common tables: if it has rows before the audio step
    // is listed, the order is broken. The flag stays set, so one bad frame is enough to fail.
    if (!audio && !Table::Achievement.Empty()) tablesBeforeAudio = true;
    // The loop runs only while the title is not ready, so this asks that it cannot be tapped on
    // any of these frames.
    EXPECT_FALSE(app_->TitleScreen()->Interactable() && !app_->TitleReady());
    Frame();
  }
  ASSERT_TRUE(app_->TitleReady());
  EXPECT_FALSE(tablesBeforeAudio);
  std::vector<std::string> names;
  for (const auto& step : app_->BootSteps()) names.push_back(step.name);
  // The whole list is compared, so a boot step that is added, renamed or moved must be changed
  // here as well.
  const std::vector<std::string> expected{"core services", "save check and repair", "calendar", "notification queue",
                                          "audio manager", "language", "volumes", "scene, fonts, atlases and adapters",
                                          "common tables", "settings", "cell templates and screens", "saved position",
                                          "title ready"};
  EXPECT_EQ(names, expected);
  EXPECT_TRUE(app_->TitleScreen()->Interactable());
}

TEST_F(Shell, TheTitleTakesOneTapAndOnlyWhenReady) {
  Start();
  app_ = std::make_unique<AppMain>(*engine_, AppMain::Options{});
  app_->Start();
  // Enough for the title to exist, but not for the boot to end.
  Frames(2);
  // While loading, a tap does nothing.
  app_->TitleScreen()->OnPointerClick(*std::make_unique<engine::ui::PointerEventData>());
  EXPECT_EQ(app_->TitleScreen()->CurrentState(), vantor::ui::Title::LoadingUIComponent::State::Loading);
  ASSERT_TRUE(RunUntil([this] { return app_->TitleReady(); }, 6000));
  // Two taps in one frame start one move: one chapter load.
  engine::ui::PointerEventData tap;
  app_->TitleScreen()->OnPointerClick(tap);
  app_->TitleScreen()->OnPointerClick(tap);
  ASSERT_TRUE(RunUntil([this] { return Game().IsShown() && !app_->SceneManager().IsMoving(); }, 2000));
  // A second move started by the second tap would show as a second completed load.
  EXPECT_EQ(app_->Loader().CompletedLoads(), 1);
  // Back to the title (a language change): taps are ignored until the progress is reloaded.
  app_->SceneManager().MoveToTitleSceneForChangeLanguage();
  ASSERT_TRUE(RunUntil([this] { return app_->TitleScreen()->GetNode().ActiveInHierarchy(); }, 200));
  app_->TitleScreen()->OnPointerClick(tap);
  EXPECT_EQ(app_->Loader().CompletedLoads(), 1);
  EXPECT_FALSE(app_->TitleScreen()->Interactable());
  ASSERT_TRUE(RunUntil([this] { return app_->TitleScreen()->Interactable(); }, 200));
  // The title can be tapped again and the game is still not shown, so the early tap was dropped,
  // not kept for later.
  EXPECT_FALSE(Game().IsShown());
}

TEST_F(Shell, TabsSlideInTheirDirectionAndShowAndHideOnce) {
  Enter();
  CountingTab* timeline = nullptr;
  // The pointer is filled inside the factory, and the lines below use it at once, so InstallTab
  // has to run the factory before it returns.
  Game().InstallTab(TabUIType::Timeline, [&timeline](engine::Node& node) -> vantor::ui::TabUIComponent& {
    timeline = &node.AddComponent<CountingTab>();
    return *timeline;
  });
  engine::Node& chatTab = Game().Tab(TabUIType::Chat)->GetNode();
  engine::Node& timelineTab = timeline->GetNode();
  const float width = chatTab.Transform().Size().x;
  // With a width of 0 the tabs would have no distance to slide, and the position checks below
  // would mean nothing.
  ASSERT_GT(width, 0);

  struct Case {
    TabUIType target;
    bool interactable;
    TabUIType expected;
    const char* what;
  };
  // The rows run in this order without a reset: the first two must leave the chat tab selected,
  // and the third starts the slide that the checks below look at.
  const Case cases[] = {
      {TabUIType::Chat, true, TabUIType::Chat, "the current tab: nothing"},
      {TabUIType::Timeline, false, TabUIType::Chat, "not interactable: nothing"},
      {TabUIType::Timeline, true, TabUIType::Timeline, "to the right: the chat leaves to the left"},
  };
  for (const Case& c : cases) {
    Game().interactable = c.interactable;
    Game().SwitchTabView(c.target);
    EXPECT_EQ(Game().currentSelectedTabUI, c.expected) << c.what;
  }
  Game().interactable = true;
  Frames(6);  // mid-slide: the chat has moved left, the timeline comes from the right
  EXPECT_LT(chatTab.Transform().AnchoredPosition().x, 0);
  EXPECT_GT(timelineTab.Transform().AnchoredPosition().x, 0);
  EXPECT_EQ(Game().TitleBarText(), Manager::StringTable().Lang(Define::TIME_LINE).content);
  // A switch during the slide ends the first at once: the timeline appeared once and left once.
  Game().SwitchTabView(TabUIType::Chat);
  // Checked before another frame runs, so the switch itself has to finish the first slide. The
  // timeline has not counted as hidden yet, because its own way out has only begun.
  EXPECT_EQ(timeline->appears, 1);
  EXPECT_EQ(timeline->disappears, 0);
  Frames(3);
  EXPECT_GT(timelineTab.Transform().AnchoredPosition().x, 0) << "back to the chat: the timeline leaves to the right";
  ASSERT_TRUE(RunUntil([this] { return !Game().IsSwitching(); }, 60));
  EXPECT_EQ(timeline->disappears, 1);
  // The chat ends exactly at 0, with nothing left over from the slide that was cut short.
  EXPECT_EQ(chatTab.Transform().AnchoredPosition().x, 0);
  EXPECT_FALSE(timelineTab.ActiveSelf());
  EXPECT_EQ(Game().TitleBarText(), "");
}

TEST_F(Shell, TheBackKeyDoesWhatTheScreenCallsFor) {
  Enter();
  auto& panelNode = Game().PanelRoot().CreateChild("DetailPanel");
  auto& detail = panelNode.AddComponent<DetailPanel>();
  // Starts closed, so the panel does not take the back key in the rows before its own.
  panelNode.SetActive(false);
  Game().AddPanel(detail, true);
  auto* notifications = vantor::util::NotificationUtility::Ins();

  struct Case {
    const char* what;
    std::function<void()> arrange;
    std::function<bool()> holds;
  };
  // Each row starts from what the rows before it left. The third arranges nothing, because it
  // closes the exit window that the second opened; moving or removing a row can break those after
  // it.
  const std::vector<Case> cases{
      {"chat playing: paused", [this] { Chat().Play_Pause_Toggle(true); },
       [this] { return !Chat().IsRunningOn() && !PopupShowing(); }},
      {"chat paused: the exit window", [this] { Chat().OnComponentDisappears(); },
       [this] { return Game().IsExitWindowOpen() && PopupShowing(); }},
      {"the exit window open: closed", [] {}, [this] { return !PopupShowing() && !Game().IsExitWindowOpen(); }},
      {"the banner showing: closed", [notifications] { notifications->Append("a pushed line"); },
       [this, notifications] { return RunUntil([notifications] { return !notifications->IsRunning(); }, 120); }},
      {"another tab: back to the chat", [this] {
         // The frames give the slide time to end, so the key meets a settled tab and not a switch
         // under way.
         Game().SwitchTabView(TabUIType::History);
         Frames(40);
       },
       [this] { return Game().currentSelectedTabUI == TabUIType::Chat; }},
      {"a detail panel open: it closes, the tab stays", [this, &panelNode] {
         Game().SwitchTabView(TabUIType::History);
         Frames(40);
         // On this tab the key alone would go back to the chat, as the row before shows. Staying
         // on it proves that the panel took the key first.
         panelNode.SetActive(true);
       },
       [this, &panelNode] { return !panelNode.ActiveSelf() && Game().currentSelectedTabUI == TabUIType::History; }},
      {"during a fade: nothing", [this] {
         Game().SwitchTabView(TabUIType::Chat);
         Frames(40);
         // With the chat paused, the key would normally open the exit window, so no popup here
         // means that the fade held the key back.
         Chat().OnComponentDisappears();
         vantor::util::TransitionComponent::Get().FadeOut(0, 1, nullptr);
         Frames(2);
       },
       [this] { return !PopupShowing() && Game().currentSelectedTabUI == TabUIType::Chat; }},
  };
  for (const Case& c : cases) {
    c.arrange();
    // Finds the banner's row by the start of its text, so that wording must stay. An appended line
    // may not show at once, and a key pressed too early would go to the chat instead.
    if (std::string(c.what).rfind("the banner", 0) == 0) {
      ASSERT_TRUE(RunUntil([notifications] { return notifications->IsRunning(); }, 120));
    }
    Back();
    EXPECT_TRUE(c.holds()) << c.what;
  }
}

TEST_F(Shell, LosingFocusSavesAndPausesAndRegainingDoesNotResume) {
  Boot();
  // On the title nothing is saved.
  Inject(engine::PlatformEventType::FocusLost);
  // The save file does not exist yet, so it reads as empty.
  EXPECT_EQ(SaveFile(), "");
  app_->OnTitleTap();
  ASSERT_TRUE(RunUntil([this] { return Game().IsShown() && !app_->SceneManager().IsMoving(); }, 2000));
  Frames(30);
  // Without a running chat, the pause checked below would prove nothing.
  ASSERT_TRUE(Chat().IsRunningOn());
  Inject(engine::PlatformEventType::FocusLost);
  EXPECT_FALSE(Chat().IsRunningOn());
  const std::string saved = SaveFile();
  EXPECT_NE(saved, "");
  Inject(engine::PlatformEventType::FocusGained);
  Frames(30);
  EXPECT_FALSE(Chat().IsRunningOn()) << "regaining the focus does not resume the chat";
  // With autosave off, losing the focus writes nothing.
  Game().autoSaveEnabled = false;
  // Moves the position, so a save written now would differ from the text kept above and the
  // comparison could notice it.
  DataManager::SetId(10000105);
  Inject(engine::PlatformEventType::FocusLost);
  EXPECT_EQ(SaveFile(), saved);
}

TEST_F(Shell, TheExitWindowsYesQuitsAndTheSaveHoldsThePosition) {
  Enter();
  Frames(60);
  // Pauses the chat first, so a single back key opens the exit window instead of only pausing. The
  // position also stands still until it is noted below.
  Chat().OnComponentDisappears();
  Back();
  ASSERT_TRUE(Game().IsExitWindowOpen());
  const int position = DataManager::Id();
  ASSERT_TRUE(PressPopupButton(Manager::StringTable().Lang(Define::BTN_TXT_YES).content));
  EXPECT_TRUE(engine_->QuitRequested());
  app_.reset();
  Start();
  // The title is enough here: the saved position is read back during the boot, before any tap.
  Boot();
  EXPECT_EQ(DataManager::Id(), position);
}

TEST_F(Shell, TheNoticeShowsOnEntryFromTheTitleOnceADay) {
  // The test and the game share this clock object, so setting it later changes the time the game
  // sees.
  auto clock = std::make_shared<vantor::util::FixedWallClock>(vantor::util::LocalTime(2026, 12, 24, 9, 0, 0));
  vantor::util::WallClock::Set(clock);
  Enter();  // the first start ever: no notice
  EXPECT_FALSE(PopupShowing());
  app_.reset();
  // The next day on the same data folder: this is no longer the first start, and the notice has
  // not been seen today.
  clock->SetLocal(vantor::util::LocalTime(2026, 12, 25, 9, 0, 0));
  Start();
  Enter();
  ASSERT_TRUE(PopupShowing());
  EXPECT_EQ(PopupText(), Manager::StringTable().Lang(Define::NOTICE_TXT).content);
  EXPECT_FALSE(Chat().IsRunningOn()) << "the chat waits behind the notice";
  Back();  // closed by the back key: still recorded as seen
  EXPECT_FALSE(PopupShowing());
  app_.reset();
  // The clock still says the 25th, so the notice may not come a second time.
  Start();
  Enter();
  EXPECT_FALSE(PopupShowing()) << "seen today";
  // The clock is shared by the whole process, so the fixed one must not be left for the tests that
  // follow.
  vantor::util::WallClock::Set(nullptr);
}

TEST_F(Shell, APositionThisBuildLacksFallsBackAndSaysSo) {
  struct Case {
    int saved;
    int chapter;
    const char* what;
  };
  // The expected 6 rests on the chapters the bundled story has, so it changes when a chapter is
  // added after it.
  const Case cases[] = {
      {170000100, 6, "a chapter past the last: the first record of the nearest chapter below"},
      {10009999, 1, "a record missing in chapter 1: the nearest earlier record"},
  };
  for (const Case& c : cases) {
    Start();
    Boot();
    // Puts the position straight into the save, without playing to it. It also overwrites what the
    // row before left in the same folder.
    DataManager::SetId(c.saved);
    ASSERT_TRUE(DataManager::SaveGameDataToAutoSavedGameData().Ok());
    app_.reset();
    Start();
    Enter();
    EXPECT_EQ(DataManager::Chapter(), c.chapter) << c.what;
    // The chat goes on from a record that exists, in the chapter the fallback chose.
    EXPECT_NE(Table::ChatData.Find(DataManager::Id()), nullptr) << c.what;
    // Only this row falls back within its own chapter. The chat may already have moved on a
    // little, so the check asks for an earlier record and not for an exact one.
    if (c.chapter == 1) {
      EXPECT_LT(DataManager::Id(), c.saved) << c.what;
    }
    EXPECT_TRUE(PopupShowing()) << c.what;
    EXPECT_EQ(PopupText(), Manager::StringTable().Lang(Define::POSITION_FALLBACK_TXT).content) << c.what;
    app_.reset();
  }
}

}  // namespace
}  // namespace shelltest
