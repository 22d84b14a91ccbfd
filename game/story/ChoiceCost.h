#pragma once
// The ticket rules of a choice record: the cost level of each button read from value1, what a
// pressed button costs, and what pressing it does with the balance. The choice cell shows and
// applies these; the headless autoplay applies them the same way.
#include <string>
#include <vector>

struct ChatData;

namespace vantor::ui {

class ChoiceCost {
 public:
  // The cost levels of value1 ("0,2"), in button order; parts that do not parse are skipped.
  static std::vector<int> CostList(const ChatData& record);
  // The tickets the badge of button k shows (0: no badge).
  static int BadgeCost(const ChatData& record, int k);
  // The tickets pressing the button that reports _btn_index costs.
  static int GetCostByButtonCallBackIndex(const ChatData& record, int _btn_index);
  // The indexes the buttons of a choice record report, in button order.
  static std::vector<int> ButtonIndexes(const ChatData& record);

  enum class Outcome { Shortage, Free, Spent };
  // Presses a button: Shortage when the balance is below the cost (nothing changes), Free in
  // chapter 1 before the first completed play-through (nothing is spent), otherwise the cost is
  // spent (Spent).
  static Outcome Press(const ChatData& record, int selectIndex);
};

}  // namespace vantor::ui
