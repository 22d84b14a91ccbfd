/*
 * Hands the record over to Table::PR and returns Add's result.
 */
#include "game/tables/PR.h"

#include <utility>

#include "game/tables/Table.h"

bool PR::Regist() { return Table::PR.Add(std::move(*this)); }
