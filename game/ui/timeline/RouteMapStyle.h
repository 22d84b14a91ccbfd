#pragma once
// The route map's fixed configuration and look, shared by the timeline's route map page, the
// headless route graph runner and the widget gallery.
#include "engine/platform/RenderDevice.h"
#include "game/graph/Configuration.h"
#include "game/graph/GraphTemplates.h"

namespace vantor::ui {

// 300 x 300 cells, 200 gaps, 100 borders, columns left to right, packed to the top, bent links.
Timeline3::Configuration RouteMapConfiguration();

engine::Color RouteMapPageColour();

// The boxes are rounded when a device is given (their sprite is made on it), plain otherwise.
Timeline3::GraphStyle RouteMapGraphStyle(engine::RenderDevice* device,
                                         Timeline3::LinkKind kind = Timeline3::LinkKind::Skinned);

}  // namespace vantor::ui
