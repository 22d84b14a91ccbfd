#pragma once
// Path exploration through the real game: `velm --headless --autoplay --explore [--max-paths N]`
// plays the story again and again, each time taking another button at one choice (or another
// side of one random branch) than the runs before, until every choice and branch has been tried
// or N paths have been played. It reports what the real interpreter reached: the records of
// every chapter against all records of the content's tables, the endings, dreams, interludes
// and deaths, the unlocks, and the buttons of every choice.
#include <cstddef>
#include <functional>
#include <iosfwd>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Result.h"
#include "engine/frame/Engine.h"
#include "game/startup/Autoplay.h"

namespace vantor::ui {

struct ExploreOptions {
  bool enabled = false;   // --explore
  size_t maxPaths = 200;  // --max-paths N
  bool json = false;      // --json: the report as JSON
};

// Takes --explore, --max-paths N and --json out of args (the rest is left in `rest`).
engine::Result<ExploreOptions> ParseExploreOptions(const std::vector<std::string>& args, std::vector<std::string>& rest);

struct ExploreCoverage {
  size_t paths = 0;
  std::map<int, size_t> statuses;                 // AutoplayStatus -> paths that ended so
  std::map<int, std::set<int>> allRecords;        // chapter -> every record of its table
  std::set<int> reached;                          // records the chat took up
  std::set<std::string> scenes;                   // "route ending 105001", "death 105004", ...
  std::set<std::string> unlocks;                  // "achievement 10000", "route 4001", ...
  std::map<int, std::pair<std::set<int>, int>> choices;  // choice record -> (buttons taken, buttons)
  bool exhausted = false;                         // every choice and branch was tried

  std::string ToText() const;
  std::string ToJson() const;
};

// Plays one path: the autoplay options of the path (choices, random source, listener) with a
// fresh player; the transcript goes to the stream. Answers an AutoplayStatus.
using PlayPath = std::function<int(const AutoplayOptions&, std::ostream&)>;

// Plays each path with a new player: a private scratch data folder made for the run and removed
// after it, and the tables read anew, as a new process would.
PlayPath FreshPlayerRuns(engine::Engine& engine);

// Explores from `base` (its language and speed; its choices are ignored) and fills the coverage.
// `content` is the content folder whose StreamingAssets/ChatData{n}.bytes give all records.
ExploreCoverage ExploreStory(const AutoplayOptions& base, const ExploreOptions& options, const std::string& content,
                             const PlayPath& play);

// Explores and writes the report; the exit status is kAutoplayStalled when a path stalled,
// otherwise kAutoplayEnded.
int RunAutoplayExplore(const AutoplayOptions& base, const ExploreOptions& options, const std::string& content,
                       const PlayPath& play, std::ostream& out);

}  // namespace vantor::ui
