#include "game/progress/ChatPosition.h"

#include "game/config/Define.h"
#include "game/tables/Table.h"

namespace vantor::util {

ChatPosition CheckChatPosition(int chatId) {
  using vantor::global::Define;
  if (chatId <= 0) return ChatPosition::Missing;
  if (Table::ChatData.Contains(chatId)) return ChatPosition::Exists;
  if (Table::ChatData.Empty()) return ChatPosition::NotLoaded;
  // The table holds the chapter entered, and after it, at most, the chapter a play history
  // visits: its first record says which chapter was entered.
  const int loaded = Define::ChapterOf(Table::ChatData.begin()->num);
  return loaded == Define::ChapterOf(chatId) ? ChatPosition::Missing : ChatPosition::NotLoaded;
}

}  // namespace vantor::util
