#pragma once
// Whole save files as bytes, carried to and from the save server. DataManager fills it from
// the two current save files (GenerateUploadSaveData) and writes it back over them
// (ApplyDownloadedSaveData); DataManager::GameDataContainer names the same type.
#include <cstdint>
#include <vector>

namespace vantor::util {

struct GameDataContainer {
  std::vector<uint8_t> autoSavedData;        // "AutoSavedGameData.bytes"
  std::vector<uint8_t> chapterInitialData;   // always empty
  std::vector<uint8_t> collectibleItemData;  // "CollectableItemData.bytes"

  bool operator==(const GameDataContainer&) const = default;
};

}  // namespace vantor::util
