#pragma once
// The story prover: plays every way through a story at once, by the chat interpreter's rules
// (conditions before commands, both sides of every random branch, every button of every choice,
// chapter changes, endings and their restarts), over the part of the progress state that the
// script's conditions read. Equal states are merged, so a story is explored in time and memory
// proportional to its distinct states; past ProveOptions::maxStates the search stops and says so.
//
// Starts, in this order (the first that reaches something gives its witness): the new game, every
// chapter start, every checkpoint (its snapshot), every ending's restart.
#include <filesystem>
#include <iosfwd>

#include "tools/tables/StoryData.h"
#include "tools/tables/StoryProof.h"

namespace tables_tool {

ProofReport ProveStory(const StoryData& story, const ProveOptions& options = {});

// prove SRC_DIR|DATA_DIR [--json] [--max-states N]: exit status 1 when the proof finds errors.
int RunProve(const std::filesystem::path& folder, bool json, const ProveOptions& options, std::ostream& out,
             std::ostream& err);

}  // namespace tables_tool
