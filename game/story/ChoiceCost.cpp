/*
 * Prices the buttons of a choice in tickets and carries out a press. The cost levels are parsed
 * from the record's value1, the index a button reports is turned into a position in that list, and
 * Define turns the level into tickets. Press weighs that price against the balance and may spend
 * it; OnClick wraps Press with the sound, the locking of the buttons and the way on. Nothing is
 * stored here: the balance belongs to DataManager, and the cell and chat are reached only through
 * the hooks.
 */
#include "game/story/ChoiceCost.h"

#include <memory>

#include "engine/core/Log.h"
#include "game/config/Define.h"
#include "game/localisation/StringTable.h"
#include "game/media/SoundManager.h"
#include "game/plugins/PluginManager.h"
#include "game/story/ChatHost.h"
#include "game/ui/popups/PopupMessageUtility.h"
#include "game/progress/DataManager.h"
#include "game/story/TagManager.h"
#include "game/tables/ChatData.h"
#include "game/util/PelUtil.h"

namespace vantor::ui {

using vantor::global::Define;
using vantor::util::DataManager;
using NodeType = TagManager::Table::Tag::NodeType;

std::vector<int> ChoiceCost::CostList(const ChatData& record) {
  auto list = pelkit::util::PelUtil::StringSplit2Int(record.value1, ',');
  // A value that yields no list becomes an empty one, so callers only have to check bounds.
  return list ? *list : std::vector<int>{};
}

int ChoiceCost::BadgeCost(const ChatData& record, int k) { return BadgeCost(CostList(record), k); }

int ChoiceCost::BadgeCost(const std::vector<int>& costs, int k) {
  // A button without an entry counts as level 0: with "0,2", k = 1 gives level 2 and k = 2 gives
  // level 0.
  const int level = k >= 0 && static_cast<size_t>(k) < costs.size() ? costs[static_cast<size_t>(k)] : 0;
  return Define::GetCostByType(level);
}

int ChoiceCost::GetCostByButtonCallBackIndex(const ChatData& record, int _btn_index) {
  return GetCostByButtonCallBackIndex(record.type, CostList(record), _btn_index);
}

int ChoiceCost::GetCostByButtonCallBackIndex(int _type, const std::vector<int>& costs, int _btn_index) {
  const auto type = static_cast<NodeType>(_type);
  // Select3 and Select4 buttons report indexes from 2 up (see ButtonIndexes), while the levels are
  // listed from 0: for "0,2,1", index 3 gives k = 1 and so level 2.
  const int k = (type == NodeType::Select3 || type == NodeType::Select4) ? _btn_index - 2 : _btn_index;
  // This test comes before the one on the type, so a missing level gives the basic cost for every
  // type.
  if (k < 0 || static_cast<size_t>(k) >= costs.size()) return Define::TICKET_COST_BASIC;
  if (type == NodeType::Select || type == NodeType::Select3 || type == NodeType::Select4)
    return Define::GetCostByType(costs[static_cast<size_t>(k)]);
  return 0;
}

std::vector<int> ChoiceCost::ButtonIndexes(const ChatData& record) {
  switch (static_cast<NodeType>(record.type)) {
    case NodeType::Select: return {0, 1};
    case NodeType::Select3: return {2, 3, 4};
    case NodeType::Select4: return {2, 3, 4, 5};
    case NodeType::Select1: return {0};
    default: return {};
  }
}

ChoiceCost::Outcome ChoiceCost::Press(const ChatData& record, int selectIndex) {
  const int cost = GetCostByButtonCallBackIndex(record, selectIndex);
  // The balance is tested before the chapter, so even a choice that would be free needs the
  // tickets in hand.
  if (DataManager::GetTicketAmount() < cost) return Outcome::Shortage;
  if (DataManager::Chapter() != 1 || DataManager::ClearCount() != 0) {
    // A cost of 0 also comes through here and is reported as Spent, so OnClick takes the
    // advertisement path for it too.
    DataManager::AdjustTicketAmount(-cost);
    return Outcome::Spent;
  }
  return Outcome::Free;
}

namespace {

void OpenStore() {
  if (auto* host = vantor::ui::ChatHost::Get()) {
    host->OpenStore();
    return;
  }
  engine::Log::Warning("ChoiceCost: there is no store to open");
}

// The shortage message; without a message utility the choice is simply pressable again.
void ShowShortage(const ChoiceCost::PressHooks& hooks) {
  using vantor::UIExtension::PopupMessageUtility;
  PopupMessageUtility* popups = PopupMessageUtility::Get();
  vantor::UIExtension::PopupMessage* message =
      popups ? popups->CreateMessage(PopupMessageUtility::MessageType::TwoButton) : nullptr;
  if (!message) {
    engine::Log::Warning("ChoiceCost: no popup messages to tell of the ticket shortage");
    // OnClick has already locked the buttons; without a message to unlock them the choice would
    // stay stuck.
    if (hooks.setPressable) hooks.setPressable(true);
    return;
  }
  const Manager::StringTable strings;
  // The buttons of the message are pressed after this function has returned, so the callbacks hold
  // their own copy of the hooks and a checked handle, which gives null once the message is gone.
  const engine::ComponentHandle<vantor::UIExtension::PopupMessage> handle(message);
  auto toStore = [hooks, handle] {
    OpenStore();
    if (hooks.setPressable) hooks.setPressable(true);
    if (auto* m = handle.Get()) m->Dispose();
  };
  auto close = [hooks, handle] {
    if (hooks.setPressable) hooks.setPressable(true);
    if (auto* m = handle.Get()) m->Dispose();
  };
  message->SetupElement(strings.Lang(ChoiceCost::kShortageText).content,
                        strings.Lang(ChoiceCost::kShortageToStore).content, std::move(toStore),
                        strings.Lang(ChoiceCost::kShortageClose).content, std::move(close), {});
}

}  // namespace

void ChoiceCost::OnClick(const ChatData& record, int selectIndex, PressHooks hooks) {
  vantor::media::SoundManager::EFM_Play(std::string(Define::SELECT_CLICK_EFM));
  // Locked before anything is spent, so that a second tap cannot pay again while the advertisement
  // is up. Only the shortage path unlocks the buttons.
  if (hooks.setPressable) hooks.setPressable(false);
  switch (Press(record, selectIndex)) {
    case Outcome::Shortage:
      ShowShortage(hooks);
      return;
    case Outcome::Free:
      if (hooks.continueToNextId) hooks.continueToNextId(selectIndex);
      return;
    case Outcome::Spent: {
      // The store button shows the new balance, with a bounce when tickets were spent.
      if (auto* host = vantor::ui::ChatHost::Get())
        host->OnTicketsSpent(GetCostByButtonCallBackIndex(record, selectIndex) > 0);
      // selectId: the index waiting for the advertisement; cleared by the first close.
      auto selectId = std::make_shared<int>(selectIndex);
      // Copies of the callback share one index through the pointer, so a close that arrives
      // through any copy counts for all of them.
      auto onClosed = [selectId, next = hooks.continueToNextId] {
        if (*selectId == -1) return;
        const int index = *selectId;
        *selectId = -1;
        // Called after the index is set to -1, so a further close raised from inside it does
        // nothing.
        if (next) next(index);
      };
      vantor::plugin::PluginManager::Get().ShowInterstitialAd(std::move(onClosed));
      return;
    }
  }
}

}  // namespace vantor::ui
