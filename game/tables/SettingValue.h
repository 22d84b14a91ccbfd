#pragma once
// One entry of the run-time settings.
#include <cstdint>
#include <string>
#include <vector>

#include "game/tables/BReader.h"

struct SettingValue final : Record<SettingValue> {
  static constexpr const char* kTypeName = "SettingValue";
  static constexpr DuplicateRule kDuplicateRule = DuplicateRule::Error;

  int32_t num = 0;  // row number (key)
  std::string key;  // setting name; trimmed when the settings are built
  int32_t intValue = 0;  // value as integer
  float floatValue = 0.0f;  // value as real number
  std::string stringValue;  // value as text

  template <class Self, class Visitor>
  static void Fields(Self& self, Visitor& visit) {
    visit("num", self.num);
    visit("key", self.key);
    visit("intValue", self.intValue);
    visit("floatValue", self.floatValue);
    visit("stringValue", self.stringValue);
  }

  bool Regist() override;
  int NUM() const override { return num; }
};
