#pragma once
// The ticket rules of a choice record: the cost level of each button read from value1, what a
// pressed button costs, and what pressing it does with the balance. The choice cell shows and
// applies these; the headless autoplay applies them the same way.
#include <functional>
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
  static int BadgeCost(const std::vector<int>& costs, int k);
  // The tickets pressing the button that reports _btn_index costs.
  static int GetCostByButtonCallBackIndex(const ChatData& record, int _btn_index);
  // The same for a choice of type _type (a NodeType value) whose cost levels are costs.
  static int GetCostByButtonCallBackIndex(int _type, const std::vector<int>& costs, int _btn_index);
  // The indexes the buttons of a choice record report, in button order.
  static std::vector<int> ButtonIndexes(const ChatData& record);

  enum class Outcome { Shortage, Free, Spent };
  // Presses a button: Shortage when the balance is below the cost (nothing changes), Free in
  // chapter 1 before the first completed play-through (nothing is spent), otherwise the cost is
  // spent (Spent).
  static Outcome Press(const ChatData& record, int selectIndex);

  // What a pressed choice button does to its cell and the chat.
  struct PressHooks {
    std::function<void(bool)> setPressable;      // every button of the cell
    std::function<void(int)> continueToNextId;   // the chat goes on with the choice's index
  };
  // The whole press of a choice button: the click sound, the buttons made not pressable, then by
  // Press: a shortage opens the two-button message (language strings 60, 61, 62) whose first
  // button opens the store, whose both buttons make the choice pressable again and close it; a
  // free choice continues at once; a paid one updates the balance and continues when the
  // interstitial closes (once, however often the close arrives).
  static void OnClick(const ChatData& record, int selectIndex, PressHooks hooks);
  // The language strings of the shortage message.
  static constexpr int kShortageText = 60;
  static constexpr int kShortageToStore = 61;
  static constexpr int kShortageClose = 62;
};

}  // namespace vantor::ui
