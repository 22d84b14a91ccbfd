/*
 * Runs the velm-tables command line: RunCommandLine reads the words, checks them and hands over to
 * the function for that command, whose result becomes the exit status. Build and dump mirror each
 * other, going through a folder's files, finding each table's format by the file name without its
 * extension, converting and writing the result whole. A file that fails is reported and skipped,
 * so one run shows the problems of the whole folder. The functions here return 2 when the
 * arguments or the input path cannot be used, 1 when the work itself failed or found errors, and 0
 * otherwise.
 */
#include "tools/tables/TableCommands.h"

#include <algorithm>
#include <ostream>

#include "engine/core/FileRead.h"
#include "engine/store/AtomicFile.h"
#include "game/tables/TableCatalog.h"
#include "tools/tables/RouteMapCheck.h"
#include "tools/tables/StoryCheck.h"
#include "tools/tables/StoryProver.h"
#include "tools/tables/TextFit.h"
#include "game/util/PelUtil.h"

namespace tables_tool {
namespace fs = std::filesystem;

namespace {

// Kept by hand beside the argument loops in RunCommandLine, so a new option has to be added in
// both places.
constexpr const char* kUsage =
    "usage: velm-tables build SRC_DIR OUT_DIR\n"
    "       velm-tables dump IN OUT_DIR        (IN: a .bytes file or a folder of them)\n"
    "       velm-tables check SRC_DIR|DATA_DIR [--json] [--assets DIR] [--route-map FILE]\n"
    "         (--route-map: check that route map node file instead of the assets folder's)\n"
    "       velm-tables prove SRC_DIR|DATA_DIR [--json] [--max-states N]\n"
    "       velm-tables fit SRC_DIR|DATA_DIR [--json] [--pseudo] [--fonts MANIFEST]\n";

// Drops the reason for a failed read; the callers only report that the file cannot be read.
std::optional<std::string> ReadFile(const fs::path& path) {
  auto text = engine::ReadWholeFile(path.string());
  if (!text) return std::nullopt;
  return std::move(text).Value();
}

// Replaces the file whole (the stores' atomic replacement), so a reader never sees half a file.
// Content is readable by all: a game built by one user (or with sudo) is played by another.
bool WriteFileAtomically(const fs::path& path, const void* data, size_t size, std::ostream& err) {
  engine::PosixFileSystem files;
  const engine::Status written = engine::ReplaceFileAtomically(
      files, path.parent_path().string(), path.filename().string(),
      std::string_view(static_cast<const char*>(data), size), engine::FileAccess::Shared);
  if (!written) {
    err << path.string() << ": cannot write: " << written.ErrorMessage() << "\n";
    return false;
  }
  return true;
}

// Takes the files directly in the folder, not those in subfolders. The extension includes its dot
// and must match exactly. A folder that cannot be opened gives an empty list, because the error
// code form of the iterator does not throw for that.
std::vector<fs::path> Files(const fs::path& folder, const std::string& extension) {
  std::vector<fs::path> files;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    if (entry.is_regular_file() && entry.path().extension() == extension) files.push_back(entry.path());
  }
  // Directory order is unspecified, so sorting keeps the order of work and messages the same from
  // run to run.
  std::sort(files.begin(), files.end());
  return files;
}

bool MakeFolder(const fs::path& folder, std::ostream& err) {
  std::error_code error;
  fs::create_directories(folder, error);
  // Success is judged by the error code, because create_directories also returns false when the
  // folder was already there.
  if (error) {
    err << folder.string() << ": cannot create the folder: " << error.message() << "\n";
    return false;
  }
  return true;
}

}  // namespace

