/*
 * Hands the record over to Table::ChatLanguage and returns Add's result.
 */
#include "game/tables/ChatLanguage.h"

#include <utility>

#include "game/tables/Table.h"

bool ChatLanguage::Regist() { return Table::ChatLanguage.Add(std::move(*this)); }
