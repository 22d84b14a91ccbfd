/*
 * Keeps the content folder's path in one process-wide string, "." until it is set, and joins
 * relative paths onto it as plain text. The folder check works on the path it is given, not on the
 * stored one. It looks at the folder first and at its StreamingAssets second, and answers with the
 * first problem found.
 */
#include "engine/resource/ContentFolder.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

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

namespace {

// Empty when `path` is a folder this process can list; else what is wrong.
std::string FolderProblem(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    return errno == ENOENT ? "is missing" : std::string("cannot be read: ") + std::strerror(errno);
  }
  if (!S_ISDIR(info.st_mode)) return "is not a folder";
  // Opening the folder tests the permission to list it, which a successful stat does not show.
  DIR* listing = ::opendir(path.c_str());
  if (!listing) return std::string("cannot be read: ") + std::strerror(errno);
  ::closedir(listing);
  return {};
}

}  // namespace

Status CheckContentFolder(const std::string& folder) {
  if (std::string problem = FolderProblem(folder); !problem.empty()) {
    return Error{"the content folder " + folder + " " + problem};
  }
  const std::string tables = folder + "/StreamingAssets";
  if (std::string problem = FolderProblem(tables); !problem.empty()) {
    return Error{"the content folder " + folder + " has no readable story tables: " + tables + " " + problem};
  }
  return {};
}

}  // namespace engine
