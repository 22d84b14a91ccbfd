#pragma once
// The build flags, read once from GameSettingData/GameSetting.json in the content folder and
// cached. Every flag is false when the file or the flag is absent; a file that cannot be parsed
// is logged with its path and reads as all false.
//   {"SKIP_MODE": false, "ROUTE_ALL_UNLOCK": false, "Cheat_DebugLog_Mode": false}
#include <string>

namespace CoreSystem {

class GameSetting {
 public:
  static const GameSetting& Instance();
  // Reads the file again on the next Instance() (tests, or after the content folder moved).
  static void Reload();
  // Parses the flags from JSON text; `where` names the source in messages.
  static GameSetting FromJson(const std::string& text, const std::string& where);

  bool SKIP_MODE = false;            // raises MAX_GAME_SPEED to 50
  bool ROUTE_ALL_UNLOCK = false;     // every achievement, archive entry, route and character reports unlocked
  bool Cheat_DebugLog_Mode = false;  // enables the developer panel

  static constexpr const char* kResourcePath = "GameSettingData/GameSetting";
};

}  // namespace CoreSystem
