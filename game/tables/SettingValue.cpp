/*
 * Moves a settings row into Table::SettingValue, reporting false for a taken number.
 */
#include "game/tables/SettingValue.h"

#include <utility>

#include "game/tables/Table.h"

bool SettingValue::Regist() { return Table::SettingValue.Add(std::move(*this)); }
