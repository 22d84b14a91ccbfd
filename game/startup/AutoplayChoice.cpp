// The autoplay choice policy: the buttons given with --choices in order, else a random
// affordable one (--random), else the first affordable one; with --earn, a shortage is earned.
#include <algorithm>
#include <ostream>
#include <random>

#include "engine/core/Format.h"
#include "game/progress/DataManager.h"
#include "game/startup/AutoplayDriver.h"
#include "game/story/ChatText.h"
#include "game/story/ChoiceCost.h"

namespace vantor::ui {

using vantor::util::DataManager;

// Two numberings meet here: k is a button's position in the printed list, indexes[k] the callback
// index that the cost, the press and the continuation take. On false, status_ holds the reason; on
// true it is left alone.
bool AutoplayDriver::TakeChoice() {
  const ChatData& r = *pendingChoice_;
  pendingChoice_ = nullptr;
  const std::vector<int> indexes = ChoiceCost::ButtonIndexes(r);
  std::vector<std::string> texts = ChatText::Choices(r);
  // Cut to the shorter length, so that indexes[k] exists for each printed text.
  texts.resize(std::min(texts.size(), indexes.size()));
  const int balance = DataManager::GetTicketAmount();

  out_ << engine::Format("[{0}] choice ({1} tickets):\n", r.num, balance);
  std::vector<size_t> affordable;
  for (size_t k = 0; k < texts.size(); ++k) {
    const int cost = ChoiceCost::GetCostByButtonCallBackIndex(r, indexes[k]);
    const int badge = ChoiceCost::BadgeCost(r, static_cast<int>(k));
    out_ << "    " << k << ") " << IndentedText(texts[k], 7);
    if (badge > 0) out_ << "  [-" << badge << "]";
    out_ << "\n";
    // Holds positions, not costs: with 3 tickets and costs of 5, 0 and 2 it becomes {1, 2}.
    if (cost <= balance) affordable.push_back(k);
  }

  size_t k = 0;
  if (choiceCursor_ < options_.choices.size()) {
    // A given button is used up even when it fails. Its price is not tested here; Press decides
    // below. When the list runs out, later choices follow the other policies.
    const int given = options_.choices[choiceCursor_++];
    if (given < 0 || static_cast<size_t>(given) >= texts.size()) {
      out_ << "choice " << given << " is not offered at record " << r.num << "\n";
      status_ = kAutoplayFailed;
      return false;
    }
    k = static_cast<size_t>(given);
  } else if (affordable.empty() && options_.earn) {
    k = 0;  // earned for below
  } else if (affordable.empty()) {
    out_ << "no choice at record " << r.num << " can be paid for with " << balance << " tickets\n";
    status_ = kAutoplayShortage;
    return false;
  } else if (options_.randomSeed) {
    // The distribution includes both ends, hence the size less one; the branch above has ruled out
    // an empty list.
    k = affordable[std::uniform_int_distribution<size_t>(0, affordable.size() - 1)(random_)];
  } else {
    k = affordable.front();
  }

  const int cost = ChoiceCost::GetCostByButtonCallBackIndex(r, indexes[k]);
  // Reached by a given button or by the earning branch; picks from the affordable list cost no
  // more than the balance.
  if (cost > balance) earn_.EarnUntil(cost);
  const ChoiceCost::Outcome outcome = ChoiceCost::Press(r, indexes[k]);
  if (outcome == ChoiceCost::Outcome::Shortage) {
    out_ << "    > " << k << ") needs " << cost << " tickets, " << balance << " left\n";
    status_ = kAutoplayShortage;
    return false;
  }
  out_ << "    > " << k << ") " << IndentedText(texts[k], 7);
  // A press that reports Spent at a cost of 0 is printed as free.
  if (outcome == ChoiceCost::Outcome::Spent && cost > 0)
    out_ << "  (spent " << cost << ", " << DataManager::GetTicketAmount() << " left)";
  else
    out_ << "  (free)";
  out_ << "\n";
  if (outcome == ChoiceCost::Outcome::Spent) earn_.AfterPaidChoice();
  if (options_.listener) options_.listener->OnChoice(r, static_cast<int>(k), static_cast<int>(texts.size()));
  chat_.StartContinueToNextId(indexes[k]);
  return true;
}

}  // namespace vantor::ui
