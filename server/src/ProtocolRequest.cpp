/*
 * Turns a request body into a ProtocolRequest and decides whether it may go on to the store.
 * CheckRequest runs its checks in a fixed order and returns at the first that fails, so later
 * steps can rely on earlier ones: the game pointer is known to be set before its keys are used. A
 * refusal is built by Refuse from a code and a text, and ReadString supplies the text for string
 * fields.
 */
#include "ProtocolRequest.h"

#include <nlohmann/json.hpp>
#include <openssl/crypto.h>

#include "engine/core/Format.h"

namespace saveserver {
namespace {

using Harnwick::API::UserGameData::ResultCode;
using nlohmann::json;

CheckOutcome Refuse(ResultCode code, std::string description) {
  CheckOutcome outcome;
  outcome.code = code;
  outcome.description = std::move(description);
  return outcome;
}

// The deepest nesting of arrays and objects, found without building anything, so a body of
// a million brackets is refused before the parser meets it.
int NestingDepth(std::string_view text) {
  int depth = 0;
  int deepest = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // Skips the escaped character, so in "a\"[" the inner quote does not end the string and the
      // bracket is not counted.
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '{' || c == '[') {
      // {"a":[[1]]} gives 3; brackets that do not match are left for the parser to reject.
      deepest = std::max(deepest, ++depth);
    } else if (c == '}' || c == ']') {
      --depth;
    }
  }
  return deepest;
}

// A newline is not in the set, which SaveServer relies on when it joins the game-service id and
// the AppUUID with one.
bool IsAppUuidCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
         c == '.' || c == ':';
}

// A plain address check: one '@' with text on both sides, a dot in the domain, no spaces.
bool LooksLikeEmail(const std::string& email) {
  const size_t at = email.find('@');
  if (at == std::string::npos || at == 0 || email.find('@', at + 1) != std::string::npos) return false;
  const size_t dot = email.find('.', at + 2);
  if (dot == std::string::npos || dot + 1 >= email.size()) return false;
  // unsigned char lets the bytes of UTF-8 letters above 0x7f pass; as negative values they would
  // count as below a space.
  for (unsigned char c : email) {
    if (c <= ' ' || c == 0x7f) return false;
  }
  return true;
}

// On false, problem says why and out is unchanged. The length is in bytes after JSON escapes are
// decoded, and an empty string passes, so a caller that needs text must check for it.
bool ReadString(const json& object, const char* name, size_t maxLength, std::string& out, std::string& problem) {
  auto it = object.find(name);
  if (it == object.end()) {
    problem = engine::Format("the field \"{0}\" is missing", name);
    return false;
  }
  if (!it->is_string()) {
    problem = engine::Format("the field \"{0}\" must be a string", name);
    return false;
  }
  const auto& text = it->get_ref<const std::string&>();
  if (text.size() > maxLength) {
    problem = engine::Format("the field \"{0}\" is longer than {1} bytes", name, maxLength);
    return false;
  }
  out = text;
  return true;
}

}  // namespace

