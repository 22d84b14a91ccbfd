/*
 * Copies one table record into a setting, trimming only the key; the text value is taken as it
 * stands.
 */
#include "game/config/SecuredSettingValue.h"

#include "game/tables/SettingValue.h"
#include "game/util/PelUtil.h"

namespace CoreSystem {

std::string TrimSettingKey(const std::string& key) { return pelkit::util::PelUtil::Trim(key); }

SecuredSettingValue::SecuredSettingValue(const ::SettingValue& record)
    : _key(TrimSettingKey(record.key)),
      _intValue(record.intValue),
      _floatValue(record.floatValue),
      _stringValue(record.stringValue) {}

}  // namespace CoreSystem
