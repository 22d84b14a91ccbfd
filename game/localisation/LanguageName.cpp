/*
 * Converts between language values and their short names through one array indexed by the value,
 * whose order must therefore match the enumeration.
 */
#include "game/localisation/LanguageName.h"

#include <cctype>

#include "game/localisation/Languages.h"

namespace vantor {

namespace {
const char* const kLanguageNames[] = {"KOR", "ENG", "JPN", "CNT", "PRT", "GER", "FRE",
                                      "RUS", "ESP", "IDN", "THA", "VNM", "TUR", "CNS"};
}

bool ParseLanguageName(const std::string& name, int& language) {
  std::string upper = name;
  // toupper is undefined for negative values other than EOF, which a plain char can hold, hence
  // the cast to unsigned char.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (int i = 0; i < vantor::data::kLanguageCount; ++i) {
    if (upper == kLanguageNames[i]) {
      language = i;
      return true;
    }
  }
  // language keeps its old value here.
  return false;
}

const char* LanguageShortName(int language) {
  return language >= 0 && language < vantor::data::kLanguageCount ? kLanguageNames[language] : "NONE";
}

}  // namespace vantor
