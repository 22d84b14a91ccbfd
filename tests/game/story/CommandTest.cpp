// The script commands: their effects on the progress state, their exact errors, the fades'
// waits, the story-ending hand-overs and the pause of the dream interlude.
#include "game/story/ScriptValue.h"
#include "game/story/StoryTestSupport.h"

namespace storytest {
namespace {

constexpr int A = 10000100;
constexpr int B = 10000101;
constexpr int C = 10000102;

// Each test drives commands through Run and then checks the progress state and the test doubles
// from StoryTest.
class CommandTest : public StoryTest {
 public:
  // Runs one command as the interpreter does, to its end (at most maxFrames).
  int Run(Command command, Parameter parameter, const std::string& value, int maxFrames = 600) {
    // One frame passes first, as the engine's first frame has no duration and would add one to the
    // count of a timed command.
    Frames(1);
    bool done = false;
    // The coroutine gets all it needs as parameters, which are kept in its own frame; a capture
    // would live only in the lambda object.
    auto body = [](ChatUIComponent* chat, Command c, Parameter p, std::string v, bool* finished) -> engine::Routine {
      co_await chat->ProcessCommand(c, p, std::move(v));
      *finished = true;
    };
    engine::StartRoutine(this, body(&chat_, command, parameter, value, &done));
    int frames = 0;
    // The cap keeps a command that doesn't end from hanging the test: Run then gives back
    // maxFrames, by default 600, or ten seconds at 60 frames a second. A command that is done at
    // once gives 0.
    while (!done && frames < maxFrames) {
      Frames(1);
      ++frames;
    }
    return frames;
  }
};

TEST_F(CommandTest, StatArithmetic) {
  DataManager::SetCharacterUnLock(2);
  struct Case {
    Command command;
    const char* value;
    int before;
    int after;
  };
  // Add stops at 100 (90 + 15) and Sub at 0 (10 - 15), while Set stores 150 as it is. A negative
  // amount is allowed, so adding -5 to 50 gives 45. A value that isn't exactly two integers leaves
  // the stat at 50.
  const Case cases[] = {
      {Command::Add, "2,15", 90, 100}, {Command::Sub, "2,15", 10, 0},  {Command::Set, "2,150", 10, 150},
      {Command::Add, "2,-5", 50, 45},  {Command::Add, "2", 50, 50},    {Command::Sub, "2,x", 50, 50},
      {Command::Set, "2,1,1", 50, 50},
  };
  for (const Case& c : cases) {
    // The stat is put back for each row, so no case depends on the one before it.
    DataManager::SetCharacterStat(2, c.before);
    Run(c.command, Parameter::Character, c.value);
    EXPECT_EQ(DataManager::GetCharacterStat(2), c.after) << static_cast<int>(c.command) << " " << c.value;
  }
}

TEST_F(CommandTest, UnlocksEventsRoutesAndTheArchive) {
  // The Set Event with an empty value below records this id, which the check for A relies on.
  DataManager::SetId(A);
  Run(Command::Unlock, Parameter::Achievement, "3");
  Run(Command::Unlock, Parameter::AchievementHint, "4");
  // Disabled first, so that the later check shows the unlock also clears the disable mark.
  DataManager::SetHistoryDisableState(5, true);
  Run(Command::Unlock, Parameter::History, "5");
  Run(Command::Unlock, Parameter::HistoryHint, "6");
  Run(Command::Unlock, Parameter::Character, "1");
  Run(Command::Unlock, Parameter::CharacterInfo, "77");
  Run(Command::Set, Parameter::Route, "4002");
  Run(Command::Set, Parameter::Route, "x");  // not an integer: nothing, no error
  Run(Command::Set, Parameter::Event, "");   // the current chat id
  Run(Command::Add, Parameter::Event, "12");
  Run(Command::Add, Parameter::Event, "13");
  // Takes back only 13; 12 was added the same way and must stay.
  Run(Command::Sub, Parameter::Event, "13");
  EXPECT_TRUE(DataManager::GetAchievementState(3));
  EXPECT_TRUE(DataManager::GetAchievementHintState(4));
  EXPECT_TRUE(DataManager::GetHistoryState(5));
  EXPECT_FALSE(DataManager::GetHistoryDisableState(5));
  EXPECT_TRUE(DataManager::GetHistoryHintState(6));
  EXPECT_TRUE(DataManager::GetCharacterActivate(1));
  EXPECT_EQ(DataManager::GetCharacterInfoAddList(), std::vector<int>{77});
  EXPECT_EQ(DataManager::Route(), 4002);
  EXPECT_TRUE(DataManager::GetRouteState(4002));
  EXPECT_TRUE(DataManager::GetEventContains(A));
  EXPECT_TRUE(DataManager::GetEventContains(12));
  EXPECT_FALSE(DataManager::GetEventContains(13));

  // Runs after the checks above because it reverses two of the unlocks: the character turns
  // inactive and the history entry is marked disabled again.
  Run(Command::Disable, Parameter::Character, "1");
  Run(Command::Disable, Parameter::History, "5");
  EXPECT_FALSE(DataManager::GetCharacterActivate(1));
  EXPECT_TRUE(DataManager::GetHistoryDisableState(5));
}

TEST_F(CommandTest, UnreadableValuesRaiseBeforeAnyEffect) {
  using vantor::ui::ScriptValue;
  struct Case {
    Command command;
    Parameter parameter;
    const char* message;
  };
  // The texts differ only in their ends, and each is matched exactly as the command words it.
  const Case cases[] = {
      {Command::Unlock, Parameter::Achievement, "Cannot parse the value to integer type."},
      {Command::Disable, Parameter::Character, "Cannot parse the value to integer type."},
      {Command::Show, Parameter::End, "Cannot parse the value to integer type"},
      {Command::Show, Parameter::PushAlram, "Cannot parse the value to integer type"},
      {Command::Transite, Parameter::FadeOut, "Cannot parse the value to integer value"},
  };
  for (const Case& c : cases) {
    // A fresh capture for each case, so a message from an earlier row can't satisfy this one.
    engine::LogCapture log;
    const int clears = DataManager::ClearCount();
    // "1x" begins with a digit on purpose: a reader that took the leading 1 would go on to act on
    // number 1.
    Run(c.command, c.parameter, "1x");
    EXPECT_TRUE(log.Contains(c.message)) << log.Text();
    // The full stop tells the two integer-type messages apart.
    if (std::string(c.message).back() != '.') {
      // The text without the stop is also found inside the one with it, so the first check alone
      // would pass for both.
      EXPECT_FALSE(log.Contains(std::string(c.message) + ".")) << log.Text();
    }
    // A route ending that went through would raise the clear count, and a fade-out would switch
    // interaction off and mark the chat as fading. Unchanged values show that the reading comes
    // first.
    EXPECT_EQ(DataManager::ClearCount(), clears);
    EXPECT_TRUE(game_.interactable);
    EXPECT_FALSE(chat_.IsFadding());
  }
  // Achievement 1 is the one a partial reading of "1x" would have unlocked.
  EXPECT_FALSE(DataManager::GetAchievementState(1));
  EXPECT_TRUE(notifications_.MessageQueue().empty());
}

TEST_F(CommandTest, FadesWaitTheRecordsDelayThenTheFade) {
  Add(MakeRecord(A, NodeType::Blank, {}, {}, 0.4f));
  DataManager::SetId(A);
  // 0.4 s of the record's delay (25 frames at 60 a second), then the fade of at least 1 s.
  const int fadeOut = Run(Command::Transite, Parameter::FadeOut, "0");
  // The tolerance allows 83 to 87 frames, too few for either the delay or the fade to be left out.
  EXPECT_NEAR(fadeOut, 25 + 60, 2);
  // The end of a fade-out leaves the screen covered and the chat locked; that lasts until a
  // fade-in.
  EXPECT_FALSE(game_.interactable);
  EXPECT_TRUE(chat_.IsFadding());
  EXPECT_FALSE(scroller_.VerticalScrolling());
  EXPECT_FLOAT_EQ(transition_.Fade().Coverage(), 1.0f);

  // Starts from the covered state left by the fade-out. The same record's delay isn't waited for
  // here, as 25 more frames would fall outside the range.
  const int fadeIn = Run(Command::Transite, Parameter::FadeIn, "0");
  EXPECT_NEAR(fadeIn, 60, 2);
  EXPECT_TRUE(game_.interactable);
  EXPECT_FALSE(chat_.IsFadding());
  EXPECT_FLOAT_EQ(transition_.Fade().Coverage(), 0.0f);
}

TEST_F(CommandTest, ARouteEndingCountsAClearResetsTheRunAndShowsTheEnd) {
  ::End end;
  // The command's value is matched to num, and resetID is where the story position goes
  // afterwards.
  end.num = 7;
  end.resetID = 20000100;
  Table::End.Add(end);
  DataManager::SetId(A);
  DataManager::SetCharacterStat(0, 33);
  DataManager::SetEventContains(4);
  DataManager::SetBackgroundMusicHistory("bgm_a");
  // The count is compared with its earlier value, so the test doesn't need it to start at zero.
  const int clears = DataManager::ClearCount();
  Run(Command::Show, Parameter::End, "7");
  EXPECT_EQ(DataManager::ClearCount(), clears + 1);
  EXPECT_EQ(DataManager::Id(), 20000100);
  EXPECT_EQ(DataManager::GetCharacterStat(0), 0);
  EXPECT_FALSE(DataManager::GetEventContains(4));
  EXPECT_EQ(DataManager::GetBackgroundMusicHistory(), "");
  ASSERT_EQ(scenes_.ends.size(), 1u);
  EXPECT_EQ(scenes_.ends[0].id, 7);
  // The end scene is given type 4 for a route ending and 5 for a dream.
  EXPECT_EQ(scenes_.ends[0].type, 4);
  EXPECT_TRUE(DataManager::GetEndingState(7)) << "the route map shows it from now on";
  // Saved: a new process reads the reset position.
  DataManager::SetId(A);
  // The id in memory was just set back to A, so the reset position has to come from the saved
  // data.
  DataManager::LoadGameDataFromAutoSavedGameData();
  EXPECT_EQ(DataManager::Id(), 20000100);
}

TEST_F(CommandTest, ADreamEndingKeepsTheRunAndEmptiesTheChat) {
  ::End end;
  end.num = 8;
  end.resetID = 30000100;
  Table::End.Add(end);
  DataManager::SetCharacterStat(0, 33);
  DataManager::SetEventContains(4);
  // The list needs a cell beforehand, or the check that it is emptied would prove nothing.
  chat_.AddSaveChatDataList(vantor::data::SavedChatData(A, false));
  const int clears = DataManager::ClearCount();
  Run(Command::Show, Parameter::Dream, "8");
  // Unlike a route ending, a dream counts no clear and keeps stats and events; only the position
  // moves.
  EXPECT_EQ(DataManager::ClearCount(), clears);
  EXPECT_EQ(DataManager::Id(), 30000100);
  EXPECT_EQ(DataManager::GetCharacterStat(0), 33);
  EXPECT_TRUE(DataManager::GetEventContains(4));
  EXPECT_TRUE(DataManager::RouteUpdated());
  EXPECT_TRUE(chat_.SaveChatDataList().empty());
  ASSERT_EQ(scenes_.ends.size(), 1u);
  EXPECT_EQ(scenes_.ends[0].type, 5);
}

TEST_F(CommandTest, ADeathSavesAnEmptyChatAndMovesToTheDeathScene) {
  ::End end;
  end.num = 9;
  end.resetID = 10000500;
  Table::End.Add(end);
  const std::vector<vantor::data::SavedChatData> shown{{A, false}};
  // A chat with one cell is saved first, so the empty one loaded at the end shows that the death
  // overwrote it.
  ASSERT_TRUE(DataManager::SaveChatData(&shown).Ok());
  Run(Command::Show, Parameter::Death, "9");
  EXPECT_EQ(DataManager::Id(), 10000500);
  // Deaths reach the scene double through their own list, with the ending's number alone.
  EXPECT_EQ(scenes_.deaths, std::vector<int>{9});
  EXPECT_TRUE(DataManager::GetEndingState(9));
  DataManager::LoadGameDataFromAutoSavedGameData();
  EXPECT_EQ(DataManager::Id(), 10000500);
  EXPECT_TRUE(DataManager::LoadChatData().empty());
}

TEST_F(CommandTest, AnEndingWithoutItsRecordChangesNothing) {
  DataManager::SetId(A);
  engine::LogCapture log;
  // "99" reads well as an integer, so the error comes from the lookup and not from the parsing.
  Run(Command::Show, Parameter::End, "99");
  EXPECT_TRUE(log.Contains("The End record 99 does not exist"));
  EXPECT_EQ(DataManager::Id(), A);
  EXPECT_TRUE(scenes_.ends.empty());
  EXPECT_FALSE(DataManager::GetEndingState(99));
}

TEST_F(CommandTest, TheDreamInterludePausesOneRecordLate) {
  // A's Dream2 pauses the chat while A's commands run; B is still shown, and the chain stops
  // when B is finished, before B's commands.
  Add(MakeRecord(A, NodeType::NormalDialog, {B}, {{Command::Show, Parameter::Dream2, "3"}, {Command::Add, Parameter::Event, "1"}}));
  Add(MakeRecord(B, NodeType::NormalDialog, {C}, {{Command::Add, Parameter::Event, "2"}}));
  Add(MakeRecord(C, NodeType::NormalDialog, {}));
  StartAt(A);
  ASSERT_TRUE(RunUntil([this] { return !ChainRunning(); }));
  EXPECT_EQ(dream2_.shown, std::vector<int>{3});
  EXPECT_TRUE(DataManager::GetEventContains(1));
  // The position has already moved on to B, although B's commands are still to run.
  EXPECT_EQ(DataManager::Id(), B);
  // A negative id stands for a name cell. A opens the chat and gets one; B has the same speaker
  // and gets none.
  EXPECT_EQ(Cells(), (std::vector<int>{-A, A, B}));
  EXPECT_FALSE(DataManager::GetEventContains(2));
  // This mark tells the next resume that a stopped chain has to be taken up again.
  EXPECT_TRUE(chat_.ContinuousChatDataProcessRequired());

  chat_.OnComponentAppears();  // the interlude closes
  ASSERT_TRUE(RunUntil([this] { return !ChainRunning(); }));
  // The resume first runs B's held-back commands and then follows its next id to C, where the
  // chain ends for lack of another.
  EXPECT_TRUE(DataManager::GetEventContains(2));
  EXPECT_EQ(DataManager::Id(), C);
}

TEST_F(CommandTest, PushAlramQueuesTheLanguageString) {
  ::Language text;
  text.num = 40;
  // Both languages hold the same text, so the result doesn't depend on which one is selected.
  text.eng = "A letter arrived";
  text.kor = "A letter arrived";
  Table::Language.Add(text);
  Run(Command::Show, Parameter::PushAlram, "40");
  ASSERT_EQ(notifications_.MessageQueue().size(), 1u);
  EXPECT_EQ(notifications_.MessageQueue()[0].messageType, vantor::util::NotificationUtility::MessageType::AlramMsg);
  EXPECT_EQ(notifications_.MessageQueue()[0].textMsg, "A letter arrived");
}

TEST_F(CommandTest, MusicCommandsKeepTheMusicHistory) {
  Run(Command::Play, Parameter::BGM, "bgm_night");
  EXPECT_EQ(DataManager::GetBackgroundMusicHistory(), "bgm_night");
  // Stop needs no track name: the history is emptied whatever was playing.
  Run(Command::Stop, Parameter::BGM, "");
  EXPECT_EQ(DataManager::GetBackgroundMusicHistory(), "");
}

TEST_F(CommandTest, SnapToTopLeavesTheViewBelowTheLastCell) {
  // A dialog record's cell goes to the top of the view: the bottom padding is the view's height,
  // less the last cell (and its name cell) that the re-layout's shrink gives back.
  Add(MakeRecord(A, NodeType::NormalDialog, {}, {}, 0));
  DataManager::SetId(A);
  // The cell marked true is A's name cell and the other its dialog cell; their heights are set by
  // hand because the padding is worked out from them.
  chat_.SaveChatDataList() = {{A, true}, {A, false}};
  chat_.SaveChatDataList()[0].height = kNameCellHeight;
  chat_.SaveChatDataList()[1].height = kCellHeight;
  Run(Command::SnapToTop, Parameter::None, "");
  EXPECT_FLOAT_EQ(scroller_.BottomPadding(), 1920 - kNameCellHeight - kCellHeight);
  EXPECT_TRUE(chat_.IsSnapToTopPoc());

  // A blank record scrolls the whole conversation out of view.
  Table::ChatData.Clear();
  Add(MakeRecord(A, NodeType::Blank, {}, {}, 0));
  // The old padding of 100 must be replaced, not added to. Both cells are still in the list, yet
  // nothing is taken off the 1920 for a blank record.
  scroller_.SetBottomPadding(100);
  Run(Command::SnapToTop, Parameter::None, "");
  EXPECT_FLOAT_EQ(scroller_.BottomPadding(), 1920);
}

}  // namespace
}  // namespace storytest
