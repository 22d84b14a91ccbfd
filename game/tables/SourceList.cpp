/*
 * Moves an image record into Table::SourceList, reporting false for a taken number.
 */
#include "game/tables/SourceList.h"

#include <utility>

#include "game/tables/Table.h"

bool SourceList::Regist() { return Table::SourceList.Add(std::move(*this)); }
