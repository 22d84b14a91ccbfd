#pragma once
// The folder the shipped content is read from (tables, atlases, images, sounds, manifests).
// The app sets it once at start-up (the build's data folder unless --content-dir says otherwise);
// tests point it at the build's data folder or at a fixture folder.
#include <string>

#include "engine/core/Result.h"

namespace engine {

void SetContentFolder(std::string folder);
const std::string& ContentFolder();

// ContentFolder() + "/" + relative.
std::string ContentPath(const std::string& relative);

// Whether `folder` can serve as the content folder: it exists, is a folder, can be read, and
// holds the tables' folder (StreamingAssets) readable too. The error is one plain sentence
// naming the folder and what is wrong, for the player or the packager.
Status CheckContentFolder(const std::string& folder);

}  // namespace engine
