/*
 * Hands the record over to Table::Credit and returns Add's result.
 */
#include "game/tables/Credit.h"

#include <utility>

#include "game/tables/Table.h"

bool Credit::Regist() { return Table::Credit.Add(std::move(*this)); }
