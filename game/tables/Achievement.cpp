/*
 * Stores an achievement by moving it into the achievement table.
 */
#include "game/tables/Achievement.h"

#include <utility>

#include "game/tables/Table.h"

bool Achievement::Regist() { return Table::Achievement.Add(std::move(*this)); }
