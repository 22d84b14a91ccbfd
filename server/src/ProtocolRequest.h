#pragma once
// A save or load request as the server reads it, and the checks it passes before anything
// is stored or looked up, in this order: the body's shape (RequestInvalid), the game-service
// id (InvalidGameServiceID), the key id (InvalidGameServiceAuthID), the request key
// (InvalidGameServiceAuth), the account fields (InvalidAccount).
#include <string>
#include <string_view>

#include "ServerSettings.h"
#include "game/cloudsave/ResultCode.h"

namespace saveserver {

enum class Operation { Save, Load };

struct ProtocolRequest {
  std::string gameServiceId;
  std::string appUuid;
  std::string email;
  std::string password;
  std::string gameData;  // save only
  std::string key;
  long long keyId = 0;
  std::string deviceModel;
  std::string deviceType;
  std::string osType;
};

struct CheckOutcome {
  Harnwick::API::UserGameData::ResultCode code = Harnwick::API::UserGameData::ResultCode::SUCCESS;
  std::string description;  // says what was wrong, never echoes a secret
  const GameKeyMaterial* game = nullptr;
  bool Ok() const { return code == Harnwick::API::UserGameData::ResultCode::SUCCESS; }
};

// The limits of the fields (bytes). An AppUUID is 1 to 128 of [A-Za-z0-9._:-].
inline constexpr size_t kMaxAppUuidLength = 128;
inline constexpr size_t kMaxShortFieldLength = 256;
inline constexpr int kMaxJsonDepth = 8;

// Parses and checks the body; fills `request` as far as it could be read.
CheckOutcome CheckRequest(std::string_view body, Operation operation, const ServerSettings& settings,
                          ProtocolRequest& request);

}  // namespace saveserver
