// A chain that never waits is stopped with an error naming its records, instead of adding a
// cell a frame for ever; a chain that waits is never stopped, however long it runs.
#include "game/story/StoryTestSupport.h"

namespace storytest {
namespace {

constexpr int A = 10000100;
constexpr int B = 10000101;
constexpr int C = 10000102;

struct ChainEnds : vantor::ui::ChatObserver {
  std::vector<std::pair<int, ChainEnd>> ends;
  void OnChainEnded(int id, ChainEnd reason) override { ends.emplace_back(id, reason); }
};

class RunawayChainTest : public StoryTest {
 public:
  RunawayChainTest() { chat_.SetObserver(&observer_); }
  ~RunawayChainTest() override { chat_.SetObserver(nullptr); }
  ChainEnds observer_;
};

TEST_F(RunawayChainTest, ALoopWithoutDelaysIsStoppedNamingItsRecords) {
  Add(MakeRecord(A, NodeType::NormalDialog, {B}, {}, 0.0f));
  Add(MakeRecord(B, NodeType::Blank_Playsound, {C}, {}, 2.0f));  // plays at once: its delay is not waited
  Add(MakeRecord(C, NodeType::SystemMessage, {A}, {}, 0.0f));
  StartAt(A);
  ASSERT_TRUE(RunUntil([this] { return !ChainRunning(); }, 20000));
  ASSERT_EQ(observer_.ends.size(), 1u);
  EXPECT_EQ(observer_.ends[0].second, vantor::ui::ChatObserver::ChainEnd::Runaway);
  // A thousand records without waiting, two thirds of them with a cell (and their name cells).
  EXPECT_LT(Cells().size(), 1400u);
  EXPECT_GT(Cells().size(), 600u);
}

TEST_F(RunawayChainTest, ALoopThatWaitsRunsOn) {
  Add(MakeRecord(A, NodeType::NormalDialog, {B}, {}, 0.0f));
  Add(MakeRecord(B, NodeType::Blank, {A}, {}, 0.01f));
  StartAt(A);
  Frames(5000);  // about 2,500 rounds
  EXPECT_TRUE(ChainRunning());
  EXPECT_TRUE(observer_.ends.empty());
}

}  // namespace
}  // namespace storytest
