/*
 * Turns collected findings into a line of text, a text report or a JSON document, and counts them
 * by severity. The counts are worked out from the list on request, so they cannot drift from it.
 */
#include "tools/tables/Findings.h"

#include <nlohmann/json.hpp>

#include "engine/core/Format.h"
#include "engine/core/Utf8.h"

namespace tables_tool {

std::string Finding::Describe() const {
  std::string where = file.empty() ? std::string("story") : file;
  if (row > 0 || recordIndex) where += recordIndex ? engine::Concat(" record ", row) : engine::Concat(":", row);
  return engine::Concat(where, ": ", severity == Severity::Error ? "error" : "warning", ": ", message, " [", kind, "]");
}

void Findings::Add(Finding finding) {
  finding.file = engine::SanitizeUtf8(finding.file);
  finding.message = engine::SanitizeUtf8(finding.message);
  items_.push_back(std::move(finding));
}

size_t Findings::ErrorCount() const {
  size_t n = 0;
  for (const Finding& f : items_) n += f.severity == Severity::Error;
  return n;
}

// Relies on Severity having two values; a third would be counted as a warning here.
size_t Findings::WarningCount() const { return items_.size() - ErrorCount(); }

std::string Findings::ToText() const {
  std::string out;
  for (const Finding& f : items_) out += f.Describe() + "\n";
  out += engine::Concat(ErrorCount(), " error(s), ", WarningCount(), " warning(s)\n");
  return out;
}

std::string Findings::ToJson() const {
  nlohmann::json list = nlohmann::json::array();
  for (const Finding& f : items_) {
    nlohmann::json item = {{"severity", f.severity == Severity::Error ? "error" : "warning"},
                           {"kind", f.kind},
                           {"file", f.file},
                           {"message", f.message}};
    // The key tells the reader which kind of number follows. It is written even when the number is
    // 0.
    item[f.recordIndex ? "record" : "row"] = f.row;
    list.push_back(std::move(item));
  }
  nlohmann::json doc = {{"errors", ErrorCount()}, {"warnings", WarningCount()}, {"findings", std::move(list)}};
  return doc.dump(2) + "\n";
}

}  // namespace tables_tool
