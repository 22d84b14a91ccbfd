#pragma once
// The character numbers index the player's saved character list (one entry per record, by
// number), so `check` requires Character.num to run from 0 without gaps or repeats.
#include "tools/tables/Findings.h"
#include "tools/tables/StoryData.h"

namespace tables_tool {

void CheckCharacterNumbers(const StoryData& story, Findings& findings);

}  // namespace tables_tool
