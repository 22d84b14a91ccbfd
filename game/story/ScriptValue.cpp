/*
 * Parses slot values in two styles: Int and Pair return an empty optional on bad input, while the
 * Condition forms and RequireInt throw a ScriptError.
 */
#include "game/story/ScriptValue.h"

#include "game/story/ScriptError.h"
#include "game/util/PelUtil.h"

namespace vantor::ui {

using pelkit::util::PelUtil;

std::optional<int> ScriptValue::Int(const std::string& value) { return PelUtil::ParseInt(value); }

std::optional<std::pair<int, int>> ScriptValue::Pair(const std::string& value) {
  auto parts = PelUtil::StringSplit(value, ',', 2);
  if (!parts || parts->size() != 2) return std::nullopt;
  auto a = PelUtil::ParseInt((*parts)[0]);
  auto b = PelUtil::ParseInt((*parts)[1]);
  if (!a || !b) return std::nullopt;
  return std::pair{*a, *b};
}

int ScriptValue::ConditionInt(const std::string& value) { return RequireInt(value, kNotInt); }

// The part count is checked before the numbers, which decides the message: "5" throws kIncomplete,
// "5,x" throws kNotInt.
std::pair<int, int> ScriptValue::ConditionPair(const std::string& value) {
  auto parts = PelUtil::StringSplit(value, ',', 2);
  if (!parts || parts->size() != 2) throw ScriptError(kIncomplete);
  return {RequireInt((*parts)[0], kNotInt), RequireInt((*parts)[1], kNotInt)};
}

int ScriptValue::RequireInt(const std::string& value, const char* message) {
  auto parsed = PelUtil::ParseInt(value);
  if (!parsed) throw ScriptError(message);
  return *parsed;
}

}  // namespace vantor::ui
