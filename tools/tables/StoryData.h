#pragma once
// A whole story as `check` sees it: every table of a folder of TSV sources or of compiled
// .bytes files, with where each record came from.
#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/tables/Table.h"
#include "tools/tables/Findings.h"

namespace tables_tool {

template <class T>
struct StoryTable {
  bool present = false;
  std::string file;         // "Achievement.tsv" or "Achievement.bytes"
  bool fromBytes = false;   // rows are record indexes, not lines
  std::vector<T> records;
  std::vector<size_t> rows;

  Finding At(size_t i, Severity severity, std::string kind, std::string message) const {
    return Finding{severity, std::move(kind), file, rows.at(i), fromBytes, std::move(message)};
  }
  Finding AtFile(Severity severity, std::string kind, std::string message) const {
    return Finding{severity, std::move(kind), file, 0, false, std::move(message)};
  }
};

struct StoryData {
  StoryTable<Achievement> achievement;
  StoryTable<Character> character;
  StoryTable<Checkpoint> checkpoint;
  StoryTable<Credit> credit;
  StoryTable<End> end;
  StoryTable<Events> events;
  StoryTable<History> history;
  StoryTable<Information> information;
  StoryTable<Language> language;
  StoryTable<Notification> notification;
  StoryTable<PR> pr;
  StoryTable<Prologue> prologue;
  StoryTable<Route> route;
  StoryTable<SettingValue> settingValue;
  StoryTable<SourceList> sourceList;
  StoryTable<Timeline> timeline;
  StoryTable<EndingList> endingList;
  std::map<int, StoryTable<ChatData>> chatData;      // by chapter
  std::map<int, StoryTable<ChatLanguage>> chatTexts;  // by chapter

  // The assets folder that holds Atlas/ and AudioController/, when one was found.
  std::optional<std::filesystem::path> assets;
};

// Reads every table of `folder`: its *.tsv sources (or those of its tables/ folder: the content
// folder) when it has any, otherwise its *.bytes files (or those of its StreamingAssets folder). Sources that cannot be read are findings.
StoryData LoadStory(const std::filesystem::path& folder, const std::optional<std::filesystem::path>& assets,
                    Findings& findings);

// For a command that works on a whole story: false, with the reason on err, when folder is no
// folder (status 2) or its tables do not read (status 1: their findings, then the line failure).
bool LoadReadableStory(const std::filesystem::path& folder, const char* failure, StoryData& story, std::ostream& err,
                       int& status);

// The chapter of a "ChatData{n}" / "Chat{n}KOR" stem, or 0.
int ChapterOfStem(const std::string& stem);

}  // namespace tables_tool
