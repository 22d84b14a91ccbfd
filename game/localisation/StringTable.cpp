/*
 * Looks up a text record by number and copies out the column of the current language. The source
 * is asked each time a record is found, so a language change applies to the next text fetched,
 * while records already returned keep theirs.
 */
#include "game/localisation/StringTable.h"

#include "engine/core/Format.h"
#include "game/localisation/LanguageColumn.h"
#include "game/tables/Table.h"

namespace Manager {
namespace {
// Held inside a function so that it is constructed on first use, even during static initialisation
// elsewhere.
StringTable::LanguageSource& Source() {
  static StringTable::LanguageSource source;
  return source;
}
}  // namespace

void StringTable::SetLanguageSource(LanguageSource source) { Source() = std::move(source); }

vantor::data::Languages StringTable::CurrentLanguage() {
  return Source() ? Source()() : vantor::data::Languages::NONE;
}

::Language StringTable::Lang(int myIndex) const {
  ::Language text;
  text.num = myIndex;
  if (const ::Language* found = Table::Language.Find(myIndex)) text.content = TextInLanguage(*found, CurrentLanguage());
  return text;
}

::ChatLanguage StringTable::ChatLang(int myIndex) const {
  ::ChatLanguage text;
  text.num = myIndex;
  if (const ::ChatLanguage* found = Table::ChatLanguage.Find(myIndex)) {
    text.content = TextInLanguage(*found, CurrentLanguage());
  } else {
    text.content = engine::Format("id:{0} / Not Contain in Table.ChatLanguage!!", myIndex);
  }
  return text;
}

}  // namespace Manager
