/*
 * Turns the numbers of a script slot into readable text by using them as indexes into fixed name
 * lists. The lists follow the order of the enums, so a new enum value needs its name at the same
 * position and the matching kLast constant moved up with it.
 */
#include "game/story/TagNames.h"

namespace vantor::ui {

using Tag = TagManager::Table::Tag;

const char* CommandName(Tag::Command c) {
  static const char* const names[] = {"None",  "Contains", "Unlock", "Show",          "Set",  "Play",     "Stop",
                                      "Add",   "Sub",      "Is",     "Bigger",        "BiggerOrEqual", "Less",
                                      "LessOrEqual", "Transite", "SnapToTop", "Insert", "Disable", "Param"};
  const int i = static_cast<int>(c);
  // Checked at both ends, because DescribeSlot casts raw table numbers: 19 or -1 gives "?".
  return i >= 0 && i <= Tag::kLastCommand ? names[i] : "?";
}

const char* ParameterName(Tag::Parameter p) {
  static const char* const names[] = {"None",   "Event",     "Achievement", "History",  "End",     "Dream",
                                      "Death",  "Route",     "BGM",         "EFM",      "Character", "CharToChar",
                                      "Prologue", "Dream2",  "PushAlram",   "AchievementHint", "HistoryHint",
                                      "CharacterInfo", "Background", "FadeIn", "FadeOut"};
  const int i = static_cast<int>(p);
  return i >= 0 && i <= Tag::kLastParameter ? names[i] : "?";
}

std::string DescribeSlot(int command, int parameter, const std::string& value) {
  std::string text = CommandName(static_cast<Tag::Command>(command));
  text += " ";
  text += ParameterName(static_cast<Tag::Parameter>(parameter));
  // An empty value adds no trailing space: 5, 9 and "" give "Play EFM".
  if (!value.empty()) text += " " + value;
  return text;
}

}  // namespace vantor::ui
