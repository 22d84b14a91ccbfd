#pragma once
// What the route map shows of the player's progress. A node of the route map's file is a
// chapter (numbers 1 to 16), a route (a Route record) or an ending (an End record: an ending, a
// dream or a death), and is reached when:
//   a chapter   the furthest chat id reached (or the current one) is in it or a later chapter,
//               or one of its routes is cleared;
//   a route     it is cleared (set by the story);
//   an ending   it has been shown, or a node it leads to is reached (a dream that opens the next
//               chapter), or, for saves made before endings were recorded, it is the only child
//               of a cleared route and the story has been cleared at least once.
// Numbers that name none of these are never shown (`velm-tables check` refuses them).
#include <string>
#include <unordered_set>
#include <vector>

#include "game/graph/NodeData.h"

namespace vantor::ui {

enum class RouteMapNodeKind { Chapter, Route, Ending, Unknown };

inline constexpr int kRouteMapLastChapter = 16;

RouteMapNodeKind RouteMapKindOf(int number);
// The node's title in the current language.
std::string RouteMapTitleOf(int number);
// The numbers of the records the player has reached.
std::unordered_set<int> ReachedRouteMapNodes(const std::vector<Timeline3::NodeData>& records);

}  // namespace vantor::ui
