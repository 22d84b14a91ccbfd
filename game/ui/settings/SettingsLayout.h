#pragma once
// The placing both parts of the settings screen use (the screen and its accessibility section):
// elements hang from the top of their parent, centred on x.
#include "engine/node/Node.h"

namespace vantor::ui::settings {

// y is the distance of the element's centre below the parent's top.
inline void PlaceTop(engine::Node& node, float x, float y, engine::Vec2 size) {
  engine::RectTransform& t = node.Transform();
  t.SetAnchors({0.5f, 1}, {0.5f, 1});
  t.SetPivot({0.5f, 0.5f});
  t.SetAnchoredPosition({x, -y});
  t.SetSizeDelta(size);
}

}  // namespace vantor::ui::settings
