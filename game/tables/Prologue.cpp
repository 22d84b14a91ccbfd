/*
 * Moves a prologue record into Table::Prologue, reporting false for a taken number.
 */
#include "game/tables/Prologue.h"

#include <utility>

#include "game/tables/Table.h"

bool Prologue::Regist() { return Table::Prologue.Add(std::move(*this)); }
