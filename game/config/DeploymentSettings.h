#pragma once
// The outside addresses of a deployment (store page, support mail, social-media page), read once
// from GameSettingData/Deployment.json in the content folder:
//   {"GOOGLEPLAY_URL": "...", "CM_ADRESS": "...", "TWITTER": "...", "CONTENT_SERVER": "..."}
// CONTENT_SERVER is the base address of the maker's content server (the cross-promotion list).
// A missing file or entry leaves that address empty (logged once).
#include <string>

namespace CoreSystem {

struct DeploymentSettings {
  std::string GOOGLEPLAY_URL;
  std::string CM_ADRESS;
  std::string TWITTER;
  std::string CONTENT_SERVER;

  static const DeploymentSettings& Instance();
  static void Reload();
  static DeploymentSettings FromJson(const std::string& text, const std::string& where);

  static constexpr const char* kResourcePath = "GameSettingData/Deployment.json";
};

}  // namespace CoreSystem
