#pragma once
// Parts of the engine that only some runs need (video decoding, the HTTP client) are built as
// loadable modules, so the libraries behind them (FFmpeg, libcurl and everything those pull
// in) are loaded on first use instead of before main. A module exports one C entry point;
// FindModuleEntry loads the module once (the process keeps it until exit) and answers that
// entry point, or an error that names the module and what failed.
//
// Modules are looked up in the executable's folder first, then in <prefix>/lib/velm of an
// installed game (velm in <prefix>/bin), then in the build's module folder.
#include <string>

#include "engine/core/Result.h"

namespace engine {

Result<void*> FindModuleEntry(const std::string& moduleName, const char* entryPoint);

}  // namespace engine
