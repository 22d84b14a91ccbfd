#include "game/config/SecuredSettingValue.h"

#include "game/tables/SettingValue.h"

namespace CoreSystem {

std::string TrimSettingKey(const std::string& key) {
  const char* blanks = " \t\r\n\f\v";
  const size_t first = key.find_first_not_of(blanks);
  if (first == std::string::npos) return {};
  const size_t last = key.find_last_not_of(blanks);
  return key.substr(first, last - first + 1);
}

SecuredSettingValue::SecuredSettingValue(const ::SettingValue& record)
    : _key(TrimSettingKey(record.key)),
      _intValue(record.intValue),
      _floatValue(record.floatValue),
      _stringValue(record.stringValue) {}

}  // namespace CoreSystem
