#pragma once
// Which languages exist and which can be chosen, and how the settings screen's language
// drop-down maps to languages.
#include <array>
#include <string>
#include <vector>

#include "game/localisation/Languages.h"

namespace Manager {

struct UsableLanguage {
  std::string name;  // display name, in the language itself
  bool selectable;
};

class LanguageManager {
 public:
  LanguageManager();

  // The languages that may be selected, in order (CNS is not among them).
  static const std::array<vantor::data::Languages, 13> ENABLE_LANGUAGES;

  // Every language in Languages order: the position of an entry is its language value.
  static const std::vector<UsableLanguage>& UsableLanguages();
  // The display names of the selectable languages, in list order: position k of the drop-down.
  const std::vector<std::string>& DropListLanguageNames() const { return dropListLanguageNames_; }

  // The language at position myDropListIndex of the drop-down; ENG for a position the list
  // does not have.
  vantor::data::Languages ConvertDropListIndexToLanguage(int myDropListIndex) const;
  bool CheckEnableLanguages(vantor::data::Languages lang) const;

 private:
  std::vector<std::string> dropListLanguageNames_;
};

}  // namespace Manager
