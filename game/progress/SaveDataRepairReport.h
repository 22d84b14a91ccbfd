#pragma once
// What the start-up check of the save files found and did, in a few plain lines that the game
// screen can show the player when SaveDataBrokenAlarm is set (or log otherwise).
#include <string>
#include <vector>

namespace vantor::util {

struct SaveDataRepairReport {
  int damagedRounds = 0;        // probe rounds that found a file that cannot be read
  int restoredGenerations = 0;  // backup generations rolled back into place
  bool lostProgress = false;    // no readable state was left: the game starts anew
  bool removedOldVersionFile = false;  // an unreadable "PlayerData.bytes" was deleted
  std::vector<std::string> lines;      // the account, oldest event first

  bool Empty() const { return lines.empty(); }
  std::string Text() const {
    std::string text;
    for (const auto& line : lines) {
      if (!text.empty()) text += '\n';
      text += line;
    }
    return text;
  }
};

}  // namespace vantor::util
