#include "game/graph/GraphTemplates.h"

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/graph/Link.h"
#include "game/graph/Node.h"
#include "game/graph/SkinLink.h"

namespace Timeline3 {
namespace {

// A node anchored and pivoted at its parent's centre (every layout position is relative to it).
std::unique_ptr<engine::Node> Centred(const std::string& name, engine::Vec2 size) {
  auto n = std::make_unique<engine::Node>(name);
  engine::RectTransform& t = n->Transform();
  t.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  t.SetPivot({0.5f, 0.5f});
  t.SetSizeDelta(size);
  return n;
}

engine::ui::Image& Paint(engine::Node& n, engine::Color colour) {
  auto& image = n.AddComponent<engine::ui::Image>();
  image.SetColor(colour);
  image.SetRaycastTarget(false);
  return image;
}

}  // namespace

GraphTemplates MakeGraphTemplates(const GraphStyle& style) {
  GraphTemplates templates;
  templates.lineThickness = style.lineThickness;
  templates.node.name = "GraphNode";
  templates.node.build = [style] {
    auto box = Centred("GraphNode", {300, 300});
    auto& image = Paint(*box, style.box);
    if (style.boxSprite) {
      image.SetSprite(style.boxSprite);
      image.SetType(engine::ui::Image::Type::Sliced);
    }
    engine::Node& labelNode = box->CreateChild("Label");
    labelNode.Transform().SetStretch();
    labelNode.Transform().SetSizeDelta({-2 * style.labelPadding, -2 * style.labelPadding});
    auto& node = box->AddComponent<Node>();
    node.label = &engine::ui::AddLabel(labelNode, style.fontSize, style.boxInk);
    return box;
  };
  templates.piece.name = "GraphLinePiece";
  templates.piece.build = [style] {
    auto piece = Centred("GraphLinePiece", {style.lineThickness, style.lineThickness});
    Paint(*piece, style.line);
    return piece;
  };
  templates.link.name = "GraphLink";
  templates.link.build = [style] {
    auto link = Centred("GraphLink", {0, 0});
    if (style.linkKind == LinkKind::Plain) {
      link->AddComponent<Link>();
      return link;
    }
    auto& skin = link->AddComponent<SkinLink>();
    // The corners lie in a layer of their own beneath the pieces, hidden while no corner shows,
    // so the draw walk passes over a link without corners at one node instead of four.
    engine::Node& joints = link->CreateChild("Joints");
    joints.Transform().SetStretch();
    joints.SetActive(false);
    skin.jointLayer = joints.GetHandle();
    for (size_t i = 0; i < skin.jointPieces.size(); ++i) {
      engine::Node& joint = joints.AddChild(
          Centred("Joint" + std::to_string(i), {style.lineThickness, style.lineThickness}));
      Paint(joint, style.corner);
      joint.SetActive(false);
      skin.jointPieces[i] = joint.GetHandle();
    }
    return link;
  };
  return templates;
}

}  // namespace Timeline3
