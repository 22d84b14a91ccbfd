/*
 * Builds the list of selectable display names once in the constructor, then turns a drop-down
 * position back into a language by finding that name in the full list. The position in the full
 * list becomes the language value, so its entries must stay in enumeration order and their names
 * must be unique. CheckEnableLanguages reads a separate array, not the selectable flags.
 */
#include "game/localisation/LanguageManager.h"

#include <algorithm>

#include "game/config/Define.h"

namespace Manager {

using vantor::data::Languages;

const std::array<Languages, 13> LanguageManager::ENABLE_LANGUAGES = vantor::global::Define::ENABLE_LANGUAGES;

const std::vector<UsableLanguage>& LanguageManager::UsableLanguages() {
  static const std::vector<UsableLanguage> languages = {
      {"한국어", true},
      {"English", true},
      {"日本語", true},
      {"中文(繁體)", true},
      {"Português(BR)", true},
      {"Deutsche", true},
      {"français", true},
      {"русский", true},
      {"español (Latinoamérica)", true},
      {"bahasa Indonesia", true},
      {"ไทย", true},
      {"Tiếng Việt", true},
      {"Türk", true},
      {"中文(简化版)", false},
  };
  return languages;
}

LanguageManager::LanguageManager() {
  dropListLanguageNames_.clear();
  for (const UsableLanguage& language : UsableLanguages()) {
    if (language.selectable) dropListLanguageNames_.push_back(language.name);
  }
}

Languages LanguageManager::ConvertDropListIndexToLanguage(int myDropListIndex) const {
  if (myDropListIndex < 0 || static_cast<size_t>(myDropListIndex) >= dropListLanguageNames_.size()) {
    return Languages::ENG;
  }
  const std::string& name = dropListLanguageNames_[static_cast<size_t>(myDropListIndex)];
  const auto& languages = UsableLanguages();
  for (size_t i = 0; i < languages.size(); ++i) {
    // Position 2 holds "日本語", found at i = 2, which is JPN. Searching by name keeps this right
    // even if an unselectable entry stood earlier in the list.
    if (languages[i].name == name) return static_cast<Languages>(i);
  }
  return Languages::ENG;
}

bool LanguageManager::CheckEnableLanguages(Languages lang) const {
  return std::find(ENABLE_LANGUAGES.begin(), ENABLE_LANGUAGES.end(), lang) != ENABLE_LANGUAGES.end();
}

}  // namespace Manager
