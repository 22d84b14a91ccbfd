/*
 * Finds whether one node lists another as its child by scanning for its number.
 */
#include "game/graph/NodeData.h"

#include <algorithm>

namespace Timeline3 {

bool NodeData::CheckChild(const NodeData& child) const {
  return std::find(childIndexList_.begin(), childIndexList_.end(), child.index()) != childIndexList_.end();
}

}  // namespace Timeline3
