/*
 * Gives each link of a column an order and a margin in three passes: count the rising and falling
 * links, count the level ones into a group, then hand out lanes in link order. Each group has its
 * own margin and its own running counter, and the two counters run in opposite directions. The
 * passes depend on SlopeOf judging a link the same way each time.
 */
#include "game/graph/LinkLanes.h"

#include <cmath>

namespace Timeline3 {
namespace {

enum class Slope { Ascending, Descending, Level };

Slope SlopeOf(const ColumnLink& link) {
  if (std::fabs(link.exit - link.entry) <= kLevelTolerance) return Slope::Level;
  return link.exit < link.entry ? Slope::Ascending : Slope::Descending;
}

}  // namespace

std::vector<LaneOrder> PlanColumnLanes(const std::vector<ColumnLink>& links, bool horizontal, float laneSpace) {
  // Pass 1: the two groups.
  int ascending = 0, descending = 0;
  for (const ColumnLink& link : links) {
    const Slope slope = SlopeOf(link);
    if (slope == Slope::Ascending) ++ascending;
    if (slope == Slope::Descending) ++descending;
  }
  // Pass 2: level links join a group.
  for (const ColumnLink& link : links) {
    if (SlopeOf(link) != Slope::Level) continue;
    // The references pick the group by axis: a level first child joins descending when horizontal
    // and ascending when vertical, provided that group already has a link. If the column has only
    // level links, both counts stay 0.
    int& first = horizontal ? descending : ascending;
    int& other = horizontal ? ascending : descending;
    if (link.childPosition == 0 && first >= 1) {
      ++first;
    } else if (ascending > 0 || descending > 0) {
      ++other;
    }
  }
  // Pass 3: the order and margin of each link.
  const float a = laneSpace / static_cast<float>(ascending + 1);
  const float b = laneSpace / static_cast<float>(descending + 1);
  int t = horizontal ? 0 : ascending - 1;
  int r = horizontal ? descending - 1 : 0;
  const int tStep = horizontal ? 1 : -1;
  const int rStep = horizontal ? -1 : 1;
  // Margin of the latest level link that took a group lane; a level only child reuses it with
  // order 0 when neither group has two links. It is 0 until such a link occurs.
  float remembered = 0;
  std::vector<LaneOrder> orders;
  orders.reserve(links.size());
  auto onT = [&](bool level) {
    orders.push_back({t, a});
    t += tStep;
    if (level) remembered = a;
  };
  auto onR = [&](bool level) {
    orders.push_back({r, b});
    r += rStep;
    if (level) remembered = b;
  };
  for (const ColumnLink& link : links) {
    switch (SlopeOf(link)) {
      case Slope::Ascending: onT(false); break;
      case Slope::Descending: onR(false); break;
      case Slope::Level:
        if (link.parentChildCount >= 2) {
          // The first child takes the group on its side; the others the other group.
          const bool firstChild = link.childPosition == 0;
          // One comparison serves both axes: a first child goes to descending when horizontal and
          // to ascending when vertical, and later children go the opposite way.
          if (firstChild == horizontal) {
            onR(true);
          } else {
            onT(true);
          }
        } else if (ascending >= 2) {
          onT(true);
        } else if (descending >= 2) {
          onR(true);
        } else {
          orders.push_back({0, remembered});
        }
        break;
    }
  }
  return orders;
}

}  // namespace Timeline3
