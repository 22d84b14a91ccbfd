/*
 * Supplies a callback that runs the table tool's check on the sources and, only if that passes,
 * its build into the streaming assets folder. Both steps report through the returned result.
 */
#include "WatchContent.h"

#include <sstream>

#include "tools/tables/TableCommands.h"

vantor::reload::RebuildTables TableToolRebuild() {
  return [](const std::filesystem::path& sources, const std::filesystem::path& streamingAssets) {
    vantor::reload::RebuildResult result;
    std::ostringstream findings;
    std::ostringstream errors;
    if (tables_tool::RunCheck(sources, std::nullopt, false, findings, errors) != 0) {
      // Only the errors: they are what keeps the tables from being reloaded.
      std::istringstream lines(findings.str());
      for (std::string line; std::getline(lines, line);) {
        if (line.find(": error: ") != std::string::npos) result.messages += line + "\n";
      }
      result.messages += errors.str();
      return result;
    }
    std::ostringstream built;
    result.ok = tables_tool::RunBuild(sources, streamingAssets, built, errors) == 0;
    // The stream is shared with the check, so anything the check wrote there comes first.
    result.messages = errors.str();
    return result;
  };
}
