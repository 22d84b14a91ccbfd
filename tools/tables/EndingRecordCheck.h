#pragma once
// A chat record that shows an ending, a dream ending or a death ends the conversation there: the
// story scene owns the screen and the position. Next ids on such a record are never followed, and
// the check warns about them (the writer most likely meant them to run).
#include "tools/tables/Findings.h"
#include "tools/tables/StoryData.h"

namespace tables_tool {

void CheckEndingRecords(const StoryData& story, Findings& findings);

}  // namespace tables_tool