CheckOutcome CheckRequest(std::string_view body, Operation operation, const ServerSettings& settings,
                          ProtocolRequest& request) {
  // 1. The shape of the body.
  if (NestingDepth(body) > kMaxJsonDepth) return Refuse(ResultCode::RequestInvalid, "the body is nested too deeply");
  json root = json::parse(body, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded()) return Refuse(ResultCode::RequestInvalid, "the body is not valid JSON");
  if (!root.is_object()) return Refuse(ResultCode::RequestInvalid, "the body is not a JSON object");

  std::string problem;
  // Decoding JSON escapes never lengthens text, so GameData from a body within the limit always
  // fits.
  const size_t anyLength = settings.limits.maxBodyBytes;
  if (!ReadString(root, "GameServiceId", kMaxShortFieldLength, request.gameServiceId, problem) ||
      !ReadString(root, "AppUUID", kMaxAppUuidLength, request.appUuid, problem) ||
      !ReadString(root, "Email", kMaxShortFieldLength, request.email, problem) ||
      !ReadString(root, "Password", kMaxShortFieldLength, request.password, problem) ||
      (operation == Operation::Save && !ReadString(root, "GameData", anyLength, request.gameData, problem)) ||
      !ReadString(root, "Key", kMaxShortFieldLength, request.key, problem)) {
    return Refuse(ResultCode::RequestInvalid, problem);
  }
  if (request.appUuid.empty()) return Refuse(ResultCode::RequestInvalid, "the field \"AppUUID\" is empty");
  for (char c : request.appUuid) {
    if (!IsAppUuidCharacter(c)) {
      return Refuse(ResultCode::RequestInvalid, "the field \"AppUUID\" holds a character outside [A-Za-z0-9._:-]");
    }
  }
  auto keyId = root.find("KeyID");
  if (keyId == root.end()) return Refuse(ResultCode::RequestInvalid, "the field \"KeyID\" is missing");
  // The number 5 passes; 5.0 and "5" do not.
  if (!keyId->is_number_integer()) return Refuse(ResultCode::RequestInvalid, "the field \"KeyID\" must be an integer");
  // Unsigned values above 2^62 become -1, since those from 2^63 up do not fit in long long and
  // would wrap.
  request.keyId = keyId->is_number_unsigned() && keyId->get<unsigned long long>() > (1ull << 62)
                      ? -1
                      : keyId->get<long long>();
  auto device = root.find("DeviceInfo");
  if (device == root.end()) return Refuse(ResultCode::RequestInvalid, "the field \"DeviceInfo\" is missing");
  if (!device->is_object()) return Refuse(ResultCode::RequestInvalid, "the field \"DeviceInfo\" must be an object");
  if (!ReadString(*device, "DeviceModel", kMaxShortFieldLength, request.deviceModel, problem) ||
      !ReadString(*device, "DeviceType", kMaxShortFieldLength, request.deviceType, problem) ||
      !ReadString(*device, "OSType", kMaxShortFieldLength, request.osType, problem)) {
    return Refuse(ResultCode::RequestInvalid, "DeviceInfo: " + problem);
  }

  // 2. The game.
  const GameKeyMaterial* game = settings.FindGame(request.gameServiceId);
  if (game == nullptr) return Refuse(ResultCode::InvalidGameServiceID, "unknown game-service id");

  // 3. The key id.
  if (request.keyId != game->keyId) return Refuse(ResultCode::InvalidGameServiceAuthID, "unknown key id");

  // 4. The request key must decrypt to the game-service id.
  bool keyMatches = false;
  // Text that cannot be decrypted and text that decrypts to something else get the same answer.
  try {
    const std::string decrypted = Harnwick::Library::Encryption::DoDecryptString(request.key, game->requestKey);
    // Sizes come first because CRYPTO_memcmp reads that many bytes from both sides; its time does
    // not depend on where they differ.
    keyMatches = decrypted.size() == game->gameServiceId.size() &&
                 CRYPTO_memcmp(decrypted.data(), game->gameServiceId.data(), decrypted.size()) == 0;
  } catch (const Harnwick::Library::EncryptionError&) {
    keyMatches = false;
  }
  if (!keyMatches) return Refuse(ResultCode::InvalidGameServiceAuth, "the request key is not valid");

  // 5. The account: both empty (no account), or an address with a password.
  const bool noAccount = request.email.empty() && request.password.empty();
  // A password without an address fails LooksLikeEmail; an address without a password fails the
  // second test.
  if (!noAccount && (!LooksLikeEmail(request.email) || request.password.empty())) {
    return Refuse(ResultCode::InvalidAccount, "the account fields are not valid");
  }

  CheckOutcome outcome;
  outcome.game = game;
  return outcome;
}

}  // namespace saveserver
