/*
 * Explores the story by playing it again and again, each time with a different list of decisions,
 * and reports which records, scenes, unlocks and buttons were met. ExploreStory keeps a queue of
 * decision prefixes; for each it builds a PathRecorder, which steers the run and writes what
 * happens into the shared ExploreCoverage. The decisions a run made then give the next prefixes.
 * FreshPlayerRuns supplies runs that each start with an empty player folder, so that one path's
 * progress does not leak into the next.
 */
#include "game/startup/AutoplayExplore.h"

#include <nlohmann/json.hpp>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <ostream>
#include <sstream>

#include "engine/core/FileRead.h"
#include "engine/core/Format.h"
#include "game/config/Define.h"
#include "game/story/AutoplayListener.h"
#include "game/startup/PlayerDataSetup.h"
#include "game/tables/DataBaseManager.h"
#include "game/tables/Table.h"
#include "game/story/ScriptValue.h"
#include "game/story/TagNames.h"
#include "game/tables/ChatData.h"
#include "game/tables/TableParser.h"
#include "game/util/PelUtil.h"

namespace vantor::ui {

namespace {

using Tag = TagManager::Table::Tag;

// One decision of a path: a button at a choice or a side of a random branch.
struct Decision {
  // True for a button at a choice, false for a side of a random branch.
  bool choice = true;
  int taken = 0;
  // How many alternatives there were; ExploreStory spawns a path for each one except taken.
  int count = 0;
};

// Records what one run does, and makes its decisions: those of the path's prefix, then the first.
class PathRecorder : public AutoplayListener {
 public:
  PathRecorder(ExploreCoverage& coverage, std::vector<Decision> prefix) : coverage_(coverage), prefix_(std::move(prefix)) {}

  // The buttons of the prefix in order, without the random sides, because the run takes its
  // choices from a list of their own. A prefix of button 1, random side 0, button 2 gives 1, 2.
  std::vector<int> Choices() const {
    std::vector<int> choices;
    for (const Decision& d : prefix_) {
      if (d.choice) choices.push_back(d.taken);
    }
    return choices;
  }
  // The number of decisions made so far is also the position of the next one in the prefix, so
  // choices and random branches must both be appended to decisions_ or the two lists fall out of
  // step.
  int RandomIndex(int count) {
    int taken = 0;
    // The prefix's next decision, when it is a random one (a choice there means the path has
    // changed under it: take the first side).
    if (decisions_.size() < prefix_.size() && !prefix_[decisions_.size()].choice) taken = prefix_[decisions_.size()].taken;
    // A branch may offer fewer sides than the prefix expects; the first side is then taken, and
    // that is what gets recorded.
    if (taken >= count) taken = 0;
    decisions_.push_back({false, taken, count});
    return taken;
  }
  const std::vector<Decision>& Decisions() const { return decisions_; }

  void OnRecord(const ChatData& r) override { coverage_.reached.insert(r.num); }
  void OnCommand(Tag::Command c, Tag::Parameter p, const std::string& value) override {
    const char* what = nullptr;
    if (c == Tag::Command::Unlock) {
      switch (p) {
        case Tag::Parameter::Achievement: what = "achievement"; break;
        case Tag::Parameter::AchievementHint: what = "achievement hint"; break;
        case Tag::Parameter::History: what = "archive entry"; break;
        case Tag::Parameter::HistoryHint: what = "archive hint"; break;
        case Tag::Parameter::Character: what = "character"; break;
        case Tag::Parameter::CharacterInfo: what = "character fact"; break;
        default: break;
      }
    } else if (c == Tag::Command::Set && p == Tag::Parameter::Route) {
      what = "route";
    }
    if (what && ScriptValue::Int(value)) coverage_.unlocks.insert(engine::Concat(what, " ", *ScriptValue::Int(value)));
  }
  // Records the button the run really took, not the one the prefix asked for. The button count is
  // overwritten on each visit, while the set of taken buttons grows over all paths.
  void OnChoice(const ChatData& r, int button, int buttons) override {
    auto& entry = coverage_.choices[r.num];
    entry.first.insert(button);
    entry.second = buttons;
    decisions_.push_back({true, button, buttons});
  }
  void OnScene(Scene scene, int id) override {
    // Indexed by the scene's numeric value, so the order here has to follow
    // AutoplayListener::Scene.
    static const char* const names[] = {"route ending", "dream ending", "interlude", "death"};
    coverage_.scenes.insert(engine::Concat(names[static_cast<int>(scene)], " ", id));
  }

