#pragma once
// The save server's address and the key material of the cloud save. None of it is compiled
// in: it is read from the deployment's settings file, by default CloudSave/settings.json in
// the content folder (the bundled one points at a save server on this machine). The
// environment variable VELM_CLOUD_SAVE_SETTINGS names another file.
#include <string>

#include "engine/core/Result.h"

namespace Harnwick::API {

struct ApiConfig {
  static constexpr const char* kSettingsPath = "CloudSave/settings.json";
  static constexpr const char* kSettingsEnvironmentVariable = "VELM_CLOUD_SAVE_SETTINGS";
  // The key id every request carries.
  static constexpr int KEY_ID = 10;

  std::string URL;                // absolute, without a final slash
  std::string VERSION = "v1";
  std::string GAME_SERVICE_ID;    // a GUID, 36 characters
  std::string ENCRYPTION_KEY;     // Base64 of the key password encrypted under PASSWORD
  std::string PASSWORD;           // 6 digits
  std::string ENCRYPTION_KEY_ID;  // 10 characters; not sent

  // Reads and checks a settings file; the error names the file and the field.
  static engine::Result<ApiConfig> LoadFile(const std::string& path);
  // Parses settings text; `origin` names it in errors.
  static engine::Result<ApiConfig> Parse(const std::string& text, const std::string& origin);

  // The configuration in use: set explicitly, or read once from the settings file.
  static engine::Result<ApiConfig> Current();
  static void SetCurrent(ApiConfig config);
  // Forgets the configuration, so the next Current() reads the file again.
  static void ResetCurrent();
};

// Whether the game may send its device id and saves to this address: https:// to any host,
// plain http:// only to this machine (127.0.0.0/8, [::1], localhost), where nothing on the
// way can read it. The error says why not.
engine::Status CheckServerUrl(const std::string& url);

}  // namespace Harnwick::API
