#pragma once
// The box of one node of the route graph. It sits under the view's box layer, anchored at the
// view's centre; its label says "Node {groupIndex} - {index}" until the host gives it a title.
#include <array>

#include "engine/node/Component.h"
#include "engine/node/Geometry.h"
#include "game/graph/LinkGeometry.h"
#include "game/graph/NodeData.h"

namespace engine::ui { class Text; }

namespace Timeline3 {

class Node : public engine::Component {
 public:
  engine::ui::Text* label = nullptr;      // set by the box template
  engine::Vec2 anchoredPosition;          // laid-out position plus the data's offset
  std::array<engine::Vec2, 4> linkPoints;  // top, right, bottom, left edge centres
  int inputLinkIndex = 0;                 // links drawn into this box since it was placed
  NodeData data{0};

  // Takes the record: label, entry ports reset, and the record's size when it has one.
  void Init(const NodeData& nodeData);
  // Places the box at (x, y) plus the record's offset and recomputes its link points.
  void SetAnchoredPosition(float x, float y);
  void DoInitLinkPoints();
  void AddInputLinkIndex() { ++inputLinkIndex; }
  void OnClick() {}

  // What a link reads of this box.
  LinkBox LinkFacts() const;
};

}  // namespace Timeline3
