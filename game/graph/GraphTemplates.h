#pragma once
// The looks of the route graph: the node box, the link object and the line piece, built from
// one style. The templates are long-lived (pools key their instances by template address); the
// view keeps the set it is made with.
#include "engine/node/NodeTemplate.h"
#include "engine/platform/RenderDevice.h"
#include "engine/resource/Sprite.h"

namespace Timeline3 {

enum class LinkKind { Plain, Skinned };  // Link or SkinLink

struct GraphStyle {
  engine::Color box{255, 255, 255, 255};
  engine::Color boxInk{40, 44, 60, 255};
  engine::Color line{120, 132, 170, 255};
  engine::Color corner{120, 132, 170, 255};
  float fontSize = 40;
  float labelPadding = 24;     // between the box edge and its label
  float lineThickness = 8;
  engine::SpritePtr boxSprite;  // sliced; a plain rectangle when null
  LinkKind linkKind = LinkKind::Skinned;
};

struct GraphTemplates {
  engine::NodeTemplate node;
  engine::NodeTemplate link;
  engine::NodeTemplate piece;
  float lineThickness = 8;
};

GraphTemplates MakeGraphTemplates(const GraphStyle& style);

}  // namespace Timeline3
