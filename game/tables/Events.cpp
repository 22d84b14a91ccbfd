/*
 * Hands the record over to Table::Events and returns Add's result.
 */
#include "game/tables/Events.h"

#include <utility>

#include "game/tables/Table.h"

bool Events::Regist() { return Table::Events.Add(std::move(*this)); }
