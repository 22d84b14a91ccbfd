/*
 * Locates the program through the /proc/self/exe link and derives the install prefix from it. The
 * error_code overloads turn failed lookups into empty strings.
 */
#include "engine/core/ExecutableFolder.h"

#include <filesystem>

namespace engine {

std::string ExecutableFolder() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : self.parent_path().string();
}

std::string InstalledFolder(const std::string& relative) {
  const std::filesystem::path bin = ExecutableFolder();
  if (bin.empty() || bin.filename() != "bin") return {};
  // /opt/bin with "lib/velm" gives /opt/lib/velm.
  const std::filesystem::path folder = bin.parent_path() / relative;
  std::error_code error;
  return std::filesystem::is_directory(folder, error) ? folder.string() : std::string();
}

}  // namespace engine
