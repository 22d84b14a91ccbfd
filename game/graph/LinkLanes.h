#pragma once
// The lanes of one column's links: each link of a column bends in the gap to the next column at
// its own distance from the column (its order times a margin), so the bends of many links do not
// lie on top of each other. Ascending links (the child higher, or further right when vertical)
// and descending ones get separate lane groups; level links join one of them.
//
// Links are given in visiting order: node by node in the column's file order, child by child in
// list order. "Level" compares the parent's exit and the child's entry within kLevelTolerance,
// so positions that differ only by rounding count as level.
#include <vector>

namespace Timeline3 {

inline constexpr float kLevelTolerance = 0.01f;

struct ColumnLink {
  int childPosition = 0;     // j: the child's position in the parent's child list
  int parentChildCount = 0;  // the parent's number of children
  float exit = 0;            // the parent's exit point on the cross axis (y horizontal, x vertical)
  float entry = 0;           // the child's entry point on the same axis
};

struct LaneOrder {
  int order = 0;      // the link order index
  float margin = 0;   // the link order margin
};

// One lane order per link, in the same order; `laneSpace` is the gap between the columns.
std::vector<LaneOrder> PlanColumnLanes(const std::vector<ColumnLink>& links, bool horizontal, float laneSpace);

}  // namespace Timeline3
