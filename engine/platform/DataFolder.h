#pragma once
// The player's data folder: --data-dir, else VELM_DATA_DIR, else the platform's per-user folder.
#include <string>

#include "engine/core/Result.h"

namespace engine {

// Picks the folder and creates it if needed. commandLine may be empty.
Result<std::string> ResolveDataFolder(const std::string& commandLine, const std::string& platformDefault);

// A random id made on the first run and kept in the folder's "device-id" file.
Result<std::string> LoadOrCreateDeviceId(const std::string& folder);

}  // namespace engine
