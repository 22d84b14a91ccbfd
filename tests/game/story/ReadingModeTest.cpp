// Reading mode: the chat waits for the reader before each message instead of its delay, while
// every command and condition runs as before; a blank pause and the delay before a choice go;
// turning the mode off lets the story go on by itself.
#include <string>
#include <vector>

#include "game/story/StoryTestSupport.h"

namespace storytest {
namespace {

constexpr int A = 10000100;
constexpr int B = 10000101;
constexpr int C = 10000102;
constexpr int D = 10000103;
constexpr int E = 10000104;
constexpr int F = 10000105;

class ReadingModeTest : public StoryTest {
 protected:
  ReadingModeTest() {
    chat_.SetReaderWaitView([this](bool waiting) { hints_.push_back(waiting); });
    chat_.SetReadingMode(true);
  }
  // A tap on the chat, each a second after the last (taps closer than half a second count once).
  void Tap() {
    tapTime_ += 1;
    chat_.OnPointerClick(tapTime_);
    Frames(3);
  }
  std::vector<bool> hints_;
  float tapTime_ = 100;
};

TEST_F(ReadingModeTest, EachMessageWaitsForTheReaderAndTheCommandsRunAsBefore) {
  // A sets event 7; the blank B (two seconds of pause) adds stat points; C branches on event 7.
  Add(MakeRecord(A, NodeType::NormalDialog, {B}, {{Command::Set, Parameter::Event, "7"}}, 0.5f));
  Add(MakeRecord(B, NodeType::Blank, {C}, {{Command::Set, Parameter::Event, "8"}}, 2.0f));
  Add(MakeRecord(C, NodeType::SystemMessage, {D, E}, {{Command::Contains, Parameter::Event, "7"}}, 0.0f));
  Add(MakeRecord(D, NodeType::Select, {F, F}, {}, 1.0f));
  Add(MakeRecord(E, NodeType::NormalDialog, {}));
  Add(MakeRecord(F, NodeType::NormalDialog, {}));
  StartAt(A);

  // Ten seconds pass: nothing shows and nothing ran, the chat waits with its hint.
  Frames(600);
  EXPECT_TRUE(Cells().empty());
  EXPECT_TRUE(chat_.WaitingForReader());
  EXPECT_EQ(hints_, (std::vector<bool>{true}));
  EXPECT_FALSE(DataManager::GetEventContains(7));

  // A tap shows A at once; its command runs, the blank passes without its pause (running its
  // own command) and C, a message with no delay at all, waits for the reader too.
  Tap();
  EXPECT_EQ(Cells(), (std::vector<int>{-A, A}));
  EXPECT_TRUE(DataManager::GetEventContains(7));
  EXPECT_TRUE(DataManager::GetEventContains(8));
  EXPECT_EQ(DataManager::Id(), C);
  EXPECT_TRUE(chat_.WaitingForReader());

  // C's condition holds (event 7), so the chat goes to the choice D, offered without a wait.
  Tap();
  EXPECT_EQ(Cells(), (std::vector<int>{-A, A, C, D}));
  EXPECT_EQ(DataManager::Id(), D);
  EXPECT_FALSE(chat_.WaitingForReader());
  EXPECT_FALSE(ChainRunning()) << "a choice waits for its button, not for a tap";
  EXPECT_EQ(hints_, (std::vector<bool>{true, false, true, false}));

  // The choice is the reader's input: the message after it shows at once.
  chat_.StartContinueToNextId(0);
  Frames(3);
  EXPECT_EQ(Cells(), (std::vector<int>{-A, A, C, F}));
}

TEST_F(ReadingModeTest, TurningItOffLetsTheStoryGoOnWithItsDelays) {
  Add(MakeRecord(A, NodeType::NormalDialog, {B}, {}, 0.5f));
  Add(MakeRecord(B, NodeType::NormalDialog, {}, {}, 1.0f));
  StartAt(A);
  Frames(120);
  ASSERT_TRUE(chat_.WaitingForReader());
  chat_.SetReadingMode(false);
  Frames(3);
  EXPECT_EQ(Cells(), (std::vector<int>{-A, A}));
  EXPECT_FALSE(chat_.WaitingForReader());
  // B keeps its second of delay again.
  Frames(50);
  EXPECT_EQ(Cells().size(), 2u);
  Frames(20);
  EXPECT_EQ(Cells(), (std::vector<int>{-A, A, B}));
}

TEST_F(ReadingModeTest, StoppingTheChatUnderAWaitTakesTheHintAway) {
  Add(MakeRecord(A, NodeType::NormalDialog, {}, {}, 0.5f));
  StartAt(A);
  Frames(5);
  ASSERT_TRUE(chat_.WaitingForReader());
  chat_.StopChat();
  EXPECT_FALSE(chat_.WaitingForReader());
  EXPECT_EQ(hints_, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace storytest
