// Conditions and the reading of command values: results against the progress state and the
// exact error messages.
#include <optional>
#include <string>

#include "game/story/ScriptError.h"
#include "game/story/ScriptValue.h"
#include "game/story/StoryTestSupport.h"

namespace storytest {
namespace {

class ConditionTest : public StoryTest {};

TEST_F(ConditionTest, ConditionsReadTheProgressState) {
  DataManager::SetEventContains(5);
  DataManager::SetAchievementState(3, true);
  DataManager::SetHistoryState(4, true);
  DataManager::SetHistoryState(6, true);
  // History 6 is both reached and disabled, and the disable mark must win.
  DataManager::SetHistoryDisableState(6, true);
  DataManager::SetRouteState(4001, true);
  DataManager::SetCharacterUnLock(1);
  DataManager::SetCharacterUnLock(2);
  // Character 2 is unlocked and then locked, so only character 1 counts as contained.
  DataManager::SetCharacterLock(2);
  DataManager::SetCharacterStat(0, 40);
  DataManager::SetCharacterStat(1, 60);

  struct Case {
    Command command;
    Parameter parameter;
    const char* value;
    bool expected;
  };
  // The Character rows compare a stat with a number, and 1,60 separates Bigger from BiggerOrEqual
  // at the boundary. The CharToChar rows take two characters and compare their stats, so 1,0 asks
  // whether 60 is above 40. Pairs of command and parameter without a test of their own hold, as
  // BGM and the last three rows show.
  const Case cases[] = {
      {Command::Contains, Parameter::Event, "5", true},
      {Command::Contains, Parameter::Event, "6", false},
      {Command::Contains, Parameter::Achievement, "3", true},
      {Command::Contains, Parameter::History, "4", true},
      {Command::Contains, Parameter::History, "6", false},  // disabled
      {Command::Contains, Parameter::Route, "4001", true},
      {Command::Contains, Parameter::Character, "1", true},
      {Command::Contains, Parameter::Character, "2", false},  // locked again
      {Command::Contains, Parameter::BGM, "7", true},
      {Command::Is, Parameter::Character, "0,40", true},
      {Command::Is, Parameter::Character, "0,41", false},
      {Command::Bigger, Parameter::Character, "1,59", true},
      {Command::Bigger, Parameter::Character, "1,60", false},
      {Command::BiggerOrEqual, Parameter::Character, "1,60", true},
      {Command::Less, Parameter::Character, "0,41", true},
      {Command::LessOrEqual, Parameter::Character, "0,39", false},
      {Command::Is, Parameter::CharToChar, "0,1", false},
      {Command::Bigger, Parameter::CharToChar, "1,0", true},
      {Command::BiggerOrEqual, Parameter::CharToChar, "0,1", false},
      {Command::Less, Parameter::CharToChar, "0,1", true},
      {Command::LessOrEqual, Parameter::CharToChar, "0,0", true},
      {Command::Is, Parameter::Event, "1,2", true},
      {Command::Set, Parameter::Event, "not read", true},
      {Command::None, Parameter::None, "", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(chat_.CheckCondition(c.command, c.parameter, c.value), c.expected)
        << "command " << static_cast<int>(c.command) << " parameter " << static_cast<int>(c.parameter) << " value "
        << c.value;
  }
}

TEST_F(ConditionTest, UnreadableValuesRaiseTheirMessages) {
  struct Case {
    Command command;
    Parameter parameter;
    const char* value;
    const char* message;
  };
  // The value is read before the parameter is looked at: LessOrEqual on Event raises for "a,2",
  // though a comparison on Event with a readable pair simply holds. A wrong number of parts and an
  // unreadable part have separate messages.
  const Case cases[] = {
      {Command::Contains, Parameter::Event, "x", "Cannot parse the value to int"},
      {Command::Contains, Parameter::BGM, "", "Cannot parse the value to int"},  // parsed before the parameter
      {Command::Is, Parameter::Character, "1", "The value is incomplete"},
      {Command::Bigger, Parameter::Character, "1,2,3", "The value is incomplete"},
      {Command::Less, Parameter::Character, "1,x", "Cannot parse the value to int"},
      {Command::LessOrEqual, Parameter::Event, "a,2", "Cannot parse the value to int"},
  };
  for (const Case& c : cases) {
    // Caught by hand because the exact text matters as well as the type. ADD_FAILURE isn't fatal,
    // so the remaining rows still run.
    try {
      chat_.CheckCondition(c.command, c.parameter, c.value);
      ADD_FAILURE() << "no error for value \"" << c.value << "\"";
    } catch (const vantor::ui::ScriptError& error) {
      EXPECT_STREQ(error.what(), c.message) << "value \"" << c.value << "\"";
    }
  }
}

// The whole text has to be an integer, with an optional sign, so "7a" gives nothing instead of 7.
// Failures come back as nullopt; the exceptions tested above are raised by the condition check.
TEST(ScriptValueTest, IntegersAndPairs) {
  using vantor::ui::ScriptValue;
  EXPECT_EQ(ScriptValue::Int("-12"), -12);
  EXPECT_EQ(ScriptValue::Int("+7"), 7);
  EXPECT_EQ(ScriptValue::Int("7a"), std::nullopt);
  EXPECT_EQ(ScriptValue::Int(""), std::nullopt);
  // The outer parentheses keep the macro from splitting its argument at the comma inside the
  // braces.
  EXPECT_EQ(ScriptValue::Pair("2,15"), (std::pair{2, 15}));
  EXPECT_EQ(ScriptValue::Pair("2"), std::nullopt);
  EXPECT_EQ(ScriptValue::Pair("2,15,1"), std::nullopt);
  EXPECT_EQ(ScriptValue::Pair("2,x"), std::nullopt);
}

}  // namespace
}  // namespace storytest
