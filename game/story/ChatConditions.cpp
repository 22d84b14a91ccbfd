// The conditions of a record's slots, evaluated before its commands.
#include "game/story/ChatUIComponent.h"
#include "game/story/AnimationUtility.h"
#include "game/story/ChatRecordAccess.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/frame/Time.h"
#include "game/config/Define.h"
#include "game/localisation/StringTable.h"
#include "game/media/SoundManager.h"
#include "game/progress/DataManager.h"
#include "game/scene/TransitionComponent.h"
#include "game/story/ScriptError.h"
#include "game/story/ScriptValue.h"
#include "game/tables/DataBaseManager.h"
#include "game/story/ChatHost.h"
#include "game/ui/notifications/NotificationUtility.h"

namespace vantor::ui {

using vantor::util::DataManager;
using NodeType = TagManager::Table::Tag::NodeType;
using Command = TagManager::Table::Tag::Command;
using Parameter = TagManager::Table::Tag::Parameter;
using namespace chat_records;

// ---- conditions ----------------------------------------------------------------

bool ChatUIComponent::CheckCondition(Command command, Parameter parameter, const std::string& value) const {
  // Commands that are not conditions fall to the last default and pass. This lets callers ask
  // about any slot of a record: an empty slot or a Play never turns a branch away.
  switch (command) {
    case Command::Contains: {
      const int v = ScriptValue::ConditionInt(value);
      switch (parameter) {
        case Parameter::Event: return DataManager::GetEventContains(v);
        case Parameter::Achievement: return DataManager::GetAchievementState(v);
        // Disable leaves the state set, so the disabled flag has to be asked as well.
        case Parameter::History: return DataManager::GetHistoryState(v) && !DataManager::GetHistoryDisableState(v);
        case Parameter::Route: return DataManager::GetRouteState(v);
        case Parameter::Character: return DataManager::GetCharacterActivate(v);
        default: return true;
      }
    }
    case Command::Is:
    case Command::Bigger:
    case Command::BiggerOrEqual:
    case Command::Less:
    case Command::LessOrEqual: {
      // For Character the pair is a character and a plain number; for CharToChar both are
      // characters and their stats are compared. With the pair (2, 30) and a stat of 30, Bigger
      // fails while BiggerOrEqual, LessOrEqual and Is pass.
      const auto [a, b] = ScriptValue::ConditionPair(value);
      int left = 0;
      int right = 0;
      if (parameter == Parameter::Character) {
        left = DataManager::GetCharacterStat(a);
        right = b;
      } else if (parameter == Parameter::CharToChar) {
        left = DataManager::GetCharacterStat(a);
        right = DataManager::GetCharacterStat(b);
      } else {
        // A comparison with another parameter has nothing to compare and passes.
        return true;
      }
      switch (command) {
        case Command::Is: return left == right;
        case Command::Bigger: return left > right;
        case Command::BiggerOrEqual: return left >= right;
        case Command::Less: return left < right;
        // Only LessOrEqual can get here, as the outer case admits just the five comparisons. A
        // comparison added there needs its own case here too.
        default: return left <= right;
      }
    }
    default:
      return true;
  }
}

bool ChatUIComponent::CheckSlot(const ChatData& r, int slot) const {
  // Slots count from 1 to 4, as the callers in the interpreter number them.
  return CheckCondition(CommandOf(r, slot), ParameterOf(r, slot), ValueOf(r, slot));
}


}  // namespace vantor::ui
