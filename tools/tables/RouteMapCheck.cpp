/*
 * Runs the game's node file reader and column search over the route map and turns their errors
 * into findings. It then gathers the numbers the story knows and reports nodes that match none of
 * them. One entry takes the file from the story's assets folder, another takes a given file and
 * loads the story around it; both end in the same file check.
 */
#include "tools/tables/RouteMapCheck.h"

#include <set>

#include "engine/core/FileRead.h"
#include "game/graph/NodeColumns.h"
#include "game/graph/NodeFile.h"
#include "game/ui/timeline/RouteMapProgress.h"
#include "game/ui/timeline/RouteMapStyle.h"

namespace tables_tool {
namespace {

// Without one of these tables there is nothing to compare node numbers with, and valid nodes would
// be reported as unknown.
bool StoryHasTables(const StoryData& story) { return story.route.present || story.end.present || story.timeline.present; }

}  // namespace

void CheckRouteMap(const StoryData& story, Findings& findings) {
  if (!story.assets) return;
  const std::filesystem::path file = *story.assets / kRouteMapFile;
  std::error_code error;
  // A missing map is no finding. The error_code overload keeps a failed lookup from throwing.
  if (!std::filesystem::exists(file, error)) return;
  CheckRouteMapFile(file, story, findings);
}

void CheckRouteMapFile(const std::filesystem::path& file, const StoryData& story, Findings& findings) {
  const std::string name = story.assets && file.string().starts_with(story.assets->string())
                               ? std::string(kRouteMapFile)
                               : file.string();
  auto text = engine::ReadWholeFile(file.string());
  if (!text) {
    findings.Add({Severity::Error, "route-map", name, 0, false, text.ErrorMessage()});
    return;
  }
  Timeline3::NodeFile nodes = Timeline3::ParseNodeFile(text.Value(), vantor::ui::RouteMapConfiguration());
  // The column search runs only on a file that parsed without errors. It gets the same error list,
  // so it must come before the loop that reports it; the columns themselves are not needed.
  if (nodes.Ok()) (void)Timeline3::SearchColumns(nodes.records, nodes.errors);
  for (const Timeline3::NodeFileError& e : nodes.errors) {
    const std::string where = e.field.empty() ? "" : "field " + e.field + ": ";
    findings.Add({Severity::Error, "route-map", name, static_cast<size_t>(e.line), false, where + e.message});
  }
  if (!StoryHasTables(story)) return;
  std::set<int> chapters;
  for (const auto& [chapter, table] : story.chatData) chapters.insert(chapter);
  // A chapter counts if it has a chat table or a timeline entry.
  for (const ::Timeline& entry : story.timeline.records) chapters.insert(entry.chapter);
  std::set<int> routes, endings;
  for (const ::Route& route : story.route.records) routes.insert(route.num);
  for (const ::End& end : story.end.records) endings.insert(end.num);
  for (const Timeline3::NodeData& record : nodes.records) {
    const int n = record.index();
    // The range applies to chapters alone: a number above the last chapter can still name a route
    // or an ending.
    const bool chapter = n >= 1 && n <= vantor::ui::kRouteMapLastChapter && chapters.contains(n);
    if (chapter || routes.contains(n) || endings.contains(n)) continue;
    findings.Add({Severity::Error, "route-map", name, static_cast<size_t>(record.line()), false,
                  "field number: node " + std::to_string(n) +
                      " names no chapter of the story, no Route record and no End record"});
  }
}

Findings CheckRouteMapOf(const std::filesystem::path& folder, const std::optional<std::filesystem::path>& assets,
                         const std::filesystem::path& file) {
  // Problems met while loading the story go into a list of their own that is dropped, so the
  // caller sees findings about the node file only.
  Findings loading;
  const StoryData story = LoadStory(folder, assets, loading);
  Findings findings;
  CheckRouteMapFile(file, story, findings);
  return findings;
}

}  // namespace tables_tool
