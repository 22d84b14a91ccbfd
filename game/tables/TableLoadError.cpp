/*
 * Joins file, record index, byte offset and message into one line.
 */
#include "game/tables/TableLoadError.h"

#include "engine/core/Format.h"

std::string TableLoadError::Describe() const {
  return engine::Concat(file, ": record ", recordIndex, " at byte ", byteOffset, ": ", message);
}
