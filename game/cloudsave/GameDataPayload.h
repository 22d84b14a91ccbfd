#pragma once
// The save payload of the cloud save: the whole bytes of the two save files, as the JSON
// object {"autoSavedData":[…],"chapterInitialData":[…],"collectibleItemData":[…]} with each
// file's bytes as numbers 0 to 255 in file order. chapterInitialData is always [].
//
// The payload is DataManager's GameDataContainer itself: what the progress module fills is sent
// as it is, and a download reads back into it.
#include <string>

#include "engine/core/Result.h"
#include "game/progress/GameDataContainer.h"

namespace Harnwick::API::UserGameData {

using GameDataPayload = vantor::util::GameDataContainer;

std::string GameDataPayloadToJson(const GameDataPayload& payload);
// The error says which field is wrong and why (not an array, a value out of 0..255, …).
engine::Result<GameDataPayload> GameDataPayloadFromJson(const std::string& text);

}  // namespace Harnwick::API::UserGameData
