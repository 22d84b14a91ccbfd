/*
 * Hands the record over to Table::Character; don't read it afterwards.
 */
#include "game/tables/Character.h"

#include <utility>

#include "game/tables/Table.h"

bool Character::Regist() { return Table::Character.Add(std::move(*this)); }
