#pragma once
// The folder the shipped content is read from (tables, atlases, images, sounds, manifests).
// The app sets it once at start-up (the build's data folder unless --content-dir says otherwise);
// tests point it at the build's data folder or at a fixture folder.
#include <string>

namespace engine {

void SetContentFolder(std::string folder);
const std::string& ContentFolder();

// ContentFolder() + "/" + relative.
std::string ContentPath(const std::string& relative);

}  // namespace engine
