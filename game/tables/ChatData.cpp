#include "game/tables/ChatData.h"

#include <utility>

#include "game/tables/DataBaseManager.h"
#include "game/tables/Table.h"

// Chat records go through the manager, which also indexes their backgrounds.
bool ChatData::Regist() {
  if (Table::ChatData.Contains(num)) return false;
  DataBaseManager::Ins().AddChatData(std::move(*this));
  return true;
}
