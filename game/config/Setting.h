#pragma once
// The run-time settings: setting name -> value, built once from the SettingValue table.
//
// The names the game reads ("USER_TICKET_DEFAULT_AMOUNT", "INTERSTITIAL_AD_COOL_SEC_TIME_MAX",
// "DEFAULT_GAME_SPEED") must be in the data set. A duplicate key, and a name that is not there,
// are data errors: they are logged with the key (a missing name then reads as 0 or the empty
// text), and Init() answers them.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "game/config/SecuredSettingValue.h"

namespace CoreSystem {

class Setting {
 public:
  // Builds the dictionary from Table::SettingValue in table order. A second row with the same
  // trimmed key is reported and ignored. Calling it again rebuilds from the table.
  engine::Status Init();

  int ToInt(const std::string& myKey) const;
  float ToFloat(const std::string& myKey) const;
  std::string ToString(const std::string& myKey) const;

  bool Contains(const std::string& myKey) const { return values_.contains(myKey); }
  size_t Count() const { return values_.size(); }

  static constexpr const char* USER_TICKET_DEFAULT_AMOUNT = "USER_TICKET_DEFAULT_AMOUNT";
  static constexpr const char* INTERSTITIAL_AD_COOL_SEC_TIME_MAX = "INTERSTITIAL_AD_COOL_SEC_TIME_MAX";
  static constexpr const char* DEFAULT_GAME_SPEED = "DEFAULT_GAME_SPEED";

 private:
  const SecuredSettingValue* Find(const std::string& myKey) const;

  std::map<std::string, SecuredSettingValue> values_;
};

}  // namespace CoreSystem