 private:
  ExploreCoverage& coverage_;
  std::vector<Decision> prefix_;
  std::vector<Decision> decisions_;
};

void ReadAllRecords(const std::string& content, ExploreCoverage& coverage) {
  for (int chapter = 1; chapter <= 16; ++chapter) {
    const std::string file = engine::Concat(content, "/StreamingAssets/ChatData", chapter, ".bytes");
    auto bytes = engine::ReadWholeFile(file);
    // A chapter whose file cannot be read adds no records, so it is left out of the totals instead
    // of counting as unreached.
    if (!bytes) continue;
    const std::string& data = bytes.Value();
    std::vector<TableLoadError> errors;
    auto keep = [&](ChatData&& r) {
      coverage.allRecords[chapter].insert(r.num);
      return true;
    };
    ParseRecords<ChatData>(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(data.data()), data.size()), file,
                           keep, errors);
  }
}

std::string Join(const std::set<int>& values) {
  std::string text;
  for (int v : values) text += engine::Concat(text.empty() ? "" : ",", v);
  return text;
}

}  // namespace

// Arguments not recognised here go to rest in their order, for the caller to handle.
engine::Result<ExploreOptions> ParseExploreOptions(const std::vector<std::string>& args, std::vector<std::string>& rest) {
  ExploreOptions options;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--explore") {
      options.enabled = true;
    } else if (args[i] == "--json") {
      options.json = true;
    } else if (args[i] == "--max-paths") {
      const auto n = i + 1 < args.size() ? pelkit::util::PelUtil::ParseInt(args[i + 1]) : std::nullopt;
      if (!n || *n <= 0)
        return engine::Error{engine::Concat("--max-paths needs a positive whole number",
                                            i + 1 < args.size() ? engine::Concat(", not \"", args[i + 1], "\"") : "")};
      options.maxPaths = static_cast<size_t>(*n);
      // Steps over the number, which would otherwise end up in rest.
      ++i;
    } else {
      rest.push_back(args[i]);
    }
  }
  // Checked after the loop, so --explore may also follow the options that depend on it.
  if ((options.json || options.maxPaths != ExploreOptions{}.maxPaths) && !options.enabled)
    return engine::Error{"--max-paths and --json belong to --explore"};
  return options;
}

// The returned function holds the engine by reference, so the engine must outlive it.
PlayPath FreshPlayerRuns(engine::Engine& engine) {
  return [&engine](const AutoplayOptions& options, std::ostream& transcript) {
    std::string folder = (std::filesystem::temp_directory_path() / "velm-explore-XXXXXX").string();
    // mkdtemp writes the generated name over the X characters in place, so folder holds the real
    // path afterwards.
    if (!mkdtemp(folder.data())) {
      transcript << "cannot make a scratch data folder\n";
      return static_cast<int>(kAutoplayFailed);
    }
    int status = kAutoplayFailed;
    {
      // The inner block makes the player setup go before its folder is deleted below.
      PlayerDataSetup player(engine, folder);
      // The tables and the database instance are shared by the whole process, so they are dropped
      // here to keep one run's state out of the next.
      Table::ClearAll();
      DataBaseManager::ResetIns();
      status = RunAutoplay(engine, options, transcript);
    }
    // With an error code remove_all reports a failure without throwing, so a folder that cannot be
    // deleted does not change the run's status.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return status;
  };
}

ExploreCoverage ExploreStory(const AutoplayOptions& base, const ExploreOptions& options, const std::string& content,
                             const PlayPath& play) {
  ExploreCoverage coverage;
  ReadAllRecords(content, coverage);
  // Breadth first over the decisions: each run spawns, for every decision after its prefix, the
  // paths that decide otherwise there; the earliest decisions are varied first, so a bounded
  // exploration still tries every button of the first choices.
  std::deque<std::vector<Decision>> pending{{}};
  while (!pending.empty() && coverage.paths < options.maxPaths) {
    std::vector<Decision> prefix = std::move(pending.front());
    pending.pop_front();
    PathRecorder recorder(coverage, prefix);
    AutoplayOptions run = base;
    run.continueFromSave = false;
    // Without a seed, random branches are left to the recorder, and AutoplayDriver can stop at a
    // repeated death once the given choices are used up.
    run.randomSeed.reset();
    run.choices = recorder.Choices();
    // The listener and the random index both refer to this iteration's recorder, so play must be
    // done with them when it returns.
    run.listener = &recorder;
    run.randomIndex = [&recorder](int count) { return recorder.RandomIndex(count); };
    std::ostringstream transcript;
    const int status = play(run, transcript);
    ++coverage.paths;
    ++coverage.statuses[status];
    const std::vector<Decision>& made = recorder.Decisions();
    // Starts after the prefix, because the alternatives inside it were queued by the run that
    // spawned it; varying them again would queue paths twice. If a first run takes 0 of 2 and then
    // 0 of 3, it queues {1}, {0, 1} and {0, 2}. A run that made fewer decisions than its prefix
    // queues nothing.
    for (size_t j = prefix.size(); j < made.size(); ++j) {
      for (int other = 0; other < made[j].count; ++other) {
        if (other == made[j].taken) continue;
        std::vector<Decision> next(made.begin(), made.begin() + static_cast<std::ptrdiff_t>(j));
        next.push_back({made[j].choice, other, made[j].count});
        pending.push_back(std::move(next));
      }
    }
  }
  // An empty queue means nothing was left to vary, even when the last path also used up maxPaths.
  coverage.exhausted = pending.empty();
  return coverage;
}

