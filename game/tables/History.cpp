/*
 * Hands the record over to Table::History and returns Add's result.
 */
#include "game/tables/History.h"

#include <utility>

#include "game/tables/Table.h"

bool History::Regist() { return Table::History.Add(std::move(*this)); }
