/*
 * Hands the record over to Table::End and returns Add's result.
 */
#include "game/tables/End.h"

#include <utility>

#include "game/tables/Table.h"

bool End::Regist() { return Table::End.Add(std::move(*this)); }
