#pragma once
// Read-only files of one folder, served under /content/ (the cross-promotion list and its
// pictures, for local use of the game's content-server address). A path is served only when
// each of its segments is a plain name (no "..", no empty or hidden segment, no backslash or
// percent sign) and the file it names is a regular file inside the folder, at most kMaxBytes.
#include <optional>
#include <string>

namespace saveserver {

struct StaticFile {
  std::string body;
  std::string contentType;
};

class StaticContent {
 public:
  static constexpr const char* kPrefix = "/content/";
  static constexpr size_t kMaxBytes = 8u << 20;

  // folder empty: nothing is served.
  explicit StaticContent(std::string folder) : folder_(std::move(folder)) {}
  bool Enabled() const { return !folder_.empty(); }
  // The file for a request path below kPrefix; none when it is not served.
  std::optional<StaticFile> Find(const std::string& path) const;

 private:
  std::string folder_;
};

}  // namespace saveserver
