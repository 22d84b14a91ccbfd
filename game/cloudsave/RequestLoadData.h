#pragma once
// The body of a load request: the save request's fields without GameData, in the same order.
#include <string>

#include "game/cloudsave/DeviceInfo.h"

namespace Harnwick::API::UserGameData {

struct RequestLoadData {
  std::string GameServiceId;
  std::string AppUUID;
  std::string Email;
  std::string Password;
  std::string Key;
  int KeyID = 0;
  UserGameData::DeviceInfo DeviceInfo;

  std::string ToJson() const;
};

}  // namespace Harnwick::API::UserGameData
