/*
 * Hands the record over to Table::Language and returns Add's result.
 */
#include "game/tables/Language.h"

#include <utility>

#include "game/tables/Table.h"

bool Language::Regist() { return Table::Language.Add(std::move(*this)); }
