#pragma once
// Reading a whole file of this machine into memory: the one way the engine, the game, the tools
// and the server read configuration, manifests and data files.
#include <string>

#include "engine/core/Result.h"

namespace engine {

// The file's bytes. The error says what failed, where and why ("cannot open a/b.json: No such
// file or directory"); an interrupted read is retried.
Result<std::string> ReadWholeFile(const std::string& path);

}  // namespace engine
