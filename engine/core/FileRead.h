#pragma once
// Reading a whole file of this machine into memory: the one way the engine, the game, the tools
// and the server read configuration, manifests and data files.
#include <string>

#include "engine/core/Result.h"

namespace engine {

// The file's bytes. The error says what failed, where and why ("cannot open a/b.json: No such
// file or directory"); an interrupted read is retried.
Result<std::string> ReadWholeFile(const std::string& path);

// Like ReadWholeFile, for files that may be damaged or planted: only a regular file is read (a
// FIFO, a folder or a device gives an error, and opening never waits on a FIFO), and a file
// larger than maxBytes is refused before anything is read or reserved; one that grows past
// maxBytes while it is read is refused too.
Result<std::string> ReadRegularFile(const std::string& path, size_t maxBytes);

}  // namespace engine
