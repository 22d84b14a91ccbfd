/*
 * Turns a folder of table files into one StoryData and records what went wrong as findings instead
 * of stopping at the first bad file. LoadStory picks the file form and lists the files, Dispatch
 * matches each file's stem to a member of the story, and LoadInto parses it into that member. TSV
 * sources and .bytes files end up in the same StoryTable shape, so later checks need not care
 * which was read. LoadReadableStory wraps this for commands that cannot work with a partly read
 * story.
 */
#include "tools/tables/StoryData.h"

#include <ostream>

#include <algorithm>

#include "engine/core/FileRead.h"
#include "game/tables/TableCatalog.h"
#include "game/tables/TableLoad.h"
#include "game/tables/TableParser.h"
#include "game/tables/TsvTable.h"

namespace tables_tool {
namespace fs = std::filesystem;

namespace {

std::optional<std::string> ReadFile(const fs::path& path) {
  auto text = engine::ReadWholeFile(path.string());
  if (!text) return std::nullopt;
  return std::move(text).Value();
}

template <class T>
void LoadInto(StoryTable<T>& table, const fs::path& path, bool fromBytes, Findings& findings) {
  // Set before the read, so a file that exists but cannot be read still counts as present, with no
  // records, and its finding can name it.
  table.present = true;
  table.file = path.filename().string();
  table.fromBytes = fromBytes;
  const std::optional<std::string> content = ReadFile(path);
  if (!content) {
    findings.Add({Severity::Error, "unreadable", table.file, 0, false, "cannot read the file"});
    return;
  }
  if (!fromBytes) {
    std::vector<TsvError> errors;
    TsvRows<T> rows = ParseTsv<T>(*content, table.file, errors);
    table.records = std::move(rows.records);
    table.rows = std::move(rows.rows);
    for (const TsvError& e : errors) {
      // A column of 0 or less means the error has no single cell to point at, so the message goes
      // out without the column prefix.
      std::string message = e.column > 0 ? engine::Concat("column ", e.column, ": ", e.message) : e.message;
      findings.Add({Severity::Error, "source", e.file, e.row, false, std::move(message)});
    }
    return;
  }
  std::vector<TableLoadError> errors;
  auto keep = [&table](T&& record) {
    // The size before the push is the index of the record about to be added: 0 for the first, 1
    // for the second. Swapping the two pushes would shift every reported index by one and break
    // the pairing of rows with records.
    table.rows.push_back(table.records.size());
    table.records.push_back(std::move(record));
    return true;  // duplicates are judged by the checks, with the same words for both forms
  };
  const auto* bytes = reinterpret_cast<const uint8_t*>(content->data());
  ParseRecords<T>(std::span<const uint8_t>(bytes, content->size()), table.file, keep, errors);
  for (const TableLoadError& e : errors) {
    findings.Add({Severity::Error, "truncated", e.file, e.recordIndex, true,
                  engine::Concat("at byte ", e.byteOffset, ": ", e.message)});
  }
}

// Returns false only for a stem that matches no table. The chapter maps gain an entry only when a
// file for that chapter turns up, so a missing key means a missing file.
bool Dispatch(StoryData& story, const std::string& stem, const fs::path& path, bool fromBytes, Findings& findings) {
  if (const int chapter = ChapterOfStem(stem); chapter > 0) {
    if (stem.starts_with("ChatData")) {
      LoadInto(story.chatData[chapter], path, fromBytes, findings);
    } else {
      LoadInto(story.chatTexts[chapter], path, fromBytes, findings);
    }
    return true;
  }
// A macro because each member is a StoryTable of a different record type; a match loads the file
// and returns from Dispatch.
#define VELM_TABLE(stemName, member)                   \
  if (stem == stemName) {                              \
    LoadInto(story.member, path, fromBytes, findings); \
    return true;                                       \
  }
  VELM_TABLE("Achievement", achievement)
  VELM_TABLE("Character", character)
  VELM_TABLE("Checkpoint", checkpoint)
  VELM_TABLE("Credit", credit)
  VELM_TABLE("End", end)
  VELM_TABLE("Events", events)
  VELM_TABLE("History", history)
  VELM_TABLE("Information", information)
  VELM_TABLE("LanguageKOR", language)
  VELM_TABLE("Notification", notification)
  VELM_TABLE("PR", pr)
  VELM_TABLE("Prologue", prologue)
  VELM_TABLE("Route", route)
  VELM_TABLE("SettingValue", settingValue)
  VELM_TABLE("SourceList", sourceList)
  VELM_TABLE("Timeline", timeline)
  VELM_TABLE("EndingList", endingList)
#undef VELM_TABLE
  return false;
}

// A folder that does not exist gives an empty list, which LoadStory relies on when it tries one
// place after another. The sort keeps findings in the same order on every run, since directory
// iteration has no fixed order; it goes by text, so ChatData10 comes before ChatData2.
std::vector<fs::path> FilesWithExtension(const fs::path& folder, const std::string& extension) {
  std::vector<fs::path> files;
  std::error_code error;
  if (!fs::is_directory(folder, error)) return files;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    if (entry.is_regular_file() && entry.path().extension() == extension) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::optional<fs::path> FindAssets(const fs::path& folder) {
  const auto looksLikeAssets = [](const fs::path& p) {
    std::error_code error;
    return fs::is_directory(p / "Atlas", error) || fs::is_directory(p / "AudioController", error);
  };
  // The nearest match wins, and either subfolder is enough. Looking at the parent lets a tables/
  // folder find assets that lie beside it.
  for (const fs::path& candidate : {folder, folder / "assets", folder.parent_path(), folder.parent_path() / "assets"}) {
    if (looksLikeAssets(candidate)) return candidate;
  }
  return std::nullopt;
}

}  // namespace

int ChapterOfStem(const std::string& stem) {
  // Stems without a loader leave here, before std::stoi, which throws on text that does not start
  // with a number.
  if (TableLoad::FindLoader(stem) == nullptr) return 0;
  std::string digits;
  if (stem.starts_with("ChatData")) {
    digits = stem.substr(8);
  } else if (stem.starts_with("Chat") && stem.ends_with("KOR")) {
    // The 7 is "Chat" plus "KOR": for Chat12KOR, 9 - 7 = 2 characters from position 4 give "12".
    digits = stem.substr(4, stem.size() - 7);
  } else {
    return 0;
  }
  return std::stoi(digits);
}

StoryData LoadStory(const fs::path& folder, const std::optional<fs::path>& assets, Findings& findings) {
  StoryData story;
  fs::path dataFolder = folder;
  std::vector<fs::path> files = FilesWithExtension(folder, ".tsv");
  // The content folder itself: its sources are in tables/.
  if (files.empty()) files = FilesWithExtension(folder / "tables", ".tsv");
  bool fromBytes = false;
  // Compiled files are read only when no source was found, so one .tsv is enough to have every
  // .bytes file ignored.
  if (files.empty()) {
    fromBytes = true;
    files = FilesWithExtension(folder, ".bytes");
    if (files.empty() && fs::is_directory(folder / "StreamingAssets")) {
      dataFolder = folder / "StreamingAssets";
      files = FilesWithExtension(dataFolder, ".bytes");
    }
  }
  for (const fs::path& path : files) {
    const std::string stem = path.stem().string();
    if (!Dispatch(story, stem, path, fromBytes, findings)) {
      findings.Add({Severity::Error, "unknown-table", path.filename().string(), 0, false,
                    "not a table the game loads (names: the record types, ChatData1..16, Chat1KOR..Chat16KOR, "
                    "LanguageKOR)"});
    }
  }
  story.assets = assets ? std::optional<fs::path>(*assets) : FindAssets(folder);
  return story;
}

// A single error, even an unknown file name, makes this fail. On success status is left untouched,
// so the caller has to set it beforehand; on status 1 story already holds whatever did load.
bool LoadReadableStory(const fs::path& folder, const char* failure, StoryData& story, std::ostream& err, int& status) {
  std::error_code error;
  if (!fs::is_directory(folder, error)) {
    err << folder.string() << ": not a folder\n";
    status = 2;
    return false;
  }
  Findings loading;
  story = LoadStory(folder, std::nullopt, loading);
  if (loading.HasErrors()) {
    err << loading.ToText() << failure << "\n";
    status = 1;
    return false;
  }
  return true;
}

}  // namespace tables_tool
