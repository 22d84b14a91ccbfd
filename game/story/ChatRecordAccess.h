#pragma once
// Record lookups shared by the chat interpreter's files: a record by id, its node type, a next id
// by index (with a clear error), the Event value forms and the End record a command names.
#include <cstddef>
#include <stdexcept>
#include <string>

#include "engine/core/Format.h"
#include "game/progress/DataManager.h"
#include "game/story/ScriptError.h"
#include "game/story/ScriptValue.h"
#include "game/story/TagManager.h"
#include "game/tables/DataBaseManager.h"

namespace vantor::ui::chat_records {

inline const ChatData* Record(int id) { return DataBaseManager::Ins().GetChatData(id); }

inline TagManager::Table::Tag::NodeType TypeOf(const ChatData& r) {
  return static_cast<TagManager::Table::Tag::NodeType>(r.type);
}

// The next id at index k of a record, or a clear error naming the record when there is none.
inline int NextAt(const ChatData& r, size_t k) {
  if (k >= r.nextIndices.size())
    throw std::out_of_range(engine::Format("Chat record {0}: next id index {1} is outside its {2} next ids", r.num,
                                           k, r.nextIndices.size()));
  return static_cast<int>(r.nextIndices[k]);
}

// The Event forms: a value that is not an integer stands for the current chat id.
inline int EventValue(const std::string& value) {
  auto v = ScriptValue::Int(value);
  return v ? *v : vantor::util::DataManager::Id();
}

inline const ::End& RequireEnd(int v) {
  const ::End* end = DataBaseManager::Ins().GetEnd(v);
  if (!end) throw ScriptError(engine::Format("The End record {0} does not exist", v));
  return *end;
}

}  // namespace vantor::ui::chat_records
