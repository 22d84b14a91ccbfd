#include "engine/platform/DataFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace engine {
namespace fs = std::filesystem;

Result<std::string> ResolveDataFolder(const std::string& commandLine, const std::string& platformDefault) {
  std::string folder = commandLine;
  if (folder.empty()) {
    if (const char* env = std::getenv("VELM_DATA_DIR"); env && *env) folder = env;
  }
  if (folder.empty()) folder = platformDefault;
  if (folder.empty()) return Error{"no data folder: give --data-dir or set VELM_DATA_DIR"};
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return Error{"cannot create the data folder " + folder + ": " + ec.message()};
  return fs::path(folder).lexically_normal().string();
}

Result<std::string> LoadOrCreateDeviceId(const std::string& folder) {
  const fs::path file = fs::path(folder) / "device-id";
  {
    std::ifstream in(file);
    std::string id;
    if (in && std::getline(in, id) && id.size() == 32) return id;
  }
  std::random_device random;
  std::ostringstream text;
  for (int i = 0; i < 4; ++i) {
    char part[9];
    std::snprintf(part, sizeof part, "%08x", static_cast<unsigned>(random()));
    text << part;
  }
  const std::string id = text.str();
  const fs::path temporary = file.string() + ".tmp";
  {
    std::ofstream out(temporary, std::ios::trunc);
    out << id << '\n';
    if (!out.flush()) return Error{"cannot write " + temporary.string()};
  }
  std::error_code ec;
  fs::rename(temporary, file, ec);
  if (ec) return Error{"cannot write " + file.string() + ": " + ec.message()};
  return id;
}

}  // namespace engine
