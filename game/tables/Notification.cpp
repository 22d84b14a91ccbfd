/*
 * Hands the record over to Table::Notification and returns Add's result.
 */
#include "game/tables/Notification.h"

#include <utility>

#include "game/tables/Table.h"

bool Notification::Regist() { return Table::Notification.Add(std::move(*this)); }
