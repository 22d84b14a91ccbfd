// Messenger grouping: which bubbles begin a speaker's group (the tail, the name and the avatar
// beside them) as the interpreter fills the chat; and the background that follows the story's
// Set Background commands while it plays.
#include <memory>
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

using GroupStarts = std::vector<std::pair<int, bool>>;

class ChatGroupingTest : public StoryTest {
 protected:
  // The talk cells of the saved list (not the name cells), each with whether it starts a group.
  GroupStarts Groups() {
    GroupStarts out;
    const auto& list = chat_.SaveChatDataList();
    for (size_t i = 0; i < list.size(); ++i)
      if (!list[i].isNameCell) out.emplace_back(list[i].id, chat_.StartsSpeakerGroup(static_cast<int>(i)));
    return out;
  }
};

TEST_F(ChatGroupingTest, BubblesGroupWhileOneSpeakerTalksOn) {
  constexpr int kWol = 100, kSeha = 101;
  struct Case {
    const char* name;
    std::vector<::ChatData> records;  // played in order from the first
    int choiceAt;                     // a choice record to answer with its first button (0: none)
    GroupStarts expected;
  };
  auto talk = [](int num, std::vector<uint32_t> next, int nameCode, int position = 1) {
    return MakeRecord(num, NodeType::NormalDialog, std::move(next), {}, 0, nameCode == 0 ? 0 : 1, nameCode, position);
  };
  const Case cases[] = {
      {"same speaker twice", {talk(A, {B}, kWol), talk(B, {}, kWol)}, 0, {{A, true}, {B, false}}},
      {"a change of speaker", {talk(A, {B}, kWol), talk(B, {C}, kSeha), talk(C, {}, kSeha)}, 0,
       {{A, true}, {B, true}, {C, false}}},
      {"a system line between",
       {talk(A, {B}, kWol), MakeRecord(B, NodeType::SystemMessage, {C}, {}, 0, 0, 0, 0), talk(C, {}, kWol)}, 0,
       {{A, true}, {B, true}, {C, true}}},
      {"the player's own turn between",
       {talk(A, {B}, kWol), talk(B, {C}, 0, 2), talk(C, {D}, 0, 2), talk(D, {}, kWol)}, 0,
       {{A, true}, {B, true}, {C, false}, {D, true}}},
      {"a choice between, answered by the same speaker",
       {talk(A, {B}, kWol), MakeRecord(B, NodeType::Select, {C, C}, {}, 0, 0, 0, 0), talk(C, {D}, kWol), talk(D, {}, kWol)}, B,
       {{A, true}, {C, false}, {D, false}}},
      {"a choice between, answered by the player",
       {talk(A, {B}, kWol), MakeRecord(B, NodeType::Select, {C, C}, {}, 0, 0, 0, 0), talk(C, {E}, 0, 2), talk(E, {}, kWol)}, B,
       {{A, true}, {C, true}, {E, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Table::ChatData.Clear();
    for (const ::ChatData& r : c.records) Add(r);
    chat_.StopChat();
    chat_.Initialize();
    auto stopped = [this] { return !ChainRunning(); };
    StartAt(c.records.front().num);
    ASSERT_TRUE(RunUntil(stopped, 200));
    if (c.choiceAt) {
      ASSERT_EQ(DataManager::Id(), c.choiceAt);
      chat_.StartContinueToNextId(0);
      ASSERT_TRUE(RunUntil(stopped, 200));
    }
    EXPECT_EQ(Groups(), c.expected);
  }
}

TEST_F(ChatGroupingTest, SetBackgroundChangesThePictureWhilePlayingWithACrossFade) {
  std::vector<std::pair<std::string, float>> shown;
  auto view = [&shown](const std::string& name, float seconds) { shown.emplace_back(name, seconds); };
  chat_.SetBackgroundView(view);
  Add(MakeRecord(A, NodeType::NormalDialog, {B}));
  Add(MakeRecord(B, NodeType::NormalDialog, {C}, {{Command::Set, Parameter::Background, "bg_02"}}));
  Add(MakeRecord(C, NodeType::NormalDialog, {}));
  // The chat's start restores the picture at once.
  chat_.SetBackGroundImg("bg_01");
  StartAt(A);
  auto stopped = [this] { return !ChainRunning(); };
  ASSERT_TRUE(RunUntil(stopped, 200));
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0], (std::pair<std::string, float>{"bg_01", 0.0f}));
  EXPECT_EQ(shown[1].first, "bg_02") << "the command shows its picture as it runs";
  EXPECT_GT(shown[1].second, 0.0f) << "with a cross-fade";
  EXPECT_EQ(Cells().back(), C) << "and the story goes on";
  chat_.SetBackgroundView(nullptr);
}

}  // namespace
}  // namespace storytest
