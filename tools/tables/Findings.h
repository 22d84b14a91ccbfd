#pragma once
// What `check` (and the other commands) report: errors and warnings that name the file and the
// row (a line of a TSV source, or a record index of a .bytes file).
#include <cstddef>
#include <string>
#include <vector>

namespace tables_tool {

enum class Severity { Error, Warning };

struct Finding {
  Severity severity = Severity::Error;
  std::string kind;     // a short stable name of the check ("next-id", "duplicate", ...)
  std::string file;     // "ChatData1.tsv", "Achievement.bytes"; empty for the story as a whole
  size_t row = 0;       // source line from 1, or record index when recordIndex is set; 0: the whole file
  bool recordIndex = false;
  std::string message;

  // "ChatData1.tsv:12: error: ..." or "ChatData1.bytes record 3: error: ..."
  std::string Describe() const;
};

class Findings {
 public:
  void Add(Finding finding) { items_.push_back(std::move(finding)); }
  const std::vector<Finding>& Items() const { return items_; }
  size_t ErrorCount() const;
  size_t WarningCount() const;
  bool HasErrors() const { return ErrorCount() > 0; }
  std::string ToText() const;
  std::string ToJson() const;

 private:
  std::vector<Finding> items_;
};

}  // namespace tables_tool
