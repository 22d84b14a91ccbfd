#pragma once
// A text dump of a laid-out route graph: the canvas size, every box's number, column, position
// and size, and every link with its pieces (position, size, turn) and corners, as drawn. Authors
// and tests compare it; numbers print with at most two decimals.
#include <string>

namespace Timeline3 {

class TimelineView;

std::string DumpGraphLayout(const TimelineView& view);

}  // namespace Timeline3
