#pragma once
// The game-service adapter's cloud operations: an upload of the current save files and a
// download of the copy on the save server, each one exchange of UserGameDataContainer.
// No sign-in is involved: the server knows the player by the device's identifier.
#include "game/cloudsave/IDataServerCallbackListener.h"

namespace vantor::plugin {

class GameServiceSDKAdapter {
 public:
  static constexpr int CurrentPlatformStore = 1;

  // Nothing to set up; not called.
  void Initialize() {}

  // Sends the two save files as they are now (DataManager::GenerateUploadSaveData); the
  // outcome goes to listener->OnSaveComplete. The listener must outlive the request (the
  // settings dialogue's storage lives for the whole run).
  void SaveGameDataToServer(net::IDataServerCallbackListener* listener);
  // Asks for the saved copy; the outcome goes to listener->OnLoadComplete with the payload
  // JSON in GameData (GameDataPayloadFromJson reads it into a DataManager::GameDataContainer).
  void LoadGameDataFromServer(net::IDataServerCallbackListener* listener);
};

}  // namespace vantor::plugin
