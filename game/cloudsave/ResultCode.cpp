/*
 * Gives the readable name of a result code for display or logs, taking a plain int because codes
 * may come from outside the enum.
 */
#include "game/cloudsave/ResultCode.h"

namespace Harnwick::API::UserGameData {

std::string ResultCodeName(int code) {
  // The cast is valid for every int, since the enum's underlying type is fixed as int. Values
  // without a case fall out of the switch.
  switch (static_cast<ResultCode>(code)) {
    case ResultCode::UNKNOWN_ERROR: return "UNKNOWN_ERROR";
    case ResultCode::INTERNAL_ERROR: return "INTERNAL_ERROR";
    case ResultCode::SERVER_ERROR: return "SERVER_ERROR";
    case ResultCode::RESPONSE_ERROR: return "RESPONSE_ERROR";
    case ResultCode::HTTP_ERROR: return "HTTP_ERROR";
    case ResultCode::NETWORK_ERROR: return "NETWORK_ERROR";
    case ResultCode::SUCCESS: return "SUCCESS";
    case ResultCode::EmptyGameData: return "EmptyGameData";
    case ResultCode::InvalidGameServiceID: return "InvalidGameServiceID";
    case ResultCode::InvalidGameServiceAuthID: return "InvalidGameServiceAuthID";
    case ResultCode::InvalidGameServiceAuth: return "InvalidGameServiceAuth";
    case ResultCode::InvalidAccount: return "InvalidAccount";
    case ResultCode::RequestInvalid: return "RequestInvalid";
    case ResultCode::ConnectionOverflow: return "ConnectionOverflow";
  }
  // For example, 42 gives "42".
  return std::to_string(code);
}

}  // namespace Harnwick::API::UserGameData
