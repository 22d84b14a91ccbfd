/*
 * Runs the cloud save and load as one UserGameDataContainer exchange each, handing the response to
 * the listener.
 */
#include "game/plugins/GameServiceSDKAdapter.h"

#include <memory>

#include "game/cloudsave/GameDataPayload.h"
#include "game/cloudsave/UserGameDataContainer.h"
#include "game/progress/DataManager.h"

namespace vantor::plugin {
namespace {

using Harnwick::API::UserGameData::ResponseData;
using Harnwick::API::UserGameData::UserGameDataContainer;

}  // namespace

void GameServiceSDKAdapter::SaveGameDataToServer(net::IDataServerCallbackListener* listener) {
  // Built before the exchange starts, so the upload holds the save as it stood at this call.
  const std::string payload =
      Harnwick::API::UserGameData::GameDataPayloadToJson(util::DataManager::GenerateUploadSaveData());
  auto container = std::make_shared<UserGameDataContainer>();
  container->Save(payload, [listener](const ResponseData& response) {
    // A null listener is allowed: the exchange still runs and its outcome is dropped.
    if (listener) listener->OnSaveComplete(response);
  });
}

void GameServiceSDKAdapter::LoadGameDataFromServer(net::IDataServerCallbackListener* listener) {
  auto container = std::make_shared<UserGameDataContainer>();
  // The raw listener pointer is kept by the callback, so it has to stay valid until the response
  // arrives.
  container->Load([listener](const ResponseData& response) {
    if (listener) listener->OnLoadComplete(response);
  });
}

}  // namespace vantor::plugin
