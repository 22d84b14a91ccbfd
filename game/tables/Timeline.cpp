/*
 * Moves a timeline entry into Table::Timeline, reporting false for a taken number.
 */
#include "game/tables/Timeline.h"

#include <utility>

#include "game/tables/Table.h"

bool Timeline::Regist() { return Table::Timeline.Add(std::move(*this)); }
