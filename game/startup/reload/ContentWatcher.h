#pragma once
// Watches a folder of table sources for writers: answers, when polled, whether a *.tsv file was
// added, removed, or changed in size or modification time since the last poll.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <utility>

namespace vantor::reload {

class ContentWatcher {
 public:
  explicit ContentWatcher(std::filesystem::path folder);
  // True once per change.
  bool Poll();
  const std::filesystem::path& Folder() const { return folder_; }

 private:
  using Snapshot = std::map<std::string, std::pair<uintmax_t, std::filesystem::file_time_type>>;
  Snapshot Take() const;
  std::filesystem::path folder_;
  Snapshot last_;
};

}  // namespace vantor::reload