int RunBuild(const fs::path& source, const fs::path& output, std::ostream& out, std::ostream& err) {
  std::error_code error;
  // With an error code, a missing or unreadable path gives false here and not an exception.
  if (!fs::is_directory(source, error)) {
    err << source.string() << ": not a folder\n";
    return 2;
  }
  if (!MakeFolder(output, err)) return 1;
  bool failed = false;
  size_t built = 0;
  for (const fs::path& path : Files(source, ".tsv")) {
    const std::string file = path.filename().string();
    // The name alone selects the format: ChatData1.tsv is looked up as ChatData1 and written as
    // ChatData1.bytes.
    const TableFormat* format = FindTableFormat(path.stem().string());
    if (!format) {
      err << file << ": not a table the game loads (names: the record types, ChatData1..16, Chat1KOR..Chat16KOR, "
                     "LanguageKOR)\n";
      failed = true;
      continue;
    }
    const std::optional<std::string> text = ReadFile(path);
    if (!text) {
      err << file << ": cannot read\n";
      failed = true;
      continue;
    }
    std::vector<TsvError> errors;
    const std::vector<uint8_t> bytes = format->build(*text, file, errors);
    // The error list decides, not the bytes: a table with even one error is not written, and a
    // .bytes file left by an earlier run stays as it was.
    if (!errors.empty()) {
      for (const TsvError& e : errors) err << e.Describe() << "\n";
      failed = true;
      continue;
    }
    if (!WriteFileAtomically(output / (path.stem().string() + ".bytes"), bytes.data(), bytes.size(), err)) {
      failed = true;
      continue;
    }
    ++built;
  }
  // Counts only the tables written. With five sources and one bad, this says 4 and the status is
  // still 1.
  out << "built " << built << " table(s) into " << output.string() << "\n";
  return failed ? 1 : 0;
}

int RunDump(const fs::path& input, const fs::path& output, std::ostream& out, std::ostream& err) {
  std::error_code error;
  std::vector<fs::path> inputs;
  if (fs::is_directory(input, error)) {
    inputs = Files(input, ".bytes");
  } else if (fs::is_regular_file(input, error)) {
    // A single file is taken whatever its extension; only its name without the extension has to be
    // that of a known table.
    inputs.push_back(input);
  } else {
    err << input.string() << ": no such file or folder\n";
    return 2;
  }
  if (!MakeFolder(output, err)) return 1;
  bool failed = false;
  size_t dumped = 0;
  for (const fs::path& path : inputs) {
    const std::string file = path.filename().string();
    const TableFormat* format = FindTableFormat(path.stem().string());
    if (!format) {
      err << file << ": not a table the game loads\n";
      failed = true;
      continue;
    }
    const std::optional<std::string> content = ReadFile(path);
    if (!content) {
      err << file << ": cannot read\n";
      failed = true;
      continue;
    }
    std::vector<TableLoadError> errors;
    const auto* data = reinterpret_cast<const uint8_t*>(content->data());
    // The span points into content without copying it, so content must stay alive and unchanged
    // through the call.
    const std::string text = format->dump(std::span<const uint8_t>(data, content->size()), file, errors);
    if (!errors.empty()) {
      for (const TableLoadError& e : errors) err << e.Describe() << "\n";
      failed = true;
      continue;
    }
    if (!WriteFileAtomically(output / (path.stem().string() + ".tsv"), text.data(), text.size(), err)) {
      failed = true;
      continue;
    }
    ++dumped;
  }
  out << "dumped " << dumped << " table(s) into " << output.string() << "\n";
  return failed ? 1 : 0;
}

int RunCheck(const fs::path& folder, const std::optional<fs::path>& assets, bool json, std::ostream& out,
             std::ostream& err, const std::optional<fs::path>& routeMap) {
  std::error_code error;
  if (!fs::is_directory(folder, error)) {
    err << folder.string() << ": not a folder\n";
    return 2;
  }
  // A route map given by the caller selects a different check and does not just add a file to the
  // usual one; both give findings that are printed and judged alike.
  const Findings findings = routeMap ? CheckRouteMapOf(folder, assets, *routeMap) : CheckFolder(folder, assets);
  out << (json ? findings.ToJson() : findings.ToText());
  return findings.HasErrors() ? 1 : 0;
}

