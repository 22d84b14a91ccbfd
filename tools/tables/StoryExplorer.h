#pragma once
// The prover's search: a breadth-first walk over the story's states by the chat interpreter's
// rules. A state is the chat position, whether a route ending was seen, and the values the
// script's conditions read (events, stats, unlocks, routes, archive entries), each kept only
// where some condition further on can still read it, so ways that differ in nothing that
// matters later merge.
#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "tools/tables/ProofGraph.h"
#include "tools/tables/StoryData.h"
#include "tools/tables/StoryProof.h"

namespace tables_tool {

class StoryExplorer {
 public:
  struct Rec {
    const ChatData* r = nullptr;
    const StoryTable<ChatData>* table = nullptr;
    size_t index = 0;
    int chapter = 0;
    uint32_t firstNode = kNoNode;     // the first state that showed it
    std::array<uint8_t, 4> seen{};    // per slot: 1 the condition held, 2 it failed
  };
  // Where a target was first unlocked or shown: the state, and the button pressed there (or -1).
  struct Hit {
    uint32_t node = kNoNode;
    int choice = -1;
    int record = 0;
  };

  StoryExplorer(const StoryData& story, const ProveOptions& options, Findings& findings);
  void Run();

  const ProofGraph& Graph() const { return graph_; }
  const std::vector<Rec>& Records() const { return recs_; }
  const Rec* Find(int id) const;
  const std::map<std::pair<TargetKind, int>, Hit>& Hits() const { return hits_; }
  const std::set<int>& EventsSet() const { return eventsSet_; }
  const std::set<int>& EventsTested() const { return eventsTested_; }
  bool Bounded() const { return bounded_; }
  int CharacterCount() const { return characterCount_; }

  // The way from a start to the node (and the button pressed there, when choice >= 0).
  Witness WitnessOf(uint32_t node, int choice) const;
  // The tickets button k of a choice costs at a node (0 in chapter 1 before a route ending).
  int EffectiveCost(const ChatData& choice, int k, bool cleared) const;

 private:
  struct State;
  enum class Ending { None, Route, Dream, Death };
  struct Effects {
    Ending ending = Ending::None;
    int endNumber = 0;
  };

  void IndexRecords();
  void BuildLayout();
  void ComputeLiveness();
  void AddStarts();
  void Explore(uint16_t start, State first);

  uint32_t Intern(State& s, uint32_t parent, EdgeKind via, int32_t label, uint16_t start);
  void Expand(uint32_t node);
  void ExpandChoice(uint32_t node, const State& s, const Rec& rec);
  void ExpandStep(uint32_t node, const State& s, const Rec& rec);
  void FollowBranch(uint32_t node, State t, const Rec& rec, int next, EdgeKind via, int32_t label);
  void Link(uint32_t from, State& t, EdgeKind via, int32_t label, int32_t cost);

  // A slot's condition; throws ScriptError when its value cannot be read.
  bool Condition(const State& s, Rec& rec, int slot);
  void Command(State& s, const Rec& rec, int slot, uint32_t node, int choice, Effects& effects);
  void Stall(uint32_t node, const Rec* at, int id, const std::string& why);
  void HitTarget(TargetKind kind, int number, uint32_t node, int choice, int record);

  State Decode(const std::string& key) const;
  std::string Encode(const State& s) const;
  bool Bit(const State& s, int base, const std::unordered_map<int, int>& index, int key) const;
  void SetBit(State& s, int base, const std::unordered_map<int, int>& index, int key, bool value) const;

  const StoryData& story_;
  const ProveOptions& options_;
  Findings& findings_;

  std::vector<Rec> recs_;
  std::unordered_map<int, uint32_t> byId_;
  std::unordered_map<int, const End*> ends_;
  int characterCount_ = 0;

  // What the conditions read, each with its place in a state.
  std::unordered_map<int, int> eventBit_, achievementBit_, historyBit_, routeBit_, characterBit_, statSlot_;
  int eventBase_ = 0, achievementBase_ = 0, historyBase_ = 0, historyOffBase_ = 0, routeBase_ = 0,
      unlockBase_ = 0, relockBase_ = 0, bitCount_ = 0;
  // By record index: which bits and stat slots some condition from that record on may still read.
  std::vector<std::vector<uint8_t>> liveBits_;
  std::vector<std::vector<uint8_t>> liveStats_;

  ProofGraph graph_;
  std::unordered_map<std::string, uint32_t> seen_;
  std::vector<const std::string*> keys_;
  std::vector<uint32_t> queue_;
  size_t queueHead_ = 0;
  bool bounded_ = false;

  std::map<std::pair<TargetKind, int>, Hit> hits_;
  std::set<int> eventsSet_;
  std::set<int> eventsTested_;
  std::set<std::pair<int, std::string>> reported_;  // (record, what) already reported
};

}  // namespace tables_tool
