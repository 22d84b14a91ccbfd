#pragma once
// The player's data folder: --data-dir, else VELM_DATA_DIR, else the platform's per-user folder.
#include <string>

#include "engine/core/Result.h"

namespace engine {

// Picks the folder and creates it if needed. commandLine may be empty.
Result<std::string> ResolveDataFolder(const std::string& commandLine, const std::string& platformDefault);

// A random id (128 bits) made on the first run and kept in the folder's "device-id" file,
// readable by its owner only. It is the player's credential at the save server: never log it.
// A name that is not a regular file (a FIFO, a device, a link) or a damaged file gives a new id.
Result<std::string> LoadOrCreateDeviceId(const std::string& folder);

}  // namespace engine
