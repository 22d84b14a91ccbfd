#pragma once
// What the start-up check of the save files found and did, in a few plain lines that the game
// screen can show the player when SaveDataBrokenAlarm is set (or log otherwise): which file was
// damaged or missing, which backup it was restored from and what was lost with it, what could
// not be restored, and whether the repair could not be written (the game then plays from
// memory and cannot save until the folder can be written).
#include <string>
#include <vector>

namespace vantor::util {

struct SaveDataRepairReport {
  int damagedRounds = 0;        // probe rounds that found a file that cannot be read
  int restoredGenerations = 0;  // backup generations rolled back into place
  bool lostProgress = false;    // no readable autosave was left: the game starts anew
  bool lostCollectables = false;  // no readable collectables were left: they start empty
  bool repairFailed = false;    // the disk refused the repair: the game plays from memory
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
