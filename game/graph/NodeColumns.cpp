/*
 * Sorts records into columns by their depth below the first record, which serves as the root.
 * Child numbers are resolved to record positions, then a depth-first walk sets depths and detects
 * cycles, and records it never met are reported. Group indices, parent counts and columns are
 * written only if no step added an error, so after a failure the records are unchanged and the
 * result is empty.
 */
#include "game/graph/NodeColumns.h"

#include <unordered_map>

#include "engine/core/Format.h"

namespace Timeline3 {
namespace {

enum class Mark : uint8_t { Unseen, OnPath, Done };

}  // namespace

NodeColumns SearchColumns(std::vector<NodeData>& records, std::vector<NodeFileError>& errors) {
  NodeColumns columns;
  if (records.empty()) return columns;
  // The caller's list may already hold errors, so failure is judged by growth, not by whether the
  // list is empty.
  const size_t errorsBefore = errors.size();
  std::unordered_map<int, size_t> positionOf;
  positionOf.reserve(records.size());
  // emplace keeps the first entry, so a number that occurs twice resolves to the earlier record.
  for (size_t i = 0; i < records.size(); ++i) positionOf.emplace(records[i].index(), i);
  // The children as record positions; a child that names no record is an error here already.
  std::vector<std::vector<size_t>> children(records.size());
  for (size_t i = 0; i < records.size(); ++i) {
    for (int child : records[i].childIndexList()) {
      auto it = positionOf.find(child);
      if (it == positionOf.end()) {
        errors.push_back({records[i].line(), "children",
                          engine::Format("node {0} names child {1}, which is not in the file", records[i].index(),
                                         child)});
        continue;
      }
      children[i].push_back(it->second);
    }
  }
  if (errors.size() != errorsBefore) return columns;

  // Depth-first from the root, iteratively (a long chain must not exhaust the stack). A node's
  // depth is set when the walk first meets it: that is the first path in child order.
  std::vector<Mark> marks(records.size(), Mark::Unseen);
  std::vector<int> depth(records.size(), -1);
  struct Frame {
    size_t node;
    size_t nextChild;
  };
  std::vector<Frame> path{{0, 0}};
  marks[0] = Mark::OnPath;
  depth[0] = 1;
  while (!path.empty()) {
    Frame& top = path.back();
    if (top.nextChild == children[top.node].size()) {
      marks[top.node] = Mark::Done;
      path.pop_back();
      continue;
    }
    const size_t child = children[top.node][top.nextChild++];
    // A child still on the path is the node itself or one of its ancestors, so this edge closes a
    // cycle. A child marked Done is merely shared between parents, which is allowed.
    if (marks[child] == Mark::OnPath) {
      errors.push_back({records[top.node].line(), "children",
                        engine::Format("node {0}: cycle through {1}", records[top.node].index(),
                                       records[child].index())});
      return columns;
    }
    // If the root lists A then B, and A lists B, then B is met through A and gets depth 3; the
    // root's own edge to B finds it Done and changes nothing.
    if (marks[child] == Mark::Unseen) {
      marks[child] = Mark::OnPath;
      depth[child] = depth[top.node] + 1;
      // Growing the vector can move its frames, so the reference top must not be used after this.
      path.push_back({child, 0});
    }
  }
  for (size_t i = 0; i < records.size(); ++i) {
    if (marks[i] == Mark::Unseen) {
      errors.push_back({records[i].line(), "number",
                        engine::Format("node {0} cannot be reached from the root node {1}", records[i].index(),
                                       records[0].index())});
    }
  }
  if (errors.size() != errorsBefore) return columns;

  // Counts are cleared in a loop of their own, because a parent may stand before its child in the
  // list and a later reset would wipe what it had added.
  for (NodeData& record : records) record.ResetParentCount();
  for (size_t i = 0; i < records.size(); ++i) {
    records[i].SetGroupIndex(depth[i]);
    columns[depth[i]].push_back(i);
    for (size_t child : children[i]) records[child].AddParentCount();
  }
  return columns;
}

}  // namespace Timeline3
