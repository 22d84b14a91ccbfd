/*
 * Parses the build flags once and serves them from one cached object. Instance fills the cache on
 * first use, through FromJson when the file yields text and from the member defaults otherwise.
 * Reload destroys the object, so references from earlier calls end with it.
 */
#include "game/config/GameSetting.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/config/JsonAsset.h"

namespace CoreSystem {
namespace {
std::unique_ptr<GameSetting>& Cached() {
  static std::unique_ptr<GameSetting> cached;
  return cached;
}

bool Flag(const nlohmann::json& json, const char* name, const std::string& where) {
  auto it = json.find(name);
  // An absent flag stays silent; only a wrong type is logged, so the number 1 or a quoted "true"
  // reads as false with an error.
  if (it == json.end()) return false;
  if (!it->is_boolean()) {
    engine::Log::Error(where, ": the flag \"", name, "\" is not true or false; it reads as false");
    return false;
  }
  return it->get<bool>();
}
}  // namespace

GameSetting GameSetting::FromJson(const std::string& text, const std::string& where) {
  GameSetting setting;
  nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    engine::Log::Error(where, ": not a JSON object of flags; every flag reads as false");
    return setting;
  }
  setting.SKIP_MODE = Flag(json, "SKIP_MODE", where);
  setting.ROUTE_ALL_UNLOCK = Flag(json, "ROUTE_ALL_UNLOCK", where);
  setting.Cheat_DebugLog_Mode = Flag(json, "Cheat_DebugLog_Mode", where);
  return setting;
}

const GameSetting& GameSetting::Instance() {
  auto& cached = Cached();
  if (!cached) {
    // kResourcePath carries no extension, so it is added here.
    const std::string relative = std::string(kResourcePath) + ".json";
    if (auto text = ReadContentText(relative)) {
      cached = std::make_unique<GameSetting>(FromJson(*text, relative));
    } else {
      cached = std::make_unique<GameSetting>();
    }
  }
  return *cached;
}

void GameSetting::Reload() { Cached().reset(); }

}  // namespace CoreSystem
