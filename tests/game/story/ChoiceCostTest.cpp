// The ticket rules of choices: badges, costs by button, the free first chapter and the shortage.
#include "game/story/ChoiceCost.h"
#include "game/config/Define.h"
#include "game/story/StoryTestSupport.h"

namespace storytest {
namespace {

using vantor::global::Define;
using vantor::ui::ChoiceCost;

// Checks what a choice button shows as its price, what pressing it costs, and how a press ends for
// a given balance. Both tests walk a table of cases over records built by one helper, whose value1
// lists a cost type per button. The first only queries costs, while the second sets the player's
// id, clear count and tickets before each press.
class ChoiceCostTest : public StoryTest {};

::ChatData Choice(NodeType type, const char* costs) {
  ::ChatData r = MakeRecord(20000100, type, {});
  r.value1 = costs;
  return r;
}

TEST_F(ChoiceCostTest, BadgesAndCostsByButton) {
  struct Case {
    NodeType type;
    const char* costs;
    std::vector<int> badges;  // by button
    std::vector<int> spent;   // by button, pressed
  };
  // Types 0, 1, 2 and 3 cost 0, 5, 50 and 100. A button without a listed type shows no badge but
  // costs 5.
  const Case cases[] = {
      {NodeType::Select, "0,2", {0, 50}, {0, 50}},
      {NodeType::Select3, "0,1,2", {0, 5, 50}, {0, 5, 50}},
      {NodeType::Select, "", {0, 0}, {5, 5}},
      {NodeType::Select4, "3,4", {100, Define::GetCostByType(4), 0, 0}, {100, Define::GetCostByType(4), 5, 5}},
      {NodeType::Select1, "2", {50}, {0}},
      {NodeType::Select1, "", {0}, {5}},
  };
  for (const Case& c : cases) {
    const ::ChatData r = Choice(c.type, c.costs);
    // Badges are looked up by position, costs by the button's callback index, so the two must not
    // be mixed.
    const std::vector<int> indexes = ChoiceCost::ButtonIndexes(r);
    ASSERT_EQ(indexes.size(), c.badges.size());
    for (size_t k = 0; k < indexes.size(); ++k) {
      EXPECT_EQ(ChoiceCost::BadgeCost(r, static_cast<int>(k)), c.badges[k]) << c.costs << " button " << k;
      EXPECT_EQ(ChoiceCost::GetCostByButtonCallBackIndex(r, indexes[k]), c.spent[k]) << c.costs << " button " << k;
    }
  }
}

TEST_F(ChoiceCostTest, TheFirstChapterIsFreeButStillChecksTheBalance) {
  const ::ChatData r = Choice(NodeType::Select, "0,2");
  struct Case {
    int chatId;
    int clears;
    int balance;
    ChoiceCost::Outcome outcome;
    int balanceAfter;
  };
  // Button 1 has type 2 and costs 50. A balance of 10 falls short even where the choice would be
  // free, while 60 passes and stays 60; after one clear it drops to 10. The record is the same
  // throughout, so the chapter comes from the player's id.
  const Case cases[] = {
      {10000100, 0, 10, ChoiceCost::Outcome::Shortage, 10},
      {10000100, 0, 60, ChoiceCost::Outcome::Free, 60},
      {10000100, 1, 60, ChoiceCost::Outcome::Spent, 10},
      {20000100, 0, 60, ChoiceCost::Outcome::Spent, 10},
      {20000100, 0, 49, ChoiceCost::Outcome::Shortage, 49},
  };
  for (const Case& c : cases) {
    DataManager::SetId(c.chatId);
    DataManager::SetClearCount(c.clears);
    // The call takes a difference: going from 10 to 60 adds 50, whatever the previous case left.
    DataManager::AdjustTicketAmount(c.balance - DataManager::GetTicketAmount());
    EXPECT_EQ(ChoiceCost::Press(r, 1), c.outcome) << c.chatId << " " << c.clears << " " << c.balance;
    EXPECT_EQ(DataManager::GetTicketAmount(), c.balanceAfter) << c.chatId << " " << c.clears << " " << c.balance;
  }
}

}  // namespace
}  // namespace storytest
