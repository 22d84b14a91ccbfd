#pragma once
// The ticket economy of the first play-through (the new game up to its first route ending), on
// the prover's state graph: the cheapest and the dearest way through each chapter, the rewarded
// videos the dearest way needs, and every choice where a player who never earns a ticket could
// be stuck (an error when no button is affordable then).
#include "tools/tables/StoryData.h"
#include "tools/tables/StoryExplorer.h"
#include "tools/tables/StoryProof.h"

namespace tables_tool {

void ComputeEconomy(const StoryExplorer& explorer, const StoryData& story, ProofReport& report);

}  // namespace tables_tool