std::string ExploreCoverage::ToText() const {
  std::string out = engine::Concat("explored ", paths, " path(s)", exhausted ? ", every choice and branch tried" : ", stopped by --max-paths", ":");
  // Indexed by run status, so the order has to follow the kAutoplay values 0 to 4; any other
  // status prints as a question mark.
  static const char* const names[] = {"ended", "not loaded", "stalled", "unaffordable", "bounded"};
  for (const auto& [status, count] : statuses)
    out += engine::Concat(" ", count, " ", status >= 0 && status <= 4 ? names[status] : "?");
  out += "\n";
  size_t all = 0;
  size_t hit = 0;
  // One set for all chapters, so the list of unreached records comes out sorted and without
  // duplicates.
  std::set<int> missed;
  for (const auto& [chapter, records] : allRecords) {
    size_t n = 0;
    for (int id : records) {
      if (reached.contains(id)) {
        ++n;
      } else {
        missed.insert(id);
      }
    }
    out += engine::Concat("chapter ", chapter, ": ", n, " of ", records.size(), " records\n");
    all += records.size();
    hit += n;
  }
  out += engine::Concat("all chapters: ", hit, " of ", all, " records\n");
  if (!missed.empty()) out += "never reached: " + Join(missed) + "\n";
  out += "scenes:";
  for (const std::string& s : scenes) out += " " + s + ";";
  out += "\nunlocks:";
  for (const std::string& u : unlocks) out += " " + u + ";";
  out += "\nchoices:\n";
  // Buttons are printed as indexes from 0: a record 120 with the first and third of three buttons
  // tried gives "120: buttons 0,2 of 3".
  for (const auto& [record, taken] : choices)
    out += engine::Concat("  ", record, ": buttons ", Join(taken.first), " of ", taken.second, "\n");
  return out;
}

std::string ExploreCoverage::ToJson() const {
  nlohmann::json chapters = nlohmann::json::array();
  for (const auto& [chapter, records] : allRecords) {
    std::vector<int> missed;
    for (int id : records) {
      if (!reached.contains(id)) missed.push_back(id);
    }
    chapters.push_back({{"chapter", chapter},
                        {"records", records.size()},
                        {"reached", records.size() - missed.size()},
                        {"neverReached", missed}});
  }
  nlohmann::json choiceList = nlohmann::json::array();
  for (const auto& [record, taken] : choices)
    choiceList.push_back({{"record", record}, {"taken", taken.first}, {"buttons", taken.second}});
  nlohmann::json statusMap = nlohmann::json::object();
  // JSON object keys must be strings, so the numeric status is converted.
  for (const auto& [status, count] : statuses) statusMap[std::to_string(status)] = count;
  nlohmann::json doc = {{"paths", paths},       {"exhausted", exhausted}, {"statuses", statusMap},
                        {"chapters", chapters}, {"scenes", scenes},       {"unlocks", unlocks},
                        {"choices", choiceList}};
  return doc.dump(2) + "\n";
}

int RunAutoplayExplore(const AutoplayOptions& base, const ExploreOptions& options, const std::string& content,
                       const PlayPath& play, std::ostream& out) {
  const ExploreCoverage coverage = ExploreStory(base, options, content, play);
  out << (options.json ? coverage.ToJson() : coverage.ToText());
  // One stalled path is enough to make the whole exploration return the stalled status. Other
  // outcomes, such as unaffordable or bounded runs, show only in the report's counts.
  return coverage.statuses.contains(kAutoplayStalled) ? kAutoplayStalled : kAutoplayEnded;
}

}  // namespace vantor::ui
