/*
 * Turns a request path into the bytes and content type of one file of the folder. Find first
 * judges the path by its text alone, then resolves links and compares the real file with the real
 * folder, and reads the body last. Whatever the reason for a refusal, the caller gets the same
 * empty optional.
 */
#include "StaticContent.h"

#include <filesystem>
#include <sstream>

#include "engine/core/FileRead.h"

namespace saveserver {

namespace {

// The comparison is case-sensitive, so "a.PNG" is sent as application/octet-stream.
std::string ContentType(const std::filesystem::path& file) {
  const std::string ext = file.extension().string();
  if (ext == ".json") return "application/json";
  if (ext == ".png") return "image/png";
  if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
  return "application/octet-stream";
}

}  // namespace

std::optional<StaticFile> StaticContent::Find(const std::string& path) const {
  const std::string prefix = kPrefix;
  if (folder_.empty() || path.rfind(prefix, 0) != 0) return std::nullopt;
  const std::string relative = path.substr(prefix.size());
  if (relative.empty() || relative.find_first_of("\\%") != std::string::npos || relative.find('\0') != std::string::npos)
    return std::nullopt;
  std::istringstream segments(relative);
  std::string segment;
  // getline yields no empty last segment for "a/", so the trailing slash needs the separate test
  // after the loop.
  while (std::getline(segments, segment, '/'))
    if (segment.empty() || segment.front() == '.') return std::nullopt;
  if (relative.back() == '/') return std::nullopt;
  std::error_code ec;
  const std::filesystem::path root = std::filesystem::canonical(folder_, ec);
  if (ec) return std::nullopt;
  const std::filesystem::path file = std::filesystem::canonical(root / relative, ec);
  if (ec || !std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  // Symbolic links must not lead out of the folder.
  const std::string inside = file.string();
  // The added "/" keeps a sibling out: with root /srv/content, /srv/content2/a.png does not match.
  if (inside.rfind(root.string() + "/", 0) != 0) return std::nullopt;
  if (std::filesystem::file_size(file, ec) > kMaxBytes || ec) return std::nullopt;
  auto body = engine::ReadWholeFile(inside);
  if (!body) return std::nullopt;
  return StaticFile{std::move(body).Value(), ContentType(file)};
}

}  // namespace saveserver
