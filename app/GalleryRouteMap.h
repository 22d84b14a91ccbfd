#pragma once
// The widget gallery's pages of the route graph: one sample graph in each orientation, alignment
// and link kind.
#include <functional>
#include <string>
#include <vector>

#include "engine/node/Node.h"
#include "engine/platform/RenderDevice.h"

struct GalleryRouteGraphPage {
  std::string file;  // the picture's name
  std::function<void(engine::Node& root, engine::RenderDevice& device)> build;
};

std::vector<GalleryRouteGraphPage> GalleryRouteGraphPages();
