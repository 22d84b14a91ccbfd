#pragma once
// Reading the value text of a command slot. Conditions and commands report an unreadable value
// with their own fixed messages, which story authors and the story check rely on.
#include <optional>
#include <string>
#include <utility>

namespace vantor::ui {

class ScriptValue {
 public:
  static constexpr const char* kIncomplete = "The value is incomplete";
  static constexpr const char* kNotInt = "Cannot parse the value to int";
  static constexpr const char* kNotIntegerTypeUnlock = "Cannot parse the value to integer type.";
  static constexpr const char* kNotIntegerTypeShow = "Cannot parse the value to integer type";
  static constexpr const char* kNotIntegerValue = "Cannot parse the value to integer value";

  // A decimal integer with an optional sign (white space around it is accepted); none otherwise.
  static std::optional<int> Int(const std::string& value);
  // "a,b": exactly two comma-separated integers; none otherwise.
  static std::optional<std::pair<int, int>> Pair(const std::string& value);

  // The condition forms: one integer, or a pair. Throw ScriptError with kNotInt, or with
  // kIncomplete when the pair does not have exactly two parts.
  static int ConditionInt(const std::string& value);
  static std::pair<int, int> ConditionPair(const std::string& value);

  // One integer or a ScriptError with the given message.
  static int RequireInt(const std::string& value, const char* message);
};

}  // namespace vantor::ui
