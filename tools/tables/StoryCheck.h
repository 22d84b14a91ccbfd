#pragma once
// The story linter: everything in a story that would go wrong at run time, or that a writer most
// likely did not mean, as errors and warnings that name the file and the row.
//
// Errors: duplicate numbers where a table forbids them, cut-short files, next ids and restart
// ids that name no record, condition and command values that raise when they run, choices whose
// texts or next ids do not fit the choice kind, chat records without texts, achievement and
// archive numbers with gaps, pictures and audio ids that do not exist.
// Warnings: records no chapter start reaches, empty text cells per language, references to
// records that are missing but only degrade what is shown, values that make a command do nothing.
#include <filesystem>
#include <optional>

#include "tools/tables/Findings.h"
#include "tools/tables/StoryData.h"

namespace tables_tool {

void CheckStory(const StoryData& story, Findings& findings);

// Loads the folder (TSV sources or .bytes files) and checks it.
Findings CheckFolder(const std::filesystem::path& folder, const std::optional<std::filesystem::path>& assets);

}  // namespace tables_tool
