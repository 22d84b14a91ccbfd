#pragma once
// The names of the script vocabulary, as writers see them in transcripts and reports
// ("Contains", "Event"); "?" for a value outside it.
#include <string>

#include "game/story/TagManager.h"

namespace vantor::ui {

const char* CommandName(TagManager::Table::Tag::Command command);
const char* ParameterName(TagManager::Table::Tag::Parameter parameter);
// "Contains Event 1002", "Bigger Character 2,25"
std::string DescribeSlot(int command, int parameter, const std::string& value);

}  // namespace vantor::ui
