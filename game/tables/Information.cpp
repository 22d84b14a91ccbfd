/*
 * Hands the record over to Table::Information and returns Add's result.
 */
#include "game/tables/Information.h"

#include <utility>

#include "game/tables/Table.h"

bool Information::Regist() { return Table::Information.Add(std::move(*this)); }
