#pragma once
// The body of a save request. The JSON keeps the fields in this order, with no white space.
#include <string>

#include "game/cloudsave/DeviceInfo.h"

namespace Harnwick::API::UserGameData {

struct RequestSaveData {
  std::string GameServiceId;
  std::string AppUUID;
  std::string Email;
  std::string Password;
  std::string GameData;  // the payload JSON, carried as a string
  std::string Key;
  int KeyID = 0;
  UserGameData::DeviceInfo DeviceInfo;

  std::string ToJson() const;
};

}  // namespace Harnwick::API::UserGameData
