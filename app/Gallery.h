#pragma once
// The widget gallery: renders every user-interface widget offscreen and saves one PNG picture
// per scene into a folder, for looking at the widgets without running the game.
#include <string>

#include "engine/core/Result.h"

// Renders the gallery at width x height pixels into folder (made if missing); lists the files.
engine::Status RenderGallery(const std::string& folder, int width, int height);
