/*
 * Hands the record over to Table::EndingList and returns Add's result.
 */
#include "game/tables/EndingList.h"

#include <utility>

#include "game/tables/Table.h"

bool EndingList::Regist() { return Table::EndingList.Add(std::move(*this)); }
