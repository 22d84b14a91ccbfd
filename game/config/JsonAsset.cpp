#include "game/config/JsonAsset.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/resource/ContentFolder.h"

namespace CoreSystem {

std::optional<std::string> ReadContentText(const std::string& relativePath) {
  const std::string path = engine::ContentPath(relativePath);
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    engine::Log::Error("cannot read ", path);
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace CoreSystem
