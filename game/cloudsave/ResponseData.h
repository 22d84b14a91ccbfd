#pragma once
// The answer of the save server, and the form the client reports its own failures in.
#include <string>

#include "engine/core/Result.h"
#include "game/cloudsave/ResultCode.h"

namespace Harnwick::API::UserGameData {

struct ResponseData {
  int ResultCode = 0;
  std::string Description;
  std::string GameData;  // for a load: the payload JSON as it was saved

  static ResponseData Make(UserGameData::ResultCode code, std::string description, std::string gameData = {});

  // {"ResultCode":…,"Description":…,"GameData":…} in this order, no white space.
  std::string ToJson() const;
  // Reads a response body. A missing Description or GameData reads as ""; a body that is
  // not a JSON object or has no integer ResultCode is an error.
  static engine::Result<ResponseData> FromJson(const std::string& text);
};

}  // namespace Harnwick::API::UserGameData
