#pragma once
// One run-time setting, copied from a SettingValue record; its key trimmed of surrounding white
// space.
#include <string>

struct SettingValue;

namespace CoreSystem {

class SecuredSettingValue {
 public:
  SecuredSettingValue() = default;
  explicit SecuredSettingValue(const ::SettingValue& record);

  const std::string& ToKey() const { return _key; }
  int ToInt() const { return _intValue; }
  float ToFloat() const { return _floatValue; }
  const std::string& ToString() const { return _stringValue; }

 private:
  std::string _key;
  int _intValue = 0;
  float _floatValue = 0.0f;
  std::string _stringValue;
};

// The text without the white space around it.
std::string TrimSettingKey(const std::string& key);

}  // namespace CoreSystem
