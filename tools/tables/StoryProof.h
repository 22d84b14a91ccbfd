#pragma once
// What `velm-tables prove` finds out about a story: for every ending, achievement, hint, archive
// entry, route, character and fact whether some play reaches it (with the shortest way to get
// there) or why none does; the conditions, events, choices and stats that cannot do what their
// writer meant; where the chat stalls; and the ticket economy of the first play-through.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "tools/tables/Findings.h"

namespace tables_tool {

// How a run reaches something: where it starts and the buttons it takes, in autoplay's terms
// (`--choices`: the button, from 0, at each choice in order of appearance).
struct Witness {
  std::string start;                        // "new game", "checkpoint 31", "restart after ending 105001", ...
  int startId = 0;                          // the chat id the run starts at
  std::vector<int> choices;                 // the button taken at each choice
  std::vector<std::pair<int, int>> randomPicks;  // (record, next id) of every random branch on the way
  std::vector<int> restartsAfter;           // route endings whose restart the way goes through
  size_t records = 0;                       // records played on the way

  // "new game at 10000100, --choices 0,2"
  std::string Describe() const;
};

enum class TargetKind { Ending, Achievement, AchievementHint, History, HistoryHint, Route, Character, Fact };
const char* TargetKindName(TargetKind kind);

struct TargetProof {
  TargetKind kind = TargetKind::Ending;
  int number = 0;
  std::optional<Witness> witness;  // set when reachable
  std::string reason;              // why not, when unreachable (or why the search could not tell)
  int record = 0;                  // the record that shows or unlocks it on the witness
};

// The tickets of one chapter on the first play-through (before any route ending). "Dearest" is
// the dearest way that plays no loop twice.
struct ChapterEconomy {
  int chapter = 0;
  std::optional<int> cheapest;     // none: the chapter is never entered, or never left
  std::optional<int> dearest;
  std::vector<int> cheapestChoices;  // the buttons of the cheapest way, in order
  std::vector<int> dearestChoices;
  int dearestSoFar = 0;            // the dearest spend from the new game to the end of this chapter
  int videosNeeded = 0;            // rewarded videos that spend needs beyond the opening balance
  bool paidLoop = false;           // a loop inside the chapter that costs tickets (a player can spend without end)
};

struct ProofReport {
  std::vector<TargetProof> targets;
  Findings findings;
  std::vector<ChapterEconomy> economy;
  int openingBalance = 0;
  int rewardAmount = 0;            // tickets one rewarded video gives
  size_t statesExplored = 0;
  size_t recordsTotal = 0;
  size_t recordsReached = 0;
  bool bounded = false;            // the search stopped at its bound: "unreachable" means "not found"
  size_t stateBound = 0;

  bool HasErrors() const { return findings.HasErrors(); }
  std::string ToText() const;
  std::string ToJson() const;
};

struct ProveOptions {
  size_t maxStates = 6'000'000;    // distinct states before the search gives up
};

}  // namespace tables_tool
