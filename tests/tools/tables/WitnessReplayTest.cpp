// The real interpreter checks the prover: every witness the prover gives for the bundled story
// (from the new game, in one play-through) is played by autoplay and must reach its target; the
// path explorer, playing the real game, reaches nothing the prover calls unreachable.
#include <gtest/gtest.h>

#include <set>

#include "game/startup/AutoplayExplore.h"
#include "game/story/AutoplayListener.h"
#include "game/story/BundledStorySupport.h"
#include "game/story/ScriptValue.h"
#include "tools/tables/StoryProver.h"

namespace {

using namespace tables_tool;
using Tag = TagManager::Table::Tag;
using vantor::ui::AutoplayOptions;

// What a run reached, in the prover's terms.
class Reached : public vantor::ui::AutoplayListener {
 public:
  // A set, because a run may hit the same target repeatedly and the tests only ask whether it was
  // hit.
  std::set<std::pair<TargetKind, int>> targets;
  // Values that don't parse as an integer are dropped, since a target is identified by its number.
  // Setting a route counts as reaching it; for the other kinds handled here only an Unlock counts,
  // so other commands leave before the switch.
  void OnCommand(Tag::Command c, Tag::Parameter p, const std::string& value) override {
    const auto v = vantor::ui::ScriptValue::Int(value);
    if (!v) return;
    if (c == Tag::Command::Set && p == Tag::Parameter::Route) targets.emplace(TargetKind::Route, *v);
    if (c != Tag::Command::Unlock) return;
    switch (p) {
      case Tag::Parameter::Achievement: targets.emplace(TargetKind::Achievement, *v); break;
      case Tag::Parameter::AchievementHint: targets.emplace(TargetKind::AchievementHint, *v); break;
      case Tag::Parameter::History: targets.emplace(TargetKind::History, *v); break;
      case Tag::Parameter::HistoryHint: targets.emplace(TargetKind::HistoryHint, *v); break;
      case Tag::Parameter::Character: targets.emplace(TargetKind::Character, *v); break;
      case Tag::Parameter::CharacterInfo: targets.emplace(TargetKind::Fact, *v); break;
      default: break;
    }
  }
  void OnScene(Scene, int id) override { targets.emplace(TargetKind::Ending, id); }
};

// Takes the witness's random picks in order: at the record of the next pick, the side it names.
std::function<int(int)> PicksOf(const Witness& w) {
  // The position is held by shared pointer because std::function may copy the lambda; all copies
  // must advance the same counter.
  auto next = std::make_shared<size_t>(0);
  return [picks = w.randomPicks, next](int count) {
    // A pick is used up only when the game stands at the record it was made for. At other records
    // the first side is taken and the pick keeps waiting.
    if (*next < picks.size() && picks[*next].first == vantor::util::DataManager::Id()) {
      const ChatData* r = DataBaseManager::Ins().GetChatData(picks[*next].first);
      // The witness names the side by the record it leads to, while the game wants its position in
      // the list. With nextIndices {12, 40} and a pick of 40 the result is 1.
      const int wanted = picks[(*next)++].second;
      for (size_t k = 0; r && k < r->nextIndices.size(); ++k) {
        if (static_cast<int>(r->nextIndices[k]) == wanted) return static_cast<int>(k);
      }
    }
    (void)count;
    // Also reached when the named record is not among the sides; the pick has been consumed by
    // then.
    return 0;
  };
}

class WitnessReplay : public bundledstory::BundledStoryFixture {
 protected:
  // Loads the tables from the source tree and proves them afresh on each call. Loading errors fail
  // the test but don't stop it, so later failures may just follow from them.
  ProofReport Proof() {
    Findings loading;
    const StoryData story = LoadStory(std::filesystem::path(VELM_SOURCE_DIR) / "content" / "tables", std::nullopt, loading);
    EXPECT_FALSE(loading.HasErrors()) << loading.ToText();
    return ProveStory(story);
  }
};

TEST_F(WitnessReplay, EveryWitnessOfTheBundledStoryReachesItsTargetInTheGame) {
  const ProofReport report = Proof();
  size_t replayed = 0;
  size_t reachable = 0;
  for (const TargetProof& t : report.targets) {
    // Counted before the filter below, so the final equality also fails if some target has a
    // witness that needs another start or a restart.
    reachable += t.witness ? 1 : 0;
    if (!t.witness || t.witness->start != "new game" || !t.witness->restartsAfter.empty()) continue;
    NewPlayer();
    // Fresh for each witness, so a target reached by an earlier replay can't satisfy this one. It
    // must outlive Play, which gets only its address.
    Reached reached;
    AutoplayOptions options;
    options.choices = t.witness->choices;
    options.randomIndex = PicksOf(*t.witness);
    options.listener = &reached;
    std::string transcript;
    const int status = Play(options, transcript);
    EXPECT_TRUE(reached.targets.contains({t.kind, t.number}))
        << TargetKindName(t.kind) << " " << t.number << " (" << t.witness->Describe() << "), status " << status << "\n"
        << transcript;
    ++replayed;
  }
  // Everything the bundled story unlocks is reached in a first play-through.
  EXPECT_EQ(replayed, reachable);
  // Without this lower bound an empty proof would pass, as 0 equals 0.
  EXPECT_GT(replayed, 50u);
}

TEST_F(WitnessReplay, TheExplorerReachesOnlyWhatTheProverReachesAndEveryEnding) {
  const ProofReport report = Proof();
  std::set<int> provedEndings;
  for (const TargetProof& t : report.targets) {
    if (t.kind == TargetKind::Ending && t.witness) provedEndings.insert(t.number);
  }
  // The explorer calls this for each run. Every run starts with NewPlayer, so that paths don't
  // build on each other's progress.
  auto play = [this](const AutoplayOptions& options, std::ostream& out) {
    NewPlayer();
    std::string transcript;
    const int status = Play(options, transcript);
    out << transcript;
    return status;
  };
  vantor::ui::ExploreOptions explore;
  explore.enabled = true;
  explore.maxPaths = 45;
  const vantor::ui::ExploreCoverage coverage = vantor::ui::ExploreStory({}, explore, VELM_TEST_DATA_DIR, play);
  // Exactly the limit set above: the explorer must still have had paths to try when it stopped.
  EXPECT_EQ(coverage.paths, 45u);
  EXPECT_FALSE(coverage.statuses.contains(vantor::ui::kAutoplayStalled));
  size_t all = 0;
  for (const auto& [chapter, records] : coverage.allRecords) all += records.size();
  EXPECT_EQ(all, report.recordsTotal);
  // Not an equality, because a limited number of paths need not visit every record the prover can
  // reach.
  EXPECT_LE(coverage.reached.size(), report.recordsReached);
  std::set<int> scenes;
  // The ending's number is the text after the last space, so a string ending in " 12" gives 12. A
  // tail that isn't a number makes stoi throw.
  for (const std::string& s : coverage.scenes) scenes.insert(std::stoi(s.substr(s.rfind(' ') + 1)));
  // Equality checks both directions: no ending beyond the proved ones, and none of those missed
  // within the path limit.
  EXPECT_EQ(scenes, provedEndings);
  // Every button of every choice was taken by some path.
  for (const auto& [record, taken] : coverage.choices)
    EXPECT_EQ(taken.first.size(), static_cast<size_t>(taken.second)) << "choice " << record;
  // Tied to the present size of chapter 3; adding or removing records there means changing this
  // text.
  EXPECT_NE(coverage.ToText().find("chapter 3: 109 of 109 records"), std::string::npos) << coverage.ToText();
}

}  // namespace
