/*
 * Builds the strings a chat record shows, looking them up in the language tables at each call and
 * storing none. Dialog text and choices both pass through Prepare, while a speaker's name is
 * returned as the table holds it.
 */
#include "game/story/ChatText.h"

#include "engine/core/Format.h"
#include "game/localisation/StringTable.h"
#include "game/progress/DataManager.h"
#include "game/story/ScriptValue.h"
#include "game/story/TagManager.h"
#include "game/tables/ChatData.h"
#include "game/util/PelUtil.h"

namespace vantor::ui {

std::string ChatText::Prepare(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // The test is on the source character, so breaks made from semicolons survive: "a", newline,
    // "b;c" becomes "ab", a break, "c".
    if (c == '\n') continue;
    out.push_back(c == ';' ? '\n' : c);
  }
  return out;
}

std::string ChatText::ForRecord(const ChatData& record) {
  int c = 0;
  // Insert counts in the first slot only; a value that is no integer falls back to character 0.
  if (record.command1 == static_cast<int>(TagManager::Table::Tag::Command::Insert))
    c = ScriptValue::Int(record.value1).value_or(0);
  const std::string text = Manager::StringTable().ChatLang(record.num).content;
  return Prepare(engine::Format(text, vantor::util::DataManager::GetCharacterStat(c)));
}

std::vector<std::string> ChatText::Choices(const ChatData& record) {
  const std::string text = Prepare(Manager::StringTable().ChatLang(record.num).content);
  // Splitting comes after Prepare, so "Yes/No;thanks" gives two choices, the second on two lines.
  return pelkit::util::PelUtil::StringSplit(text, '/', 0).value_or(std::vector<std::string>{});
}

std::string ChatText::Speaker(const ChatData& record) {
  if (record.nameCode == 0) return {};
  return Manager::StringTable().Lang(record.nameCode).content;
}

}  // namespace vantor::ui
