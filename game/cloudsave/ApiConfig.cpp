/*
 * Loads the cloud save settings from JSON, checks them and keeps one shared copy for the process.
 * Current returns the stored copy or, when there is none, picks a path and goes through LoadFile
 * and Parse, which hands the address to CheckServerUrl. SetCurrent and ResetCurrent replace or
 * drop that copy. Access to it is guarded by g_mutex, and callers get copies, so a later change
 * does not reach settings already handed out.
 */
#include "game/cloudsave/ApiConfig.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/FileRead.h"
#include "engine/core/Format.h"
#include "engine/resource/ContentFolder.h"

namespace Harnwick::API {
namespace {

std::mutex g_mutex;
std::optional<ApiConfig> g_current;

bool IsDigits(const std::string& text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

bool IsLoopbackHost(std::string host) {
  std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (host == "localhost") return true;
  in_addr v4{};
  if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  in6_addr v6{};
  return inet_pton(AF_INET6, host.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

}  // namespace

engine::Status CheckServerUrl(const std::string& url) {
  const bool https = url.rfind("https://", 0) == 0;
  if (!https && url.rfind("http://", 0) != 0) return engine::Error{"the address must begin with http:// or https://"};
  const size_t start = url.find("//") + 2;
  // Takes what lies between the slashes and the next /, ? or #. If none follows, the length is
  // huge and substr stops at the end of the text.
  const std::string authority = url.substr(start, url.find_first_of("/?#", start) - start);
  // Text before an @ is not the host: in localhost:80@other the split at the colon below would
  // wrongly find localhost.
  if (authority.find('@') != std::string::npos) return engine::Error{"the address must not carry a user name"};
  std::string host;
  // An IPv6 address contains colons itself, so its host ends at the bracket: [::1]:8080 gives ::1.
  if (!authority.empty() && authority.front() == '[') {
    const size_t close = authority.find(']');
    if (close == std::string::npos) return engine::Error{"the address has an unclosed [ in its host"};
    host = authority.substr(1, close - 1);
  } else {
    host = authority.substr(0, authority.find(':'));
  }
  if (host.empty()) return engine::Error{"the address names no host"};
  if (!https && !IsLoopbackHost(host)) {
    return engine::Error{"plain http:// is allowed only to this machine (127.0.0.1, [::1], localhost): use https://"};
  }
  return {};
}

engine::Result<ApiConfig> ApiConfig::Parse(const std::string& text, const std::string& origin) {
  nlohmann::json root;
  try {
    root = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    return engine::Error{engine::Format("{0}: not valid JSON: {1}", origin, e.what())};
  }
  if (!root.is_object()) return engine::Error{engine::Format("{0}: the settings must be a JSON object", origin)};

  ApiConfig config;
  // Copies one string field into the config. A missing optional field leaves the member at its
  // default, but one that is present with another type is an error.
  auto field = [&](const char* name, std::string& out, bool required) -> engine::Status {
    auto it = root.find(name);
    if (it == root.end()) {
      if (required) return engine::Error{engine::Format("{0}: the field \"{1}\" is missing", origin, name)};
      return {};
    }
    if (!it->is_string()) return engine::Error{engine::Format("{0}: the field \"{1}\" must be a string", origin, name)};
    out = it->get<std::string>();
    return {};
  };
  // The braced list reads all the fields, in order, before the loop body runs, so the error
  // reported is that of the first bad field in this list.
  for (auto status : {field("URL", config.URL, true), field("VERSION", config.VERSION, false),
                      field("GAME_SERVICE_ID", config.GAME_SERVICE_ID, true),
                      field("ENCRYPTION_KEY", config.ENCRYPTION_KEY, true), field("PASSWORD", config.PASSWORD, true),
                      field("ENCRYPTION_KEY_ID", config.ENCRYPTION_KEY_ID, false)}) {
    if (!status) return engine::Error{status.ErrorMessage()};
  }
  if (config.URL.rfind("http://", 0) != 0 && config.URL.rfind("https://", 0) != 0) {
    return engine::Error{engine::Format("{0}: \"URL\" must be an absolute http:// or https:// address", origin)};
  }
  if (auto allowed = CheckServerUrl(config.URL); !allowed) {
    return engine::Error{engine::Format("{0}: \"URL\": {1}", origin, allowed.ErrorMessage())};
  }
  while (!config.URL.empty() && config.URL.back() == '/') config.URL.pop_back();
  if (config.GAME_SERVICE_ID.size() != 36) {
    return engine::Error{engine::Format("{0}: \"GAME_SERVICE_ID\" must be a GUID of 36 characters", origin)};
  }
  if (config.ENCRYPTION_KEY.size() != 24) {
    return engine::Error{engine::Format("{0}: \"ENCRYPTION_KEY\" must be 24 Base64 characters", origin)};
  }
  if (config.PASSWORD.size() != 6 || !IsDigits(config.PASSWORD)) {
    return engine::Error{engine::Format("{0}: \"PASSWORD\" must be 6 digits", origin)};
  }
  return config;
}

engine::Result<ApiConfig> ApiConfig::LoadFile(const std::string& path) {
  auto text = engine::ReadWholeFile(path);
  if (!text) return engine::Error{engine::Format("{0}: cannot open the cloud save settings", path)};
  return Parse(text.Value(), path);
}

// The lock is held while the file is read, so threads that ask at the same time load it once. A
// failure is not stored, and the next call tries again.
engine::Result<ApiConfig> ApiConfig::Current() {
  std::lock_guard lock(g_mutex);
  if (g_current) return *g_current;
  const char* overridden = std::getenv(kSettingsEnvironmentVariable);
  const std::string path =
      overridden != nullptr && overridden[0] != '\0' ? std::string(overridden) : engine::ContentPath(kSettingsPath);
  auto loaded = LoadFile(path);
  if (loaded) g_current = loaded.Value();
  return loaded;
}

void ApiConfig::SetCurrent(ApiConfig config) {
  std::lock_guard lock(g_mutex);
  g_current = std::move(config);
}

// The next Current looks at the environment variable and reads the file afresh.
void ApiConfig::ResetCurrent() {
  std::lock_guard lock(g_mutex);
  g_current.reset();
}

}  // namespace Harnwick::API
