/*
 * Keeps the settings in a map that Init rebuilds from the table. The typed getters share Find,
 * which logs an unknown name and returns null, and they turn that null into zero or empty text.
 * Init has to run first, since before it every lookup misses.
 */
#include "game/config/Setting.h"

#include "engine/core/Log.h"
#include "game/tables/Table.h"

namespace CoreSystem {

engine::Status Setting::Init() {
  values_.clear();
  std::string problems;
  for (const ::SettingValue& record : Table::SettingValue) {
    SecuredSettingValue value(record);
    // A copy, because value is moved from below and the duplicate message still needs the key.
    const std::string key = value.ToKey();
    if (!values_.emplace(key, std::move(value)).second) {
      const std::string problem =
          engine::Concat("duplicate setting key \"", key, "\" (SettingValue row ", record.num, "); the first is kept");
      engine::Log::Error(problem);
      if (!problems.empty()) problems += "; ";
      problems += problem;
    }
  }
  if (!problems.empty()) return engine::Error{problems};
  return {};
}

// The name is compared exactly, without trimming, and the pointer lasts until the next Init.
const SecuredSettingValue* Setting::Find(const std::string& myKey) const {
  auto it = values_.find(myKey);
  if (it != values_.end()) return &it->second;
  engine::Log::Error("missing setting \"", myKey, "\": no SettingValue row has this key");
  return nullptr;
}

int Setting::ToInt(const std::string& myKey) const {
  const SecuredSettingValue* value = Find(myKey);
  return value ? value->ToInt() : 0;
}

float Setting::ToFloat(const std::string& myKey) const {
  const SecuredSettingValue* value = Find(myKey);
  return value ? value->ToFloat() : 0.0f;
}

std::string Setting::ToString(const std::string& myKey) const {
  const SecuredSettingValue* value = Find(myKey);
  return value ? value->ToString() : std::string();
}

}  // namespace CoreSystem
