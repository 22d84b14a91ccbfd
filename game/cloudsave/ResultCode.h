#pragma once
// The result codes of the cloud save exchange. The client makes the negative transport codes
// (-1, -2, -3, -5) itself; every other code arrives from the save server.
#include <string>

namespace Harnwick::API::UserGameData {

enum class ResultCode : int {
  UNKNOWN_ERROR = -999,
  INTERNAL_ERROR = -5,
  SERVER_ERROR = -4,
  RESPONSE_ERROR = -3,
  HTTP_ERROR = -2,
  NETWORK_ERROR = -1,
  SUCCESS = 0,
  EmptyGameData = 1,
  InvalidGameServiceID = 2,
  InvalidGameServiceAuthID = 3,
  InvalidGameServiceAuth = 4,
  InvalidAccount = 5,
  RequestInvalid = 6,
  ConnectionOverflow = 7,
};

// The code's name ("NETWORK_ERROR"), or the number as text when the code has no name.
std::string ResultCodeName(int code);

}  // namespace Harnwick::API::UserGameData
