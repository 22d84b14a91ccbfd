#include "game/story/SoundCaptions.h"

#include "game/localisation/LanguageColumn.h"
#include "game/localisation/StringTable.h"
#include "game/story/TagManager.h"
#include "game/tables/ChatData.h"
#include "game/tables/Table.h"

namespace vantor::ui {

std::string SoundCaptions::Of(const std::string& effect) {
  if (effect.empty()) return {};
  const std::string label = kLabelPrefix + effect;
  // The language table holds a few hundred rows and an effect plays now and then: a scan is
  // cheaper than an index to keep in step with table loads.
  for (const ::Language& row : Table::Language) {
    if (row.content == label) return Manager::TextInLanguage(row, Manager::StringTable::CurrentLanguage());
  }
  return {};
}

std::string SoundCaptions::ForRecord(const ChatData& r) {
  using Tag = TagManager::Table::Tag;
  const std::pair<int32_t, int32_t> slots[] = {
      {r.command1, r.param1}, {r.command2, r.param2}, {r.command3, r.param3}, {r.command4, r.param4}};
  const std::string* values[] = {&r.value1, &r.value2, &r.value3, &r.value4};
  std::string shown;
  for (size_t k = 0; k < 4; ++k) {
    if (static_cast<Tag::Command>(slots[k].first) != Tag::Command::Play ||
        static_cast<Tag::Parameter>(slots[k].second) != Tag::Parameter::EFM)
      continue;
    const std::string caption = Of(*values[k]);
    if (caption.empty()) continue;
    if (!shown.empty()) shown += ' ';
    shown += caption;
  }
  return shown;
}

}  // namespace vantor::ui
