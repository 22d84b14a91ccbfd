/*
 * Turns a JSON file of addresses into one cached settings object. The first Instance call reads
 * and parses the file, and later calls return the same object until Reload drops it. A file that
 * fails to parse is cached like a good one, so it is not tried again on every call.
 */
#include "game/config/DeploymentSettings.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/config/JsonAsset.h"

namespace CoreSystem {
namespace {
std::unique_ptr<DeploymentSettings>& Cached() {
  static std::unique_ptr<DeploymentSettings> cached;
  return cached;
}

std::string Address(const nlohmann::json& json, const char* name, const std::string& where) {
  auto it = json.find(name);
  if (it == json.end() || !it->is_string()) {
    engine::Log::Warning(where, ": no text for \"", name, "\"; the address is empty");
    return {};
  }
  return it->get<std::string>();
}
}  // namespace

DeploymentSettings DeploymentSettings::FromJson(const std::string& text, const std::string& where) {
  DeploymentSettings settings;
  // The false argument turns exceptions off, so malformed text gives a discarded value to test
  // for.
  nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    engine::Log::Error(where, ": not a JSON object of addresses; every address is empty");
    return settings;
  }
  settings.GOOGLEPLAY_URL = Address(json, "GOOGLEPLAY_URL", where);
  settings.CM_ADRESS = Address(json, "CM_ADRESS", where);
  settings.TWITTER = Address(json, "TWITTER", where);
  settings.CONTENT_SERVER = Address(json, "CONTENT_SERVER", where);
  return settings;
}

const DeploymentSettings& DeploymentSettings::Instance() {
  auto& cached = Cached();
  if (!cached) {
    if (auto text = ReadContentText(kResourcePath)) {
      cached = std::make_unique<DeploymentSettings>(FromJson(*text, kResourcePath));
    } else {
      engine::Log::Warning(kResourcePath, " is missing; the outside addresses are empty");
      // Caching the empty object keeps the warning from repeating on each call.
      cached = std::make_unique<DeploymentSettings>();
    }
  }
  return *cached;
}

// Destroys the cached object, so references from earlier Instance calls must not be used
// afterwards.
void DeploymentSettings::Reload() { Cached().reset(); }

}  // namespace CoreSystem
