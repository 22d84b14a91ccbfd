/*
 * Writes a laid-out view as plain text, from the canvas down to the pieces of each link. It only
 * reads the view, so the layout must have been made before. Boxes and links appear in the order of
 * the view's own lists, so a change of that order changes the text.
 */
#include "game/graph/GraphDump.h"

#include <cmath>
#include <cstdio>

#include "game/graph/TimelineView.h"

namespace Timeline3 {
namespace {

std::string Number(float value) {
  const float rounded = std::round(value * 100) / 100;
  char text[32];
  if (rounded == std::floor(rounded)) {
    std::snprintf(text, sizeof text, "%.0f", rounded == 0 ? 0.0 : static_cast<double>(rounded));
  } else {
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(rounded));
    std::string s = text;
    while (s.back() == '0') s.pop_back();
    return s;
  }
  return text;
}

std::string Point(engine::Vec2 p) { return "(" + Number(p.x) + ", " + Number(p.y) + ")"; }
std::string Size(engine::Vec2 s) { return Number(s.x) + " x " + Number(s.y); }

}  // namespace

std::string DumpGraphLayout(const TimelineView& view) {
  std::string out = "canvas " + Size(view.NodeCanvasSize()) + "\n";
  out += "columns " + std::to_string(view.NodeWidth()) + ", largest " + std::to_string(view.NodeHeight()) + "\n";
  for (const NodeData& data : view.NodeDataList()) {
    const Node* box = view.FindBox(data.index());
    // Data without a box has no position or size to print.
    if (!box) continue;
    out += "box " + std::to_string(data.index()) + " column " + std::to_string(data.groupIndex()) + " at " +
           Point(box->anchoredPosition) + " size " + Size(box->Transform().SizeDelta()) + "\n";
  }
  for (const LinkBase* link : view.LinkContainer()) {
    const LinkShape& shape = link->Shape();
    out += "link " + std::to_string(link->ParentNode()->data.index()) + " -> " +
           std::to_string(link->ChildNode()->data.index()) + " at " + Point(shape.position) + "\n";
    for (const engine::NodeHandle& h : link->Pieces()) {
      const engine::Node* piece = h.Get();
      // A handle can give null; such a piece is passed over.
      if (!piece) continue;
      const engine::RectTransform& t = piece->Transform();
      out += "  piece at " + Point(t.AnchoredPosition()) + " size " + Size(t.SizeDelta());
      if (t.Rotation() != 0) out += " turned " + Number(t.Rotation());
      out += "\n";
    }
    // Corners are listed for skinned links only.
    if (link->Skinned()) {
      for (const LinkCorner& corner : shape.corners) {
        out += "  corner " + std::to_string(corner.index) + " at " + Point(corner.position) + "\n";
      }
    }
  }
  return out;
}

}  // namespace Timeline3
