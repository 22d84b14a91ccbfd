/*
 * Resolves a path against the content folder and reads the file, keeping a silent absence apart
 * from a logged read failure.
 */
#include "game/config/JsonAsset.h"

#include <filesystem>

#include "engine/core/FileRead.h"
#include "engine/core/Log.h"
#include "engine/resource/ContentFolder.h"

namespace CoreSystem {

std::optional<std::string> ReadContentText(const std::string& relativePath) {
  const std::string path = engine::ContentPath(relativePath);
  std::error_code error;
  // With the error code, exists does not throw; a failed check counts as absent.
  if (!std::filesystem::exists(path, error)) return std::nullopt;
  auto text = engine::ReadWholeFile(path);
  if (!text) {
    engine::Log::Error("cannot read ", path);
    return std::nullopt;
  }
  return std::move(text).Value();
}

}  // namespace CoreSystem
