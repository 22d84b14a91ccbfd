#pragma once
// Texts in the current language: user-interface strings by number (Table::Language) and chat
// texts by chat id (Table::ChatLanguage). There is no fallback between languages: an empty cell
// in the chosen column is an empty text.
//
// The current language comes from a source the game sets once (the progress state's language
// setting); without one it is NONE, which reads the English column.
#include <functional>

#include "game/localisation/Languages.h"
#include "game/tables/ChatLanguage.h"
#include "game/tables/Language.h"

namespace Manager {

class StringTable {
 public:
  using LanguageSource = std::function<vantor::data::Languages()>;

  static void SetLanguageSource(LanguageSource source);
  static vantor::data::Languages CurrentLanguage();

  // A new record whose content is the text of string myIndex; the empty text when absent.
  // Only num and content are filled.
  ::Language Lang(int myIndex) const;
  // A new record whose content is the text of chat node myIndex; when absent, the visible
  // marker "id:{0} / Not Contain in Table.ChatLanguage!!".
  ::ChatLanguage ChatLang(int myIndex) const;
};

}  // namespace Manager
