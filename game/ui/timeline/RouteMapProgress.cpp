/*
 * Decides which nodes of the route map count as reached, and finds the title each one shows. The
 * kind of a number picks both its title source and its progress test. Reached nodes come in two
 * steps: first from the saved progress alone, then backwards from reached nodes to the endings
 * that lead to them.
 */
#include "game/ui/timeline/RouteMapProgress.h"

#include <algorithm>
#include <unordered_map>

#include "game/config/Define.h"
#include "game/localisation/StringTable.h"
#include "game/progress/DataManager.h"
#include "game/tables/Table.h"

namespace vantor::ui {

using vantor::util::DataManager;

// The tables win over the chapter range: a number from 1 to 16 that is also in the Route or End
// table is not a chapter.
RouteMapNodeKind RouteMapKindOf(int number) {
  if (Table::Route.Contains(number)) return RouteMapNodeKind::Route;
  if (Table::End.Contains(number)) return RouteMapNodeKind::Ending;
  if (number >= 1 && number <= kRouteMapLastChapter) return RouteMapNodeKind::Chapter;
  return RouteMapNodeKind::Unknown;
}

std::string RouteMapTitleOf(int number) {
  const Manager::StringTable strings;
  switch (RouteMapKindOf(number)) {
    case RouteMapNodeKind::Route: return strings.Lang(Table::Route.Find(number)->titleID).content;
    case RouteMapNodeKind::Ending: return strings.Lang(number).content;  // End numbers are language rows
    case RouteMapNodeKind::Chapter:
      // The first entry of the chapter gives the title; a chapter without an entry shows its bare
      // number.
      for (const ::Timeline& entry : Table::Timeline) {
        if (entry.chapter == number) return strings.Lang(entry.titleID).content;
      }
      return std::to_string(number);
    case RouteMapNodeKind::Unknown: break;
  }
  return std::to_string(number);
}

std::unordered_set<int> ReachedRouteMapNodes(const std::vector<Timeline3::NodeData>& records) {
  const int furthestChapter = std::max(vantor::global::Define::ChapterOf(DataManager::Id()),
                                       vantor::global::Define::ChapterOf(DataManager::TimeLineChatID()));
  std::unordered_set<int> reached;
  std::unordered_map<int, std::vector<int>> parents;
  for (const Timeline3::NodeData& record : records) {
    for (int child : record.childIndexList()) parents[child].push_back(record.index());
    const int n = record.index();
    switch (RouteMapKindOf(n)) {
      case RouteMapNodeKind::Chapter:
        // With 7 as the furthest chapter, 1 to 7 pass the first test, while 9 needs
        // CheckUnlockRouteByChapter.
        if (n <= furthestChapter || DataManager::CheckUnlockRouteByChapter(n)) reached.insert(n);
        break;
      case RouteMapNodeKind::Route:
        if (DataManager::GetRouteState(n)) reached.insert(n);
        break;
      case RouteMapNodeKind::Ending:
        if (DataManager::GetEndingState(n)) reached.insert(n);
        break;
      case RouteMapNodeKind::Unknown: break;
    }
  }
  const bool cleared = DataManager::ClearCount() > 0;
  auto onlyChildOfClearedRoute = [&](int ending) {
    for (const Timeline3::NodeData& record : records) {
      if (record.childIndexList().size() == 1 && record.childIndexList()[0] == ending &&
          RouteMapKindOf(record.index()) == RouteMapNodeKind::Route && reached.contains(record.index())) {
        return true;
      }
    }
    return false;
  };
  // Endings reached through what follows them, until nothing changes (a dream opens a chapter
  // that opens the next dream...).
  for (bool changed = true; changed;) {
    // An ending may be listed before the node that proves it. With A leading to B, B to a reached
    // chapter, and A listed first, pass one adds B, pass two adds A and pass three changes
    // nothing. The set only grows, so the loop ends.
    changed = false;
    for (const Timeline3::NodeData& record : records) {
      const int n = record.index();
      if (reached.contains(n) || RouteMapKindOf(n) != RouteMapNodeKind::Ending) continue;
      const bool leadsOn = std::any_of(record.childIndexList().begin(), record.childIndexList().end(),
                                       [&](int child) { return reached.contains(child); });
      if (leadsOn || (cleared && onlyChildOfClearedRoute(n))) {
        reached.insert(n);
        changed = true;
      }
    }
  }
  return reached;
}

}  // namespace vantor::ui
