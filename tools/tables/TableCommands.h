#pragma once
// The commands of velm-tables. Each writes its messages to `out` / `err` and answers the exit
// status (0 success, 1 errors in the data, 2 wrong use).
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace tables_tool {

// build SRC_DIR OUT_DIR: every SRC_DIR/*.tsv into OUT_DIR/<stem>.bytes. A source with errors is
// not written; every error names the file, row and column.
int RunBuild(const std::filesystem::path& source, const std::filesystem::path& output, std::ostream& out,
             std::ostream& err);
// dump IN OUT_DIR: a .bytes file, or every .bytes file of a folder, into OUT_DIR/<stem>.tsv.
int RunDump(const std::filesystem::path& input, const std::filesystem::path& output, std::ostream& out,
            std::ostream& err);
// check SRC_DIR|DATA_DIR [--json] [--assets DIR] [--route-map FILE]: with a route map file, only
// that node file is checked (against the folder's chapters, routes and endings).
int RunCheck(const std::filesystem::path& folder, const std::optional<std::filesystem::path>& assets, bool json,
             std::ostream& out, std::ostream& err, const std::optional<std::filesystem::path>& routeMap = std::nullopt);

// The whole command line (argv without the program name).
int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tables_tool
