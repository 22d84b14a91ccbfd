#pragma once
// One cloud save exchange with the save server: Save sends a payload, Load asks for it back.
// The request key is built anew for every request from the key material of ApiConfig.
//
// The outcome is reported exactly once, on the main thread, from a later frame (never from
// inside Save or Load): -5 when there is no HTTP client or no usable configuration, -1 for a
// connection failure, -2 for an HTTP error, -3 for any other status but 200, else the parsed
// ResponseData. Make containers with std::make_shared: an open request keeps its container
// alive until the outcome has been reported.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Result.h"
#include "engine/net/HttpClient.h"
#include "game/cloudsave/ApiConfig.h"
#include "game/cloudsave/DeviceInfo.h"
#include "game/cloudsave/Encryption.h"
#include "game/cloudsave/RequestLoadData.h"
#include "game/cloudsave/RequestSaveData.h"
#include "game/cloudsave/ResponseData.h"

namespace Harnwick::API::UserGameData {

class UserGameDataContainer : public std::enable_shared_from_this<UserGameDataContainer> {
 public:
  static constexpr long RESPONSE_RESULT_OK = 200;
  using ResponseCallback = std::function<void(const ResponseData&)>;

  // Takes the configuration in use (ApiConfig::Current()).
  UserGameDataContainer();
  explicit UserGameDataContainer(engine::Result<ApiConfig> config);

  void Save(const std::string& payload, ResponseCallback onResponse);
  void Load(ResponseCallback onResponse);
  void SetAccount(std::string email, std::string password);

  const std::string& SaveUrl() const { return _saveUrl; }
  const std::string& LoadUrl() const { return _loadUrl; }

  // "{0}/{1}/{2}/" of the base address, the version and the operation path.
  static std::string BuildUrl(const ApiConfig& config, const std::string& operation);
  // Encrypt(GAME_SERVICE_ID, Decrypt(ENCRYPTION_KEY, PASSWORD)); raises EncryptionError.
  static std::string BuildRequestKey(const ApiConfig& config);
  // The request bodies as they are sent (the device facts of the current engine's platform).
  static RequestSaveData BuildSaveRequest(const ApiConfig& config, const std::string& payload, std::string key,
                                          const std::string& appUuid, const DeviceInfo& device);
  static RequestLoadData BuildLoadRequest(const ApiConfig& config, std::string key, const std::string& appUuid,
                                          const DeviceInfo& device);

 private:
  // A new request key, or nothing when the settings or the key material are unusable (reported
  // to the caller in a later frame as INTERNAL_ERROR).
  std::optional<std::string> DoMakeRequestKey();
  void DoSave();
  void DoLoad();
  void DoSend(const std::string& url, std::string body);
  void DoOnRequestComplete(const engine::HttpResponse& response);
  // Reports on a later frame (the failures found before anything was sent).
  void DoReportLater(ResponseData response);
  void DoReport(const ResponseData& response);

  engine::Result<ApiConfig> _config;
  Library::Encryption _encryption;
  std::optional<engine::HttpClient::RequestId> _request;
  RequestSaveData _requestSaveData;
  RequestLoadData _requestLoadData;
  ResponseCallback _onResponse;
  std::string _email;
  std::string _password;
  std::string _saveUrl;
  std::string _loadUrl;
};

}  // namespace Harnwick::API::UserGameData
