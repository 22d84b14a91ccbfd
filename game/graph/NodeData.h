#pragma once
// One record of the route graph's node file: a numbered node, its children, its box size and
// offset, its per-node alignment, and what the column search computes (its column and the number
// of links that enter it).
#include <vector>

#include "engine/node/Geometry.h"
#include "game/graph/Configuration.h"

namespace Timeline3 {

class NodeData {
 public:
  explicit NodeData(int index) : index_(index) {}

  int index() const { return index_; }
  // The column (depth, 1 for the root); -1 until computed.
  int groupIndex() const { return groupIndex_; }
  const std::vector<int>& childIndexList() const { return childIndexList_; }
  int parentCount() const { return parentCount_; }
  engine::Vec2 size() const { return size_; }
  engine::Vec2 offsetPosition() const { return offsetPosition_; }
  Align align() const { return align_; }
  // The line of the node file the record came from (1 is the header); 0 for records made in code.
  int line() const { return line_; }

  void SetSize(float width, float height) { size_ = {width, height}; }
  void SetOffsetPosition(float x, float y) { offsetPosition_ = {x, y}; }
  void SetAlign(Align align) { align_ = align; }
  void SetGroupIndex(int groupIndex) { groupIndex_ = groupIndex; }
  void AddParentCount() { ++parentCount_; }
  void ResetParentCount() { parentCount_ = 0; }
  void AddChild(int childIndex) { childIndexList_.push_back(childIndex); }
  // Whether the child list holds that node's number.
  bool CheckChild(const NodeData& child) const;
  void SetLine(int line) { line_ = line; }

 private:
  int index_;
  int groupIndex_ = -1;
  std::vector<int> childIndexList_;
  int parentCount_ = 0;
  engine::Vec2 size_{0, 0};
  engine::Vec2 offsetPosition_{0, 0};
  Align align_ = Align::Left;
  int line_ = 0;
};

}  // namespace Timeline3
