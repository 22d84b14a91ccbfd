#include "engine/resource/ContentFolder.h"

namespace engine {
namespace {
std::string& Folder() {
  static std::string folder = ".";
  return folder;
}
}  // namespace

void SetContentFolder(std::string folder) { Folder() = std::move(folder); }
const std::string& ContentFolder() { return Folder(); }
std::string ContentPath(const std::string& relative) { return Folder() + "/" + relative; }

}  // namespace engine
