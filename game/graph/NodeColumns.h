#pragma once
// The column search of the route graph: every node's column is its depth on the first path a
// depth-first walk from the root meets, children tried in list order. One walk with a visited
// set gives the same columns as searching each node from the root again, in time linear in the
// number of links (a search per node re-walks every shared part of the graph, which is
// exponential on lattice-like graphs).
//
// The walk also refuses what would make the columns meaningless: a child number that names no
// record, a cycle ("node N: cycle through M") and a node the root does not reach. Each error
// names the line and the field of the record at fault.
#include <map>
#include <vector>

#include "game/graph/NodeData.h"
#include "game/graph/NodeFile.h"

namespace Timeline3 {

// Column number (from 1) to the positions in `records` of that column's nodes, in file order;
// the map's order is the columns' order.
using NodeColumns = std::map<int, std::vector<size_t>>;

// Sets groupIndex and parentCount of every record (the first one is the root) and returns the
// columns; on an error the records keep groupIndex -1 and the columns are empty.
NodeColumns SearchColumns(std::vector<NodeData>& records, std::vector<NodeFileError>& errors);

}  // namespace Timeline3
