#pragma once
// Whether a chat id names a record of the loaded content: the start-up code asks it before it
// enters a saved position, and the backups are never rotated while the position names nothing.
//
// Only one chapter's chat table is loaded at a time (Table::ChatData), so the answer is one of
// three: the record is there; it cannot exist (zero or a negative id, or its chapter is the one
// loaded and lacks it); or the table holds another chapter (or none), so nothing can be said yet.
namespace vantor::util {

enum class ChatPosition { Exists, Missing, NotLoaded };

ChatPosition CheckChatPosition(int chatId);

}  // namespace vantor::util
