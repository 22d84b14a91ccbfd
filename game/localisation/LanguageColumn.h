#pragma once
// The text column of a language in a Language or ChatLanguage record (by name, since the file's
// column order is not the enumeration's). ENG, NONE and any unlisted value read "eng".
#include <string>

#include "game/localisation/Languages.h"
#include "game/tables/LocalisedText.h"

namespace Manager {

const std::string& TextInLanguage(const LocalisedText& record, vantor::data::Languages language);
// The column's field name ("kor", "eng", ...).
const char* LanguageColumnName(vantor::data::Languages language);

}  // namespace Manager
