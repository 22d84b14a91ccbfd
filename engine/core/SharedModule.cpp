/*
 * Loads modules on demand and looks up their entry points. A map local to FindModuleEntry
 * remembers the outcome for each module name, success or failure, and a mutex lets one thread at a
 * time search, load or look up.
 */
#include "engine/core/SharedModule.h"

#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <vector>

#include "engine/core/ExecutableFolder.h"

namespace engine {
namespace {

std::vector<std::string> Candidates(const std::string& moduleName) {
  const std::string file = moduleName + ".so";
  std::vector<std::string> paths;
  if (std::string folder = ExecutableFolder(); !folder.empty()) paths.push_back(folder + "/" + file);
  if (std::string folder = InstalledFolder("lib/velm"); !folder.empty()) paths.push_back(folder + "/" + file);
#ifdef VELM_MODULE_DIR
  paths.push_back(std::string(VELM_MODULE_DIR) + "/" + file);
#endif
  return paths;
}

// After the search either handle is set or error says why not.
struct Loaded {
  void* handle = nullptr;
  std::string error;
};

}  // namespace

Result<void*> FindModuleEntry(const std::string& moduleName, const char* entryPoint) {
  static std::mutex mutex;
  static std::map<std::string, Loaded> modules;
  std::lock_guard<std::mutex> lock(mutex);
  // Only the call that inserts the name searches the disk. A failed search is remembered too, so
  // later calls repeat its error without trying again.
  auto [it, fresh] = modules.try_emplace(moduleName);
  Loaded& loaded = it->second;
  if (fresh) {
    std::string tried;
    for (const std::string& path : Candidates(moduleName)) {
      std::error_code error;
      if (!std::filesystem::is_regular_file(path, error)) {
        tried += (tried.empty() ? "" : ", ") + path;
        continue;
      }
      // RTLD_NOW makes unresolved functions fail here, where they can be reported, instead of at
      // their first call.
      loaded.handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
      if (!loaded.handle) {
        const char* why = dlerror();
        loaded.error = "cannot load the module " + path + ": " + (why ? why : "unknown error");
      }
      // The first file that exists decides: if it does not load, later folders are not tried.
      break;
    }
    if (!loaded.handle && loaded.error.empty()) {
      loaded.error = "the module " + moduleName + " is missing (looked for " + tried + ")";
    }
  }
  if (!loaded.handle) return Error{loaded.error};
  dlerror();
  void* entry = dlsym(loaded.handle, entryPoint);
  if (!entry) return Error{"the module " + moduleName + " has no entry point " + entryPoint};
  return entry;
}

}  // namespace engine
