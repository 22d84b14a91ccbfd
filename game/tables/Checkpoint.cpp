/*
 * Hands the record over to Table::Checkpoint and returns Add's result.
 */
#include "game/tables/Checkpoint.h"

#include <utility>

#include "game/tables/Table.h"

bool Checkpoint::Regist() { return Table::Checkpoint.Add(std::move(*this)); }
