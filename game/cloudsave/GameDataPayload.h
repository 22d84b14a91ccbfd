#pragma once
// The save payload of the cloud save: the whole bytes of the two save files, as the JSON
// object {"autoSavedData":[…],"chapterInitialData":[…],"collectibleItemData":[…]} with each
// file's bytes as numbers 0 to 255 in file order. chapterInitialData is always [].
//
// GameDataPayload has the shape of DataManager's GameDataContainer; the templates below take
// any record with these three byte fields, so the container converts without a copy of code.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace Harnwick::API::UserGameData {

struct GameDataPayload {
  std::vector<uint8_t> autoSavedData;
  std::vector<uint8_t> chapterInitialData;
  std::vector<uint8_t> collectibleItemData;

  bool operator==(const GameDataPayload&) const = default;
};

std::string GameDataPayloadToJson(const GameDataPayload& payload);
// The error says which field is wrong and why (not an array, a value out of 0..255, …).
engine::Result<GameDataPayload> GameDataPayloadFromJson(const std::string& text);

template <typename Container>
std::string ContainerToPayloadJson(const Container& container) {
  GameDataPayload payload;
  payload.autoSavedData.assign(container.autoSavedData.begin(), container.autoSavedData.end());
  payload.collectibleItemData.assign(container.collectibleItemData.begin(), container.collectibleItemData.end());
  return GameDataPayloadToJson(payload);
}

template <typename Container>
engine::Result<Container> ContainerFromPayloadJson(const std::string& text) {
  auto parsed = GameDataPayloadFromJson(text);
  if (!parsed) return engine::Error{parsed.ErrorMessage()};
  Container container;
  container.autoSavedData.assign(parsed.Value().autoSavedData.begin(), parsed.Value().autoSavedData.end());
  container.chapterInitialData.assign(parsed.Value().chapterInitialData.begin(),
                                      parsed.Value().chapterInitialData.end());
  container.collectibleItemData.assign(parsed.Value().collectibleItemData.begin(),
                                       parsed.Value().collectibleItemData.end());
  return container;
}

}  // namespace Harnwick::API::UserGameData
