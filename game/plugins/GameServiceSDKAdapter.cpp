#include "game/plugins/GameServiceSDKAdapter.h"

#include <memory>

#include "game/cloudsave/UserGameDataContainer.h"

namespace vantor::plugin {
namespace {

using Harnwick::API::UserGameData::ResponseData;
using Harnwick::API::UserGameData::UserGameDataContainer;

GameServiceSDKAdapter::UploadDataSource& UploadSource() {
  static GameServiceSDKAdapter::UploadDataSource source;
  return source;
}

}  // namespace

void GameServiceSDKAdapter::SetUploadDataSource(UploadDataSource source) { UploadSource() = std::move(source); }

void GameServiceSDKAdapter::SaveGameDataToServer(net::IDataServerCallbackListener* listener) {
  Harnwick::API::UserGameData::GameDataPayload payload;
  if (UploadSource()) payload = UploadSource()();
  payload.chapterInitialData.clear();
  auto container = std::make_shared<UserGameDataContainer>();
  container->Save(Harnwick::API::UserGameData::GameDataPayloadToJson(payload), [listener](const ResponseData& response) {
    if (listener) listener->OnSaveComplete(response);
  });
}

void GameServiceSDKAdapter::LoadGameDataFromServer(net::IDataServerCallbackListener* listener) {
  auto container = std::make_shared<UserGameDataContainer>();
  container->Load([listener](const ResponseData& response) {
    if (listener) listener->OnLoadComplete(response);
  });
}

}  // namespace vantor::plugin
