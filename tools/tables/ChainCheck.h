#pragma once
// The checks for chat chains that would hang or flood the game: records whose delay is not a
// finite number, is negative or absurdly long; node types the interpreter does not know (the
// chat stalls there); and loops of records none of which waits (a delay-0 loop adds a cell a
// frame and grows the save without end). Each is an error with its row; a loop that a condition
// or a random branch may leave is a warning.
#include "tools/tables/Findings.h"
#include "tools/tables/StoryData.h"

namespace tables_tool {

// The longest delay a record may have, in seconds.
inline constexpr float kLongestDelay = 600.0f;

void CheckChains(const StoryData& story, Findings& findings);

}  // namespace tables_tool
