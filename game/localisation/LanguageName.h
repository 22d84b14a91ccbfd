#pragma once
// The languages by their short names as the command line and the table columns write them
// ("KOR", "ENG", ... in any case).
#include <string>

namespace vantor {

// False for a name that is no language.
bool ParseLanguageName(const std::string& name, int& language);
const char* LanguageShortName(int language);

}  // namespace vantor
