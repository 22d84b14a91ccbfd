#include "game/story/ChoiceCost.h"

#include "game/config/Define.h"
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
  return list ? *list : std::vector<int>{};
}

int ChoiceCost::BadgeCost(const ChatData& record, int k) {
  const std::vector<int> costs = CostList(record);
  const int level = k >= 0 && static_cast<size_t>(k) < costs.size() ? costs[static_cast<size_t>(k)] : 0;
  return Define::GetCostByType(level);
}

int ChoiceCost::GetCostByButtonCallBackIndex(const ChatData& record, int _btn_index) {
  const auto type = static_cast<NodeType>(record.type);
  const int k = (type == NodeType::Select3 || type == NodeType::Select4) ? _btn_index - 2 : _btn_index;
  const std::vector<int> costs = CostList(record);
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
  if (DataManager::GetTicketAmount() < cost) return Outcome::Shortage;
  if (DataManager::Chapter() != 1 || DataManager::ClearCount() != 0) {
    DataManager::AdjustTicketAmount(-cost);
    return Outcome::Spent;
  }
  return Outcome::Free;
}

}  // namespace vantor::ui
