/*
 * Moves a route record into Table::Route, reporting false for a taken number.
 */
#include "game/tables/Route.h"

#include <utility>

#include "game/tables/Table.h"

bool Route::Regist() { return Table::Route.Add(std::move(*this)); }
