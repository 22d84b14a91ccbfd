// The interpreter's order of things: which id is chosen before which command runs, how waits
// end, when a pause takes effect, the choice continuation and the name-cell rule.
#include <array>
#include <random>

#include "game/story/StoryTestSupport.h"

namespace storytest {
namespace {

constexpr int A = 10000100;
constexpr int B = 10000101;
constexpr int C = 10000102;
constexpr int D = 10000103;

class InterpreterTest : public StoryTest {};

TEST_F(InterpreterTest, ConditionsAreEvaluatedBeforeTheRecordsActions) {
  // Slot 1 sets event 5, slot 2 asks for it: the first time through, the condition fails.
  Add(MakeRecord(A, NodeType::NormalDialog, {B, C},
                 {{Command::Set, Parameter::Event, "5"}, {Command::Contains, Parameter::Event, "5"}}));
  Add(MakeRecord(B, NodeType::NormalDialog, {}));
  Add(MakeRecord(C, NodeType::NormalDialog, {}));
  StartAt(A);
  ASSERT_TRUE(RunUntil([] { return DataManager::Id() != A; }));
  EXPECT_EQ(DataManager::Id(), C);
  EXPECT_TRUE(DataManager::GetEventContains(5));

  // With the event already set the second time, the first next id is followed.
  StartAt(A);
  ASSERT_TRUE(RunUntil([] { return DataManager::Id() != A; }));
  EXPECT_EQ(DataManager::Id(), B);
}

TEST_F(InterpreterTest, WithoutConditionsTheFirstNextIdIsFollowed) {
  Add(MakeRecord(A, NodeType::SystemMessage, {C, B}, {{Command::Add, Parameter::Event, "9"}}));
  Add(MakeRecord(B, NodeType::NormalDialog, {}));
  Add(MakeRecord(C, NodeType::NormalDialog, {}));
  StartAt(A);
  ASSERT_TRUE(RunUntil([this] { return !ChainRunning(); }));
  EXPECT_EQ(DataManager::Id(), C);
  // C's speaker is the one of the system line above it: no name cell.
  EXPECT_EQ(Cells(), (std::vector<int>{A, C}));
}

TEST_F(InterpreterTest, RandomBranchesFollowEachNextIdEqually) {
  ::ChatData r = MakeRecord(A, NodeType::Blank, {B, C, D});
  r.selectIndexRandom = true;
  Add(r);
  for (int id : {B, C, D}) Add(MakeRecord(id, NodeType::Blank, {}));
  std::mt19937 generator(1234);
  auto pick = [&generator](int count) { return std::uniform_int_distribution<int>(0, count - 1)(generator); };
  chat_.SetRandomIndex(pick);

  constexpr int kRuns = 3000;
  std::array<int, 3> counts{};
  for (int i = 0; i < kRuns; ++i) {
    DataManager::SetId(A);
    chat_.StartContinueToNextId();
    chat_.StopChat();
    ++counts[static_cast<size_t>(DataManager::Id() - B)];
  }
  for (int count : counts) EXPECT_NEAR(count, kRuns / 3, kRuns / 30) << counts[0] << " " << counts[1] << " " << counts[2];
}

TEST_F(InterpreterTest, RandomBranchWithoutNextIdsStaysAtTheRecord) {
  ::ChatData r = MakeRecord(A, NodeType::Blank, {}, {{Command::Set, Parameter::Event, "3"}});
  r.selectIndexRandom = true;
  Add(r);
  engine::LogCapture log;
  DataManager::SetId(A);
  chat_.StartContinueToNextId();
  EXPECT_EQ(DataManager::Id(), A);
  EXPECT_FALSE(DataManager::GetEventContains(3));
  EXPECT_TRUE(log.Contains("random branch without next ids"));
}

// Frames from the start of a wait to its end, with taps at the given frames.
int FramesOfWait(StoryTest& test, ChatUIComponent& chat, float delay, std::vector<std::pair<int, float>> taps = {}) {
  int waited = -1;
  test.Frames(1);  // the engine's first frame has no duration
  auto body = [](ChatUIComponent* c, float d, int* out) -> engine::Routine {
    co_await engine::NextFrame{};
    const uint64_t start = engine::Time::frameCount();
    co_await c->WaitForSeconds(d);
    *out = static_cast<int>(engine::Time::frameCount() - start);
  };
  engine::StartRoutine(&test, body(&chat, delay, &waited));
  for (int frame = 0; frame < 400 && waited < 0; ++frame) {
    for (auto [at, time] : taps)
      if (at == frame) chat.OnPointerClick(time);
    test.Frames(1);
  }
  return waited;
}

TEST_F(InterpreterTest, WaitsLastAtLeastOneFrameAndEndOnATap) {
  EXPECT_EQ(FramesOfWait(*this, chat_, 0), 1);
  // At 60 frames a second, a half-second wait ends on the first frame past 0.5 s.
  EXPECT_EQ(FramesOfWait(*this, chat_, 0.5f), 31);
  // A tap during a long wait ends it on the next frame.
  EXPECT_EQ(FramesOfWait(*this, chat_, 10, {{5, 100.0f}}), 5);
}

// Autoplay's waits: one timed wait per delay, the frames between passed over, ending on the frame
// the frame-by-frame count ends on (delays that end exactly on a frame's time included).
TEST_F(InterpreterTest, WaitsOnDeadlinesEndOnTheFrameTheCountEndsOn) {
  auto framesOnDeadline = [this](float delay, float* timer) {
    chat_.SetWaitsOnDeadlines(true);
    int waited = -1;
    Frames(1);
    auto body = [](ChatUIComponent* c, float d, int* out) -> engine::Routine {
      co_await engine::NextFrame{};
      const uint64_t start = engine::Time::frameCount();
      co_await c->WaitForSeconds(d);
      *out = static_cast<int>(engine::Time::frameCount() - start);
    };
    engine::StartRoutine(this, body(&chat_, delay, &waited));
    for (int step = 0; step < 400 && waited < 0; ++step) {
      engine::Engine::Get().SkipIdleFrames();
      Frames(1);
    }
    *timer = chat_.Timer();
    chat_.SetWaitsOnDeadlines(false);
    return waited;
  };
  for (float delay : {0.0f, 1.0f / 60, 0.25f, 0.5f, 1.0f, 1.2f, 2.345f, 3.0f, 6.0f, -1.0f}) {
    SCOPED_TRACE(delay);
    const int counted = FramesOfWait(*this, chat_, delay);
    const float countedTimer = chat_.Timer();
    float timer = 0;
    EXPECT_EQ(framesOnDeadline(delay, &timer), counted);
    EXPECT_FLOAT_EQ(timer, countedTimer);
  }
}

TEST_F(InterpreterTest, TapsWithinHalfASecondCountOnceWhileRunning) {
  // The tap at 100.3 s is ignored and not recorded, so the one at 100.6 s counts.
  EXPECT_EQ(FramesOfWait(*this, chat_, 10, {{2, 100.0f}}), 2);
  EXPECT_EQ(FramesOfWait(*this, chat_, 10, {{2, 100.3f}, {8, 100.6f}}), 8);
}

TEST_F(InterpreterTest, APauseLetsTheRecordFinishAndRunsItsCommandsAfterTheResume) {
  Add(MakeRecord(A, NodeType::NormalDialog, {B}, {{Command::Set, Parameter::Event, "7"}}, 1.0f));
  Add(MakeRecord(B, NodeType::NormalDialog, {}));
  StartAt(A);
  Frames(10);
  chat_.OnComponentDisappears();
  Frames(120);
  EXPECT_EQ(Cells(), (std::vector<int>{-A, A}));
  EXPECT_TRUE(chat_.ContinuousChatDataProcessRequired());
  EXPECT_FALSE(DataManager::GetEventContains(7));
  EXPECT_EQ(DataManager::Id(), A);

  chat_.SetOnRunning();
  EXPECT_FALSE(chat_.ContinuousChatDataProcessRequired());
  EXPECT_TRUE(DataManager::GetEventContains(7));
  ASSERT_TRUE(RunUntil([this] { return !ChainRunning(); }));
  EXPECT_EQ(DataManager::Id(), B);
  EXPECT_EQ(Cells(), (std::vector<int>{-A, A, B}));
}

TEST_F(InterpreterTest, ResumingWithoutAStoppedChainOnlyRuns) {
  chat_.OnComponentDisappears();
  chat_.Play_Pause_Toggle(true);
  EXPECT_TRUE(chat_.IsRunningOn());
  EXPECT_FALSE(ChainRunning());
  chat_.Play_Pause_Toggle(false);
  EXPECT_FALSE(chat_.IsRunningOn());
}

TEST_F(InterpreterTest, ATwoWayChoiceWithOneNextIdShowsTheSameChoiceAgain) {
  Add(MakeRecord(A, NodeType::Select, {B}));
  Add(MakeRecord(B, NodeType::NormalDialog, {}));
  StartAt(A);
  Frames(3);
  EXPECT_EQ(Cells(), (std::vector<int>{A}));
  EXPECT_FALSE(game_.PlayPauseBtnEnabled());
  EXPECT_FALSE(ChainRunning());

  chat_.StartContinueToNextId(0);
  EXPECT_TRUE(game_.PlayPauseBtnEnabled());
  Frames(3);
  EXPECT_EQ(DataManager::Id(), A);
  EXPECT_EQ(Cells(), (std::vector<int>{A}));
  EXPECT_FALSE(game_.PlayPauseBtnEnabled());
}

TEST_F(InterpreterTest, ChoiceContinuationsChangeTheIdBeforeTheirCommands) {
  // Index 0 takes next id 0 or 1 by slots 1 and 2; index 1 takes 2 or 3 by slots 3 and 4; a
  // three-way button k takes next id k - 2 and runs slot k - 1. An empty Set Event value records
  // the current id, which is already the chosen record's.
  const ::ChatData twoWay = MakeRecord(A, NodeType::Select, {B, C, C, D},
                                       {{Command::Set, Parameter::Event, ""},
                                        {Command::Contains, Parameter::Event, "1"},  // holds
                                        {Command::Set, Parameter::Event, ""},
                                        {Command::Is, Parameter::Character, "0,5"}});  // fails
  const ::ChatData threeWay = MakeRecord(A, NodeType::Select3, {A + 10, A + 11, A + 12},
                                         {{Command::Set, Parameter::Event, ""},
                                          {Command::Set, Parameter::Event, ""},
                                          {Command::Set, Parameter::Event, ""}});
  struct Case {
    const ::ChatData* record;
    int selectIndex;
    int expectedId;
  };
  const Case cases[] = {{&twoWay, 0, B}, {&twoWay, 1, D}, {&threeWay, 2, A + 10}, {&threeWay, 4, A + 12}};
  for (const Case& c : cases) {
    DataManager::ResetEventLog();
    DataManager::SetEventContains(1);
    Table::ChatData.Clear();
    Add(*c.record);
    for (int id : {B, C, D, A + 10, A + 11, A + 12}) Add(MakeRecord(id, NodeType::Stat, {}));
    DataManager::SetId(A);
    chat_.StartContinueToNextId(c.selectIndex);
    chat_.StopChat();
    EXPECT_EQ(DataManager::Id(), c.expectedId) << "index " << c.selectIndex;
    EXPECT_TRUE(DataManager::GetEventContains(c.expectedId)) << "index " << c.selectIndex;
    EXPECT_FALSE(DataManager::GetEventContains(A)) << "index " << c.selectIndex;
  }
}

TEST_F(InterpreterTest, NameCellsAtAChapterStartAndForANewSpeaker) {
  // A centred first record still gets its name cell; the same speaker after its own bubble does
  // not; a system line never does; another speaker does.
  Add(MakeRecord(A, NodeType::NormalDialog, {B}, {}, 0, 1, 100, 0));
  Add(MakeRecord(B, NodeType::NormalDialog, {C}, {}, 0, 1, 100, 1));
  Add(MakeRecord(C, NodeType::SystemMessage, {D}, {}, 0, 1, 100, 1));
  Add(MakeRecord(D, NodeType::NormalDialog, {}, {}, 0, 2, 101, 1));
  StartAt(A);
  ASSERT_TRUE(RunUntil([this] { return !ChainRunning(); }));
  EXPECT_EQ(Cells(), (std::vector<int>{-A, A, B, C, -D, D}));
}

TEST_F(InterpreterTest, TheNameCellRuleByTheCellAbove) {
  // The record asked about is the same speaker (thumbnail 1, name 100) at the right.
  Add(MakeRecord(D, NodeType::NormalDialog, {}, {}, 0, 1, 100, 1));
  struct Case {
    NodeType above;
    int aboveThumbnail;
    bool expected;
  };
  const Case cases[] = {
      {NodeType::NormalDialog, 1, false}, {NodeType::NormalDialog, 2, true}, {NodeType::Select, 1, true},
      {NodeType::Select4, 1, true},       {NodeType::Monolog, 1, true},      {NodeType::Image, 1, false},
  };
  for (const Case& c : cases) {
    Table::ChatData.Clear();
    Add(MakeRecord(D, NodeType::NormalDialog, {}, {}, 0, 1, 100, 1));
    Add(MakeRecord(C, c.above, {}, {}, 0, c.aboveThumbnail, 100, 1));
    chat_.SaveChatDataList() = {vantor::data::SavedChatData(C, false)};
    EXPECT_EQ(chat_.CheckNameCellIsRequired(D), c.expected) << "above type " << static_cast<int>(c.above);
  }
  // No thumbnail, or a type without a speaker: never.
  chat_.SaveChatDataList().clear();
  Add(MakeRecord(A, NodeType::NormalDialog, {}, {}, 0, 0, 100, 1));
  Add(MakeRecord(B, NodeType::SystemMessage2, {}, {}, 0, 1, 100, 1));
  EXPECT_FALSE(chat_.CheckNameCellIsRequired(A));
  EXPECT_FALSE(chat_.CheckNameCellIsRequired(B));
}

TEST_F(InterpreterTest, ANextIdInAnotherChapterGoesThroughTheChapterLoader) {
  Add(MakeRecord(A, NodeType::NormalDialog, {20000100}, {{Command::Set, Parameter::Event, "2"}}));
  std::vector<int> resets;
  auto reset = [&resets](int id) { resets.push_back(id); };
  chat_.SetResetChatDataPoc(reset);
  StartAt(A);
  ASSERT_TRUE(RunUntil([this] { return !ChainRunning(); }));
  EXPECT_EQ(resets, std::vector<int>{20000100});
  EXPECT_EQ(DataManager::Id(), A);  // the loader sets the id
  EXPECT_TRUE(DataManager::GetEventContains(2));
}

TEST_F(InterpreterTest, AnUnknownTypeOrAMissingRecordEndsTheChain) {
  ::ChatData odd = MakeRecord(A, NodeType::Blank, {B});
  odd.type = 16;
  Add(odd);
  StartAt(A);
  Frames(5);
  EXPECT_FALSE(ChainRunning());
  EXPECT_EQ(DataManager::Id(), A);
  engine::LogCapture log;
  StartAt(D);
  Frames(2);
  EXPECT_FALSE(ChainRunning());
  EXPECT_TRUE(log.Contains("10000103 is not in the loaded chapter"));
}

}  // namespace
}  // namespace storytest
