/*
 * Supplies the layout settings and colours with which the route map's graph is drawn, as plain
 * values built afresh on each call.
 */
#include "game/ui/timeline/RouteMapStyle.h"

#include "game/story/ChatCellTemplates.h"

namespace vantor::ui {

Timeline3::Configuration RouteMapConfiguration() {
  Timeline3::Configuration config;
  config.Init(300, 300, 200, 200, Timeline3::Align::Top, true, true, true, Timeline3::LinkLineType::Bent, 0,
              Timeline3::EndPointPosType::Out, 100, 100, false);
  return config;
}

engine::Color RouteMapPageColour() { return {236, 238, 243, 255}; }

Timeline3::GraphStyle RouteMapGraphStyle(engine::RenderDevice* device, Timeline3::LinkKind kind) {
  Timeline3::GraphStyle style;
  style.box = {255, 255, 255, 255};
  style.boxInk = {40, 44, 60, 255};
  // Lines and corners share one colour so that a bent link reads as a single stroke.
  style.line = style.corner = {128, 138, 176, 255};
  style.fontSize = 40;
  style.lineThickness = 8;
  style.linkKind = kind;
  // Without a device the sprite stays unset, so a caller with no renderer can still use the style.
  if (device) style.boxSprite = MakeBubble(*device);
  return style;
}

}  // namespace vantor::ui
