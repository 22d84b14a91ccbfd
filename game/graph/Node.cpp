/*
 * Loads a record into a box, places it, and gives links a snapshot of the result. Init has to come
 * before placement, because placing reads the record's offset and the size Init may have set. Both
 * steps restart the count of links drawn into the box.
 */
#include "game/graph/Node.h"

#include <string>

#include "engine/node/Node.h"
#include "engine/ui/Text.h"

namespace Timeline3 {

void Node::Init(const NodeData& nodeData) {
  data = nodeData;
  // Built with to_string (the same digits as Format, without a stream per box: a build of
  // thousands of boxes names each one again).
  if (label) label->SetText("Node " + std::to_string(data.groupIndex()) + " - " + std::to_string(data.index()));
  inputLinkIndex = 0;
  const engine::Vec2 size = data.size();
  // One positive component is enough to apply the whole size; (0, 0) leaves the box at its current
  // size.
  if (size.x > 0 || size.y > 0) Transform().SetSizeDelta(size);
}

void Node::SetAnchoredPosition(float x, float y) {
  anchoredPosition = engine::Vec2{x, y} + data.offsetPosition();
  Transform().SetAnchoredPosition(anchoredPosition);
  DoInitLinkPoints();
  inputLinkIndex = 0;
}

void Node::DoInitLinkPoints() {
  const engine::Vec2 p = anchoredPosition;
  // Read from the transform, so a box resized after placement needs its link points computed
  // again.
  const engine::Vec2 size = Transform().SizeDelta();
  linkPoints[0] = {p.x, p.y + size.y / 2};
  linkPoints[1] = {p.x + size.x / 2, p.y};
  linkPoints[2] = {p.x, p.y - size.y / 2};
  linkPoints[3] = {p.x - size.x / 2, p.y};
}

LinkBox Node::LinkFacts() const {
  LinkBox box;
  box.linkPoints = linkPoints;
  box.center = anchoredPosition;
  box.size = Transform().SizeDelta();
  box.childCount = static_cast<int>(data.childIndexList().size());
  box.parentCount = data.parentCount();
  box.inputLinkIndex = inputLinkIndex;
  return box;
}

}  // namespace Timeline3
