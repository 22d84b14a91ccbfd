#pragma once
// The route map's node file ("RouteMap/RouteMap.txt" of the assets folder): the same reader and
// column search as the game's view, so every error names the line and the field, and every node
// must name a chapter, a Route record or an End record of the story.
#include <filesystem>
#include <optional>

#include "tools/tables/Findings.h"
#include "tools/tables/StoryData.h"

namespace tables_tool {

inline constexpr const char* kRouteMapFile = "RouteMap/RouteMap.txt";

// Checks the assets folder's route map, when the story has an assets folder with one.
void CheckRouteMap(const StoryData& story, Findings& findings);
// Checks one node file; `story` (may be empty) gives the chapters, routes and endings it may name.
void CheckRouteMapFile(const std::filesystem::path& file, const StoryData& story, Findings& findings);

// Loads the story of a folder (for its chapters, routes and endings) and checks only the node
// file given.
Findings CheckRouteMapOf(const std::filesystem::path& folder, const std::optional<std::filesystem::path>& assets,
                         const std::filesystem::path& file);

}  // namespace tables_tool
