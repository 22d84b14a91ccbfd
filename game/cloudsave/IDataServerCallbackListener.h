#pragma once
// Receives the outcome of a cloud upload or download (on the main thread, once per request).
#include "game/cloudsave/ResponseData.h"

namespace vantor::net {

class IDataServerCallbackListener {
 public:
  virtual ~IDataServerCallbackListener() = default;
  virtual void OnSaveComplete(const Harnwick::API::UserGameData::ResponseData& response) = 0;
  virtual void OnLoadComplete(const Harnwick::API::UserGameData::ResponseData& response) = 0;
};

}  // namespace vantor::net