int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty() || args[0] == "--help" || args[0] == "-h") {
    (args.empty() ? err : out) << kUsage;
    return args.empty() ? 2 : 0;
  }
  const std::string& command = args[0];
  // Both take exactly two paths and no options. With another number of words, control falls
  // through to the last message of this function.
  if ((command == "build" || command == "dump") && args.size() == 3) {
    return command == "build" ? RunBuild(args[1], args[2], out, err) : RunDump(args[1], args[2], out, err);
  }
  if (command == "check" && args.size() >= 2) {
    bool json = false;
    std::optional<fs::path> assets;
    std::optional<fs::path> routeMap;
    std::optional<fs::path> folder;
    for (size_t i = 1; i < args.size(); ++i) {
      if (args[i] == "--json") {
        json = true;
      } else if (args[i] == "--assets" && i + 1 < args.size()) {
        // Steps over the option's value so that the loop does not take it for the folder. An
        // option standing last has no value, fails the length test above and ends up as an
        // unexpected argument.
        assets = args[++i];
      } else if (args[i] == "--route-map" && i + 1 < args.size()) {
        routeMap = args[++i];
      } else if (!folder && !args[i].starts_with("--")) {
        // Only the first plain word is the folder; a second one is refused, as is an unknown word
        // that starts with two dashes.
        folder = args[i];
      } else {
        err << "velm-tables check: unexpected argument \"" << args[i] << "\"\n" << kUsage;
        return 2;
      }
    }
    // Reached by a call such as "check --json", which has enough words but names no folder.
    if (!folder) {
      err << kUsage;
      return 2;
    }
    return RunCheck(*folder, assets, json, out, err, routeMap);
  }
  if (command == "prove" && args.size() >= 2) {
    bool json = false;
    ProveOptions options;
    std::optional<fs::path> folder;
    for (size_t i = 1; i < args.size(); ++i) {
      if (args[i] == "--json") {
        json = true;
      } else if (args[i] == "--max-states" && i + 1 < args.size()) {
        const auto n = pelkit::util::PelUtil::ParseInt(args[++i]);
        // Zero and negative numbers are refused before the cast below, which would turn -1 into a
        // huge unsigned bound.
        if (!n || *n <= 0) {
          err << "velm-tables prove: --max-states needs a positive whole number, not \"" << args[i] << "\"\n";
          return 2;
        }
        options.maxStates = static_cast<size_t>(*n);
      } else if (!folder && !args[i].starts_with("--")) {
        folder = args[i];
      } else {
        err << "velm-tables prove: unexpected argument \"" << args[i] << "\"\n" << kUsage;
        return 2;
      }
    }
    if (!folder) {
      err << kUsage;
      return 2;
    }
    return RunProve(*folder, json, options, out, err);
  }
  if (command == "fit" && args.size() >= 2) {
    bool json = false;
    // Options that are not given keep the defaults of FitOptions. The words are read by the same
    // rules as for check and prove.
    FitOptions options;
    std::optional<fs::path> folder;
    for (size_t i = 1; i < args.size(); ++i) {
      if (args[i] == "--json") {
        json = true;
      } else if (args[i] == "--pseudo") {
        options.pseudo = true;
      } else if (args[i] == "--fonts" && i + 1 < args.size()) {
        options.fonts = args[++i];
      } else if (!folder && !args[i].starts_with("--")) {
        folder = args[i];
      } else {
        err << "velm-tables fit: unexpected argument \"" << args[i] << "\"\n" << kUsage;
        return 2;
      }
    }
    if (!folder) {
      err << kUsage;
      return 2;
    }
    return RunFit(*folder, json, options, out, err);
  }
  // Also the end for a known command with too few words, such as "prove" alone, which is why the
  // message names both causes.
  err << "velm-tables: unknown command or wrong number of arguments\n" << kUsage;
  return 2;
}

}  // namespace tables_tool
