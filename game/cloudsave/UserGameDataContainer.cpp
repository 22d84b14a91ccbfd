/*
 * Runs one cloud save exchange: it builds the request, posts it as JSON and hands the outcome to
 * the caller's callback. The constructor settles the configuration and the two addresses; a bad
 * configuration is kept as an error and reported when Save or Load is called. Both store the
 * callback, make the request key, fill their request and go through DoSend. Every outcome ends in
 * DoReport, directly from the completion or by way of DoReportLater when nothing was sent. The
 * object must be owned by a shared_ptr, because pending work keeps it alive through
 * shared_from_this.
 */
#include "game/cloudsave/UserGameDataContainer.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/frame/Engine.h"

namespace Harnwick::API::UserGameData {
namespace {

struct DeviceFactsNow {
  std::string appUuid;
  DeviceInfo info;
};

// Read anew for each request. With no engine running, the id and the device fields stay empty and
// the request is still built.
DeviceFactsNow CurrentDevice() {
  DeviceFactsNow now;
  if (engine::Engine* running = engine::Engine::Current()) {
    const engine::DeviceFacts& device = running->GetPlatform().Device();
    now.appUuid = device.uniqueId;
    now.info = DeviceInfo::FromDevice(device);
  }
  return now;
}

}  // namespace

UserGameDataContainer::UserGameDataContainer() : UserGameDataContainer(ApiConfig::Current()) {}

UserGameDataContainer::UserGameDataContainer(engine::Result<ApiConfig> config) : _config(std::move(config)) {
  // A configuration set in code is held to the same rule as a settings file.
  if (_config) {
    if (auto allowed = CheckServerUrl(_config.Value().URL); !allowed) {
      // With the error in place of the configuration, DoMakeRequestKey refuses each Save and Load,
      // so nothing is sent to the rejected address.
      _config = engine::Error{engine::Format("cloud save address {0}: {1}", _config.Value().URL, allowed.ErrorMessage())};
    }
  }
  // Tested again because the check above may have replaced the configuration. In that case both
  // addresses stay empty.
  if (_config) {
    _saveUrl = BuildUrl(_config.Value(), "userGameData/save");
    _loadUrl = BuildUrl(_config.Value(), "userGameData/load");
  }
}

// Version "v1" and operation "userGameData/save" give the server address followed by
// "/v1/userGameData/save/", with a slash at the end.
std::string UserGameDataContainer::BuildUrl(const ApiConfig& config, const std::string& operation) {
  return engine::Format("{0}/{1}/{2}/", config.URL, config.VERSION, operation);
}

// Two steps: the stored key is decrypted under PASSWORD to get the key password, which then
// encrypts the service id. A 36-character id is padded to 48 bytes and comes out as 64 Base64
// characters. Raises EncryptionError when the stored key cannot be decrypted.
std::string UserGameDataContainer::BuildRequestKey(const ApiConfig& config) {
  Library::Encryption encryption;
  // The key password exists only here, for the time it takes to build one key.
  const std::string keyPassword = encryption.Decrypt(config.ENCRYPTION_KEY, config.PASSWORD);
  return encryption.Encrypt(config.GAME_SERVICE_ID, keyPassword);
}

// Leaves Email and Password empty; Save fills them in from the account.
RequestSaveData UserGameDataContainer::BuildSaveRequest(const ApiConfig& config, const std::string& payload,
                                                        std::string key, const std::string& appUuid,
                                                        const DeviceInfo& device) {
  RequestSaveData request;
  request.GameServiceId = config.GAME_SERVICE_ID;
  request.AppUUID = appUuid;
  request.GameData = payload;
  request.Key = std::move(key);
  request.KeyID = ApiConfig::KEY_ID;
  request.DeviceInfo = device;
  return request;
}

RequestLoadData UserGameDataContainer::BuildLoadRequest(const ApiConfig& config, std::string key,
                                                        const std::string& appUuid, const DeviceInfo& device) {
  RequestLoadData request;
  request.GameServiceId = config.GAME_SERVICE_ID;
  request.AppUUID = appUuid;
  request.Key = std::move(key);
  request.KeyID = ApiConfig::KEY_ID;
  request.DeviceInfo = device;
  return request;
}

// Save and Load copy these when they are called, so a change affects later requests and not one
// already sent.
void UserGameDataContainer::SetAccount(std::string email, std::string password) {
  _email = std::move(email);
  _password = std::move(password);
}

// An empty result means that the failure is already on its way to the callback, so the caller must
// simply return.
std::optional<std::string> UserGameDataContainer::DoMakeRequestKey() {
  if (!_config) {
    DoReportLater(ResponseData::Make(ResultCode::INTERNAL_ERROR, _config.ErrorMessage()));
    return std::nullopt;
  }
  try {
    return BuildRequestKey(_config.Value());
  } catch (const Library::EncryptionError& e) {
    DoReportLater(ResponseData::Make(ResultCode::INTERNAL_ERROR,
                                     engine::Format("the cloud save key material is unusable: {0}", e.what())));
    return std::nullopt;
  }
}

void UserGameDataContainer::Save(const std::string& payload, ResponseCallback onResponse) {
  // Stored before the key is made: if that fails, the report it posts looks for the callback here.
  // There is room for one callback, so the container serves one exchange at a time.
  _onResponse = std::move(onResponse);
  std::optional<std::string> key = DoMakeRequestKey();
  if (!key) return;
  const DeviceFactsNow device = CurrentDevice();
  _requestSaveData = BuildSaveRequest(_config.Value(), payload, std::move(*key), device.appUuid, device.info);
  _requestSaveData.Email = _email;
  _requestSaveData.Password = _password;
  DoSave();
}

void UserGameDataContainer::Load(ResponseCallback onResponse) {
  _onResponse = std::move(onResponse);
  std::optional<std::string> key = DoMakeRequestKey();
  if (!key) return;
  const DeviceFactsNow device = CurrentDevice();
  _requestLoadData = BuildLoadRequest(_config.Value(), std::move(*key), device.appUuid, device.info);
  _requestLoadData.Email = _email;
  _requestLoadData.Password = _password;
  DoLoad();
}

void UserGameDataContainer::DoSave() { DoSend(_saveUrl, _requestSaveData.ToJson()); }

void UserGameDataContainer::DoLoad() { DoSend(_loadUrl, _requestLoadData.ToJson()); }

void UserGameDataContainer::DoSend(const std::string& url, std::string body) {
  engine::HttpClient* client = engine::HttpClient::Current();
  if (client == nullptr) {
    // Posted and not reported on the spot, the same path that key failures take.
    DoReportLater(ResponseData::Make(ResultCode::INTERNAL_ERROR, "INTERNAL_ERROR"));
    return;
  }
  engine::HttpRequest request;
  request.method = "POST";
  request.url = url;
  request.headers = {{"Content-Type", "application/json"}};
  request.body = std::move(body);
  // The completion holds the container, so the container lives until it has reported.
  auto self = shared_from_this();
  _request = client->Send(std::move(request), [self](const engine::HttpResponse& response) {
    self->DoOnRequestComplete(response);
  });
}

void UserGameDataContainer::DoOnRequestComplete(const engine::HttpResponse& response) {
  // Reporting even here means the caller still gets an answer.
  if (!_request) {
    DoReport(ResponseData::Make(ResultCode::INTERNAL_ERROR, "INTERNAL_ERROR"));
    return;
  }
  switch (response.outcome) {
    case engine::HttpOutcome::ConnectionFailed:
      DoReport(ResponseData::Make(ResultCode::NETWORK_ERROR, response.error));
      return;
    case engine::HttpOutcome::HttpError:
      DoReport(ResponseData::Make(ResultCode::HTTP_ERROR, response.error));
      return;
    case engine::HttpOutcome::Completed:
      break;
  }
  // The exchange completed, but an answer with any other status is not read as a result.
  if (response.status != RESPONSE_RESULT_OK) {
    DoReport(ResponseData::Make(ResultCode::RESPONSE_ERROR, response.error));
    return;
  }
  auto parsed = ResponseData::FromJson(response.body);
  if (!parsed) {
    // An unreadable answer is the server's fault, but it must still end the exchange once.
    engine::Log::Warning("cloud save: ", parsed.ErrorMessage());
    DoReport(ResponseData::Make(ResultCode::RESPONSE_ERROR, parsed.ErrorMessage()));
    return;
  }
  // A readable answer is passed on whatever its code, so the callback must check ResultCode: a
  // refusal such as InvalidAccount (5) arrives this way too.
  DoReport(parsed.Value());
}

void UserGameDataContainer::DoReportLater(ResponseData response) {
  // Held by the posted task, so the container is still there when the report runs.
  auto self = shared_from_this();
  engine::PostToMainThread([self, response = std::move(response)] { self->DoReport(response); });
}

void UserGameDataContainer::DoReport(const ResponseData& response) {
  // The callback is taken out and both members are cleared before it is called, so it may start a
  // new Save or Load on this container. Clearing them afterwards would wipe out the new callback
  // and request. A further report with no callback stored does nothing.
  ResponseCallback callback = std::move(_onResponse);
  _onResponse = nullptr;
  _request.reset();
  if (callback) callback(response);
}

}  // namespace Harnwick::API::UserGameData
