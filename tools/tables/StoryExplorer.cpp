/*
 * Walks the states the story can get into, up to options_.maxStates, and keeps them as a graph of
 * nodes and edges, with findings for what goes wrong on the way. Run indexes the records, gives
 * each tested value a place in the state, then works out where each value still matters, because
 * packing a state needs all three. AddStarts then feeds start states to Explore, which takes nodes
 * from a shared queue; Expand unpacks one, runs its conditions and commands, and Link interns the
 * result. States that pack to the same key are one node, so loops in the story close instead of
 * unrolling.
 */
#include "tools/tables/StoryExplorer.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Format.h"
#include "game/config/Define.h"
#include "game/story/ChoiceCost.h"
#include "game/story/ScriptError.h"
#include "game/story/ScriptValue.h"
#include "game/story/TagManager.h"
#include "game/story/TagNames.h"

namespace tables_tool {

using vantor::global::Define;
using vantor::ui::ChoiceCost;
using vantor::ui::ScriptValue;
using Tag = TagManager::Table::Tag;
using NodeType = Tag::NodeType;
using Cmd = Tag::Command;
using Param = Tag::Parameter;

// The unpacked form of a node's key. bits is laid out by the group offsets and stats by statSlot_,
// so neither means anything before BuildLayout has run.
struct StoryExplorer::State {
  int id = 0;
  bool cleared = false;
  std::vector<uint8_t> bits;  // one byte per bit while decoded
  std::vector<int32_t> stats;
};

namespace {

// Slots count from 1 to 4 here and in the two functions below; 0 or 5 would read outside the
// array.
Cmd CommandOf(const ChatData& r, int slot) {
  const int values[] = {r.command1, r.command2, r.command3, r.command4};
  return static_cast<Cmd>(values[slot - 1]);
}
Param ParameterOf(const ChatData& r, int slot) {
  const int values[] = {r.param1, r.param2, r.param3, r.param4};
  return static_cast<Param>(values[slot - 1]);
}
const std::string& ValueOf(const ChatData& r, int slot) {
  const std::string* values[] = {&r.value1, &r.value2, &r.value3, &r.value4};
  return *values[slot - 1];
}
bool IsComparison(Cmd c) { return Tag::IsCondition(c) && c != Cmd::Contains; }
// Dream2 is not among them: showing it counts the ending as reached but does not restart the
// story.
bool IsEnding(Param p) { return p == Param::End || p == Param::Dream || p == Param::Death; }

// The Event forms of a command: a value that is not an integer stands for the current chat id.
int EventValue(const std::string& value, int currentId) { return ScriptValue::Int(value).value_or(currentId); }

// Numbers keys from 0 in the order they first appear. The size is taken before the insert, so a
// third new key gets 2, and a key already present keeps its number.
int Index(std::unordered_map<int, int>& map, int key) {
  auto [it, added] = map.emplace(key, static_cast<int>(map.size()));
  (void)added;
  return it->second;
}

}  // namespace

StoryExplorer::StoryExplorer(const StoryData& story, const ProveOptions& options, Findings& findings)
    : story_(story), options_(options), findings_(findings) {}

const StoryExplorer::Rec* StoryExplorer::Find(int id) const {
  auto it = byId_.find(id);
  return it == byId_.end() ? nullptr : &recs_[it->second];
}

void StoryExplorer::IndexRecords() {
  for (const auto& [chapter, table] : story_.chatData) {
    // The position stored in byId_ is the one the record is about to take in recs_, so the two
    // stay in step; a repeated number adds to neither.
    for (size_t i = 0; i < table.records.size(); ++i) {
      // The game keeps the first record of a number.
      if (byId_.emplace(table.records[i].num, static_cast<uint32_t>(recs_.size())).second)
        recs_.push_back(Rec{&table.records[i], &table, i, chapter, kNoNode, {}});
    }
  }
  // Like the records above, the endings are kept as pointers into story_, which has to stay
  // unchanged while the explorer is in use.
  for (const End& e : story_.end.records) ends_.emplace(e.num, &e);
  characterCount_ = static_cast<int>(story_.character.records.size());
}

// Every value some condition reads gets a place in the state.
void StoryExplorer::BuildLayout() {
  for (const Rec& rec : recs_) {
    for (int slot = 1; slot <= 4; ++slot) {
      const Cmd c = CommandOf(*rec.r, slot);
      const Param p = ParameterOf(*rec.r, slot);
      const std::string& value = ValueOf(*rec.r, slot);
      if (c == Cmd::Contains) {
        const auto v = ScriptValue::Int(value);
        if (!v) continue;
        switch (p) {
          case Param::Event: Index(eventBit_, *v); eventsTested_.insert(*v); break;
          case Param::Achievement: Index(achievementBit_, *v); break;
          case Param::History: Index(historyBit_, *v); break;
          case Param::Route: Index(routeBit_, *v); break;
          case Param::Character: Index(characterBit_, *v); break;
          default: break;
        }
      } else if (IsComparison(c) && (p == Param::Character || p == Param::CharToChar)) {
        const auto pair = ScriptValue::Pair(value);
        if (!pair) continue;
        // Ids outside the character table get no slot, and a comparison then reads their stat as
        // 0. The second number is a character only for CharToChar; otherwise it is the amount
        // compared with.
        if (pair->first >= 0 && pair->first < characterCount_) Index(statSlot_, pair->first);
        if (p == Param::CharToChar && pair->second >= 0 && pair->second < characterCount_) Index(statSlot_, pair->second);
      }
    }
  }
  eventBase_ = 0;
  // The groups lie end to end. With 3 events, 2 achievements and 4 histories, achievements start
  // at 3, histories at 5, their off bits at 9 and routes at 13. Histories and characters take two
  // groups because unlocking and disabling are held apart.
  achievementBase_ = eventBase_ + static_cast<int>(eventBit_.size());
  historyBase_ = achievementBase_ + static_cast<int>(achievementBit_.size());
  historyOffBase_ = historyBase_ + static_cast<int>(historyBit_.size());
  routeBase_ = historyOffBase_ + static_cast<int>(historyBit_.size());
  unlockBase_ = routeBase_ + static_cast<int>(routeBit_.size());
  relockBase_ = unlockBase_ + static_cast<int>(characterBit_.size());
  bitCount_ = relockBase_ + static_cast<int>(characterBit_.size());
}

// A value is live at a record when a record that reads it can follow (the record itself included);
// elsewhere it is left out of the state. Found backwards from the readers over the next ids and
// the restarts of the endings a record shows.
void StoryExplorer::ComputeLiveness() {
  const size_t n = recs_.size();
  // Predecessors, and whether the step resets the progress (a route ending's restart clears the
  // events, the stats and the relocks, so those are not live across it).
  std::vector<std::vector<std::pair<uint32_t, bool>>> before(n);
  for (uint32_t i = 0; i < n; ++i) {
    const ChatData& r = *recs_[i].r;
    std::vector<std::pair<int, bool>> targets;
    for (uint32_t next : r.nextIndices) targets.emplace_back(static_cast<int>(next), false);
    for (int slot = 1; slot <= 4; ++slot) {
      // An ending continues at its resetID rather than at a next id, so it needs an edge of its
      // own. Only Param::End counts as a reset, matching what Command clears.
      if (CommandOf(r, slot) != Cmd::Show || !IsEnding(ParameterOf(r, slot))) continue;
      if (auto v = ScriptValue::Int(ValueOf(r, slot)); v && ends_.contains(*v))
        targets.emplace_back(ends_.at(*v)->resetID, ParameterOf(r, slot) == Param::End);
    }
    // Edges are stored from target to source, since the marking runs backwards; targets without a
    // record have nothing to read and drop out.
    for (auto [t, resets] : targets) {
      if (auto it = byId_.find(t); it != byId_.end()) before[it->second].emplace_back(i, resets);
    }
  }
  // Readers of each bit and each stat slot.
  std::vector<std::vector<uint32_t>> bitReaders(static_cast<size_t>(bitCount_));
  std::vector<std::vector<uint32_t>> statReaders(statSlot_.size());
  for (uint32_t i = 0; i < n; ++i) {
    const ChatData& r = *recs_[i].r;
    for (int slot = 1; slot <= 4; ++slot) {
      const Cmd c = CommandOf(r, slot);
      const Param p = ParameterOf(r, slot);
      if (c == Cmd::Contains) {
        const auto v = ScriptValue::Int(ValueOf(r, slot));
        if (!v) continue;
        const auto read = [&](const std::unordered_map<int, int>& map, std::initializer_list<int> bases) {
          if (auto it = map.find(*v); it != map.end())
            for (int base : bases) bitReaders[static_cast<size_t>(base + it->second)].push_back(i);
        };
        if (p == Param::Event) read(eventBit_, {eventBase_});
        if (p == Param::Achievement) read(achievementBit_, {achievementBase_});
        // A history condition looks at both the on bit and the off bit, so both have to stay live
        // before it. The same goes for a character's unlock and relock.
        if (p == Param::History) read(historyBit_, {historyBase_, historyOffBase_});
        if (p == Param::Route) read(routeBit_, {routeBase_});
        if (p == Param::Character) read(characterBit_, {unlockBase_, relockBase_});
      } else if (IsComparison(c)) {
        if (auto pair = ScriptValue::Pair(ValueOf(r, slot))) {
          for (int who : {pair->first, pair->second}) {
            if (auto it = statSlot_.find(who); it != statSlot_.end()) statReaders[static_cast<size_t>(it->second)].push_back(i);
            if (p != Param::CharToChar) break;
          }
        }
      }
    }
  }
  // Floods backwards from the readers. If 1 leads to 2 and 2 to 3, and 3 reads an event, the event
  // is live at all three; if the way from 2 to 3 is a route ending, only at 3. Records already
  // marked are not pushed again, which ends the walk in loops.
  const auto mark = [&](const std::vector<uint32_t>& readers, std::vector<std::vector<uint8_t>>& live, size_t which,
                        bool resetByRouteEnding) {
    std::vector<uint32_t> stack(readers);
    for (uint32_t i : readers) live[i][which] = 1;
    while (!stack.empty()) {
      const uint32_t i = stack.back();
      stack.pop_back();
      for (auto [b, resets] : before[i]) {
        if (live[b][which] || (resets && resetByRouteEnding)) continue;
        live[b][which] = 1;
        stack.push_back(b);
      }
    }
  };
  liveBits_.assign(n, std::vector<uint8_t>(static_cast<size_t>(bitCount_), 0));
  liveStats_.assign(n, std::vector<uint8_t>(statSlot_.size(), 0));
  for (size_t b = 0; b < bitReaders.size(); ++b) {
    // Events and relocks are the bit groups a route ending clears. These ranges have to match the
    // fills under Cmd::Show: a value wrongly taken as cleared would be dropped from the key, and
    // states that behave differently would merge.
    const bool reset = (static_cast<int>(b) >= eventBase_ && static_cast<int>(b) < achievementBase_) ||
                       static_cast<int>(b) >= relockBase_;
    mark(bitReaders[b], liveBits_, b, reset);
  }
  for (size_t k = 0; k < statReaders.size(); ++k) mark(statReaders[k], liveStats_, k, true);
}

// The key is 4 bytes of id, 1 of cleared, the bits eight to a byte, then 4 bytes per stat: 10 bits
// and 2 stats make 4 + 1 + 2 + 8 = 15. Values that are not live are written as 0, so states
// differing only in those share one key.
std::string StoryExplorer::Encode(const State& s) const {
  std::string key;
  key.reserve(5 + static_cast<size_t>(bitCount_ + 7) / 8 + s.stats.size() * 4);
  key.append(reinterpret_cast<const char*>(&s.id), 4);
  key.push_back(s.cleared ? 1 : 0);
  const auto it = byId_.find(s.id);
  const std::vector<uint8_t>* liveBits = it == byId_.end() ? nullptr : &liveBits_[it->second];
  const std::vector<uint8_t>* liveStats = it == byId_.end() ? nullptr : &liveStats_[it->second];
  uint8_t byte = 0;
  for (int b = 0; b < bitCount_; ++b) {
    if (liveBits && (*liveBits)[static_cast<size_t>(b)] && s.bits[static_cast<size_t>(b)]) byte |= static_cast<uint8_t>(1u << (b % 8));
    // A byte is written when its eighth bit is done or the bits run out; with 10 bits that is at b
    // = 7 and b = 9.
    if (b % 8 == 7 || b + 1 == bitCount_) {
      key.push_back(static_cast<char>(byte));
      byte = 0;
    }
  }
  for (size_t k = 0; k < s.stats.size(); ++k) {
    const int32_t v = liveStats && (*liveStats)[k] ? s.stats[k] : 0;
    key.append(reinterpret_cast<const char*>(&v), 4);
  }
  return key;
}

// Reads back the layout Encode writes, so the two must change together. Values that were not live
// come back as 0.
StoryExplorer::State StoryExplorer::Decode(const std::string& key) const {
  State s;
  std::memcpy(&s.id, key.data(), 4);
  s.cleared = key[4] != 0;
  s.bits.assign(static_cast<size_t>(bitCount_), 0);
  size_t at = 5;
  for (int b = 0; b < bitCount_; ++b) {
    const auto byte = static_cast<uint8_t>(key[at + static_cast<size_t>(b / 8)]);
    s.bits[static_cast<size_t>(b)] = (byte >> (b % 8)) & 1u;
  }
  at += static_cast<size_t>(bitCount_ + 7) / 8;
  s.stats.assign(statSlot_.size(), 0);
  for (size_t k = 0; k < s.stats.size(); ++k) std::memcpy(&s.stats[k], key.data() + at + k * 4, 4);
  return s;
}

// A key that no condition reads has no bit and counts as false; SetBit ignores it in the same way.
bool StoryExplorer::Bit(const State& s, int base, const std::unordered_map<int, int>& index, int key) const {
  auto it = index.find(key);
  return it != index.end() && s.bits[static_cast<size_t>(base + it->second)] != 0;
}

void StoryExplorer::SetBit(State& s, int base, const std::unordered_map<int, int>& index, int key, bool value) const {
  if (auto it = index.find(key); it != index.end()) s.bits[static_cast<size_t>(base + it->second)] = value ? 1 : 0;
}

// Returns the node for a state and queues it only when it is new. A known node keeps its first
// parent, and since the queue is first in, first out, the parent chain is a shortest way from its
// start.
uint32_t StoryExplorer::Intern(State& s, uint32_t parent, EdgeKind via, int32_t label, uint16_t start) {
  std::string key = Encode(s);
  if (auto it = seen_.find(key); it != seen_.end()) return it->second;
  if (graph_.nodes.size() >= options_.maxStates) {
    bounded_ = true;
    return kNoNode;
  }
  const auto index = static_cast<uint32_t>(graph_.nodes.size());
  auto [it, added] = seen_.emplace(std::move(key), index);
  (void)added;
  // Points at the key held inside seen_ instead of copying it; this relies on seen_ keeping its
  // elements in place as it grows. keys_, nodes and ends share one index.
  keys_.push_back(&it->first);
  graph_.nodes.push_back(ProofNode{parent, s.id, label, start, via, s.cleared});
  graph_.ends.push_back(NodeEnd::None);
  queue_.push_back(index);
  return index;
}

// The edge is added even when the target is already known, so other ways in and loops show up in
// the graph; the parents alone would form just a tree. When the state limit is hit, no edge is
// made.
void StoryExplorer::Link(uint32_t from, State& t, EdgeKind via, int32_t label, int32_t cost) {
  const uint32_t to = Intern(t, from, via, label, graph_.nodes[from].start);
  if (to != kNoNode) graph_.edges.push_back(ProofEdge{from, to, cost, label, via});
}

void StoryExplorer::HitTarget(TargetKind kind, int number, uint32_t node, int choice, int record) {
  hits_.emplace(std::pair{kind, number}, Hit{node, choice, record});
}

// The record passed as at can be null or differ from id, as a missing id is reported at the record
// that led there. The node is marked before the duplicate check, so five states stalling for the
// same reason give five marked nodes but one finding.
void StoryExplorer::Stall(uint32_t node, const Rec* at, int id, const std::string& why) {
  graph_.ends[node] = NodeEnd::Stall;
  const int where = at ? at->r->num : id;
  if (!reported_.emplace(where, why).second) return;
  std::string message = engine::Concat("the chat stalls at ", id, ": ", why, " (", WitnessOf(node, -1).Describe(), ")");
  if (at) {
    findings_.Add(at->table->At(at->index, Severity::Error, "stall", std::move(message)));
  } else {
    findings_.Add({Severity::Error, "stall", "", 0, false, std::move(message)});
  }
}

// A slot that holds no condition is true and leaves no trace. Otherwise seen collects 1 for a true
// outcome and 2 for a false one, so 3 means both have occurred. A ScriptError raised in here is
// turned into a stall by the callers.
bool StoryExplorer::Condition(const State& s, Rec& rec, int slot) {
  const Cmd c = CommandOf(*rec.r, slot);
  const Param p = ParameterOf(*rec.r, slot);
  const std::string& value = ValueOf(*rec.r, slot);
  bool result = true;
  if (c == Cmd::Contains) {
    const int v = ScriptValue::ConditionInt(value);
    switch (p) {
      case Param::Event: result = Bit(s, eventBase_, eventBit_, v); break;
      case Param::Achievement: result = Bit(s, achievementBase_, achievementBit_, v); break;
      // Unlocking and disabling are two bits, so a disabled history fails even though its unlock
      // is still recorded.
      case Param::History: result = Bit(s, historyBase_, historyBit_, v) && !Bit(s, historyOffBase_, historyBit_, v); break;
      case Param::Route: result = Bit(s, routeBase_, routeBit_, v); break;
      case Param::Character: result = Bit(s, unlockBase_, characterBit_, v) && !Bit(s, relockBase_, characterBit_, v); break;
      default: break;
    }
  } else if (IsComparison(c)) {
    const auto [a, b] = ScriptValue::ConditionPair(value);
    const auto stat = [&](int who) {
      auto it = statSlot_.find(who);
      return it == statSlot_.end() ? 0 : s.stats[static_cast<size_t>(it->second)];
    };
    if (p == Param::Character || p == Param::CharToChar) {
      // For the pair (2, 5), Character compares the stat of character 2 with the number 5,
      // CharToChar with the stat of character 5.
      const int left = stat(a);
      const int right = p == Param::Character ? b : stat(b);
      switch (c) {
        case Cmd::Is: result = left == right; break;
        case Cmd::Bigger: result = left > right; break;
        case Cmd::BiggerOrEqual: result = left >= right; break;
        case Cmd::Less: result = left < right; break;
        default: result = left <= right; break;
      }
    }
  } else {
    return true;
  }
  rec.seen[static_cast<size_t>(slot - 1)] |= result ? 1 : 2;
  return result;
}

// Applies one slot to s, the caller's copy for the branch being followed. Later slots see the
// effects of earlier ones, so the slots are run in ascending order. choice is the pressed button's
// position, or -1 for a record without buttons, and serves only to describe the way here.
void StoryExplorer::Command(State& s, const Rec& rec, int slot, uint32_t node, int choice, Effects& effects) {
  const Cmd c = CommandOf(*rec.r, slot);
  if (c == Cmd::None || Tag::IsCondition(c)) return;
  const Param p = ParameterOf(*rec.r, slot);
  const std::string& value = ValueOf(*rec.r, slot);
  const int num = rec.r->num;
  const std::optional<int> v = ScriptValue::Int(value);
  const auto stat = [&](int who) -> int32_t* {
    auto it = statSlot_.find(who);
    return it == statSlot_.end() ? nullptr : &s.stats[static_cast<size_t>(it->second)];
  };
  const bool holds = v && *v >= 0 && *v < characterCount_;
  switch (c) {
    case Cmd::Unlock:
      if (!v) return;  // raises: the command's routine ends without an effect
      switch (p) {
        case Param::Achievement:
          SetBit(s, achievementBase_, achievementBit_, *v, true);
          HitTarget(TargetKind::Achievement, *v, node, choice, num);
          break;
        case Param::History:
          // The off bit has to go as well, or Condition would still see the history as disabled.
          SetBit(s, historyOffBase_, historyBit_, *v, false);
          SetBit(s, historyBase_, historyBit_, *v, true);
          HitTarget(TargetKind::History, *v, node, choice, num);
          break;
        case Param::Character:
          if (!holds) break;
          SetBit(s, relockBase_, characterBit_, *v, false);
          SetBit(s, unlockBase_, characterBit_, *v, true);
          HitTarget(TargetKind::Character, *v, node, choice, num);
          break;
        case Param::AchievementHint: HitTarget(TargetKind::AchievementHint, *v, node, choice, num); break;
        case Param::HistoryHint: HitTarget(TargetKind::HistoryHint, *v, node, choice, num); break;
        case Param::CharacterInfo: HitTarget(TargetKind::Fact, *v, node, choice, num); break;
        default: break;
      }
      break;
    case Cmd::Show: {
      if (v && p == Param::Dream2 && ends_.contains(*v)) HitTarget(TargetKind::Ending, *v, node, choice, num);
      if (!v || !IsEnding(p)) return;
      auto end = ends_.find(*v);
      if (end == ends_.end()) return;  // raises "The End record ... does not exist" before any effect
      HitTarget(TargetKind::Ending, *v, node, choice, num);
      s.id = end->second->resetID;
      effects.endNumber = *v;
      if (p == Param::End) {
        effects.ending = Ending::Route;
        // Only a route ending wipes progress: stats, relocks and events go, while achievements,
        // histories, routes and unlocks stay. A dream or death restart keeps them all.
        s.cleared = true;
        std::fill(s.stats.begin(), s.stats.end(), 0);
        std::fill(s.bits.begin() + relockBase_, s.bits.begin() + bitCount_, 0);
        std::fill(s.bits.begin() + eventBase_, s.bits.begin() + achievementBase_, 0);
      } else {
        effects.ending = p == Param::Dream ? Ending::Dream : Ending::Death;
      }
      break;
    }
    case Cmd::Set:
    case Cmd::Add:
    case Cmd::Sub:
      if (p == Param::Event) {
        // What s.id holds depends on the caller: ExpandChoice has already moved it to the next id,
        // while FollowBranch still has it at this record.
        const int e = EventValue(value, s.id);
        if (c != Cmd::Sub) eventsSet_.insert(e);
        SetBit(s, eventBase_, eventBit_, e, c != Cmd::Sub);
      } else if (p == Param::Route && c == Cmd::Set && v) {
        SetBit(s, routeBase_, routeBit_, *v, true);
        HitTarget(TargetKind::Route, *v, node, choice, num);
      } else if (p == Param::Character) {
        const auto pair = ScriptValue::Pair(value);
        if (!pair) return;
        if (c == Cmd::Set && (pair->second < Define::StatMinimum || pair->second > Define::StatMaximum) &&
            reported_.emplace(num, "stat-range").second) {
          findings_.Add(rec.table->At(rec.index, Severity::Warning, "stat-range",
                                      engine::Concat("slot ", slot, ": sets the stat of character ", pair->first, " to ",
                                                     pair->second, ", outside ", Define::StatMinimum, " to ",
                                                     Define::StatMaximum, " (", WitnessOf(node, choice).Describe(), ")")));
        }
        int32_t* target = stat(pair->first);
        if (!target) return;
        if (c == Cmd::Set) {
          *target = pair->second;
        } else {
          // Summed in 64 bits so that neither the addition nor the negation can overflow before
          // the clamp. A stat of 3 with Sub 5 gives -2, which is raised to StatMinimum if that is
          // higher.
          const int64_t sum = static_cast<int64_t>(*target) + (c == Cmd::Add ? pair->second : -static_cast<int64_t>(pair->second));
          *target = static_cast<int32_t>(std::clamp<int64_t>(sum, Define::StatMinimum, Define::StatMaximum));
        }
      }
      break;
    case Cmd::Disable:
      if (!v) return;
      // Only an unlocked character can be relocked, whereas a history can be disabled before it is
      // unlocked; a later Unlock clears either.
      if (p == Param::Character && Bit(s, unlockBase_, characterBit_, *v)) SetBit(s, relockBase_, characterBit_, *v, true);
      if (p == Param::History) SetBit(s, historyOffBase_, historyBit_, *v, true);
      break;
    default:
      break;  // sounds, fades, scrolling and the interlude change nothing a condition reads
  }
}

// k is a position in ButtonIndexes, not a button index: with indexes {0, 2}, k = 1 prices button
// 2. In chapter 1 every button is free until cleared is set.
int StoryExplorer::EffectiveCost(const ChatData& choice, int k, bool cleared) const {
  if (Define::ChapterOf(choice.num) == 1 && !cleared) return 0;
  const std::vector<int> indexes = ChoiceCost::ButtonIndexes(choice);
  return ChoiceCost::GetCostByButtonCallBackIndex(choice, indexes.at(static_cast<size_t>(k)));
}

void StoryExplorer::Expand(uint32_t node) {
  const State s = Decode(*keys_[node]);
  const uint32_t parent = graph_.nodes[node].parent;
  auto it = byId_.find(s.id);
  if (it == byId_.end()) {
    // A missing id has no table row to point at, so the finding goes to the parent's record; a
    // start has no parent and is reported without a place.
    const Rec* from = parent == kNoNode ? nullptr : Find(graph_.nodes[parent].id);
    Stall(node, from, s.id, engine::Concat("there is no record ", s.id));
    return;
  }
  Rec& rec = recs_[it->second];
  if (rec.firstNode == kNoNode) rec.firstNode = node;
  if (rec.r->type < 0 || rec.r->type > Tag::kLastNodeType) {
    Stall(node, &rec, s.id, engine::Concat("node type ", rec.r->type, " is unknown"));
    return;
  }
  if (Tag::IsSelect(static_cast<NodeType>(rec.r->type))) {
    ExpandChoice(node, s, rec);
  } else {
    ExpandStep(node, s, rec);
  }
}

void StoryExplorer::ExpandChoice(uint32_t node, const State& s, const Rec& constRec) {
  // Looked up again because Condition writes to rec.seen and the argument is const.
  Rec& rec = recs_[byId_.at(constRec.r->num)];
  const ChatData& r = *rec.r;
  const std::vector<int> indexes = ChoiceCost::ButtonIndexes(r);
  const size_t count = r.nextIndices.size();
  for (size_t k = 0; k < indexes.size(); ++k) {
    const int b = indexes[k];
    State t = s;
    std::vector<int> slots;
    try {
      if (b == 0) {
        // Button 0 tests slots 1 and 2 and goes to next id 0 or 1; button 1 below tests slots 3
        // and 4 and goes to 2 or 3. When the first test fails the second is skipped, so its seen
        // flags stay as they are.
        const size_t i = (Condition(s, rec, 1) && Condition(s, rec, 2)) ? 0 : 1;
        // With too few next ids t.id stays equal to s.id, which is caught further down as a button
        // that leads nowhere.
        if (count > 1) t.id = static_cast<int>(r.nextIndices[i]);
        slots = {1, 2};
      } else if (b == 1) {
        const size_t i = (Condition(s, rec, 3) && Condition(s, rec, 4)) ? 2 : 3;
        if (count > 3) t.id = static_cast<int>(r.nextIndices[i]);
        slots = {3, 4};
      } else {
        // From index 2 on, each button has one next id and one slot and tests no condition: index
        // 2 takes next id 0 and slot 1, index 5 takes next id 3 and slot 4.
        const auto i = static_cast<size_t>(b - 2);
        if (count > i) t.id = static_cast<int>(r.nextIndices[i]);
        slots = {b - 1};
      }
    } catch (const vantor::ui::ScriptError& e) {
      Stall(node, &rec, s.id, engine::Concat("button ", k, ": a condition raises \"", e.what(), "\""));
      continue;
    }
    Effects effects;
    for (int slot : slots) Command(t, rec, slot, node, static_cast<int>(k), effects);
    // Uses s.cleared, the state before the press, because a route ending among the commands has
    // already set t.cleared.
    const int cost = EffectiveCost(r, static_cast<int>(k), s.cleared);
    // Endings are handled before the checks on t.id, since a restart may go to another chapter or
    // back to this very record.
    if (effects.ending != Ending::None) {
      if (effects.ending == Ending::Route) graph_.ends[node] = NodeEnd::RouteEnding;
      Link(node, t, effects.ending == Ending::Route ? EdgeKind::RouteRestart : EdgeKind::Restart, effects.endNumber, cost);
      continue;
    }
    if (t.id == s.id) {
      if (reported_.emplace(r.num, engine::Concat("option ", k)).second)
        findings_.Add(rec.table->At(rec.index, Severity::Warning, "option-never-taken",
                                    engine::Concat("button ", k, " can never be taken: it has no next id, so pressing it "
                                                   "shows the choice again")));
      continue;
    }
    const Rec* target = Find(t.id);
    if (!target || target->chapter != rec.chapter) {
      Stall(node, &rec, s.id,
            engine::Concat("button ", k, " leads to ", t.id, ", which is not a record of the loaded chapter ", rec.chapter,
                           " (a choice does not change chapters)"));
      continue;
    }
    // A paid button's cost is part of the edge; the state itself does not hold tickets.
    Link(node, t, EdgeKind::Choice, static_cast<int32_t>(k), cost);
  }
}

void StoryExplorer::ExpandStep(uint32_t node, const State& s, const Rec& constRec) {
  Rec& rec = recs_[byId_.at(constRec.r->num)];
  const ChatData& r = *rec.r;
  // A random record tests no conditions; every distinct next id is followed. {12, 12, 15} gives
  // two branches, and the label carries the id picked so that a witness can name it.
  if (r.selectIndexRandom) {
    if (r.nextIndices.empty()) {
      Stall(node, &rec, s.id, "a random branch without next ids raises");
      return;
    }
    std::set<uint32_t> sides(r.nextIndices.begin(), r.nextIndices.end());
    for (uint32_t next : sides) FollowBranch(node, s, rec, static_cast<int>(next), EdgeKind::Random, static_cast<int32_t>(next));
    return;
  }
  bool all = true;
  try {
    for (int slot = 1; slot <= 4 && all; ++slot) all = Condition(s, rec, slot);
  } catch (const vantor::ui::ScriptError& e) {
    Stall(node, &rec, s.id, engine::Concat("a condition raises \"", e.what(), "\": none of its commands run"));
    return;
  }
  const size_t i = all ? 0 : 1;
  int next = 0;
  // Without next ids, next stays 0 and FollowBranch ends the story unless a command shows an
  // ending. With a single next id and a failed condition, i = 1 is past the end and the chat
  // stalls.
  if (!r.nextIndices.empty()) {
    if (i >= r.nextIndices.size()) {
      Stall(node, &rec, s.id, "its conditions fail and it has no second next id (raises)");
      return;
    }
    next = static_cast<int>(r.nextIndices[i]);
  }
  FollowBranch(node, s, rec, next, EdgeKind::Step, 0);
}

// t is taken by value so that each random side starts from the same state. The commands run
// whichever next id the conditions chose: conditions pick the way, they do not guard the commands.
void StoryExplorer::FollowBranch(uint32_t node, State t, const Rec& rec, int next, EdgeKind via, int32_t label) {
  Effects effects;
  for (int slot = 1; slot <= 4; ++slot) Command(t, rec, slot, node, -1, effects);
  if (effects.ending != Ending::None) {
    if (next != 0 && reported_.emplace(rec.r->num, "ending-next").second) {
      findings_.Add(rec.table->At(
          rec.index, Severity::Warning, "ending-next",
          engine::Concat("shows ending ", effects.endNumber, " and also has the next id ", next,
                         ": the chat goes on to it behind the ending and the ending's restart is lost")));
    }
    if (effects.ending == Ending::Route) graph_.ends[node] = NodeEnd::RouteEnding;
    Link(node, t, effects.ending == Ending::Route ? EdgeKind::RouteRestart : EdgeKind::Restart, effects.endNumber, 0);
    return;
  }
  if (next == 0) {
    graph_.ends[node] = NodeEnd::StoryEnd;
    return;
  }
  // Moved on only after the commands, which may need the record's own id for an event.
  t.id = next;
  Link(node, t, via, label, 0);
}

// Drains the queue before the next start is added, so each node belongs to the first start that
// reaches it. A start state already in the graph adds no work.
void StoryExplorer::Explore(uint16_t start, State first) {
  if (Intern(first, kNoNode, EdgeKind::Step, 0, start) == kNoNode) return;
  while (queueHead_ < queue_.size() && !bounded_) Expand(queue_[queueHead_++]);
}

void StoryExplorer::AddStarts() {
  State empty;
  empty.bits.assign(static_cast<size_t>(bitCount_), 0);
  empty.stats.assign(statSlot_.size(), 0);
  const auto start = [&](std::string name, State s) {
    if (bounded_) return;
    const auto index = static_cast<uint16_t>(graph_.starts.size());
    // Pushed before Explore runs, because a stall found on the way reads graph_.starts to describe
    // its path.
    graph_.starts.push_back(ProofStart{std::move(name), s.id});
    Explore(index, std::move(s));
  };
  State s = empty;
  s.id = Define::DefaultChatDataID;
  // Has to be the first start: the economy takes starts[0] and node 0 as the new game.
  start("new game", s);
  for (const auto& [chapter, table] : story_.chatData) {
    s = empty;
    s.id = static_cast<int>(Define::FirstChatIdOf(chapter));
    if (s.id != Define::DefaultChatDataID && Find(s.id)) start(engine::Concat("chapter ", chapter, " start"), s);
  }
  for (size_t row = 0; row < story_.checkpoint.records.size(); ++row) {
    const Checkpoint& c = story_.checkpoint.records[row];
    s = empty;
    s.id = c.resetID;
    const std::pair<int, int> pairs[] = {{c.char1, c.stat1}, {c.char2, c.stat2}, {c.char3, c.stat3}, {c.char4, c.stat4},
                                         {c.char5, c.stat5}, {c.char6, c.stat6}, {c.char7, c.stat7}, {c.char8, c.stat8}};
    for (const auto& [who, value] : pairs) {
      if (value < Define::StatMinimum || value > Define::StatMaximum)
        findings_.Add(story_.checkpoint.At(row, Severity::Warning, "stat-range",
                                           engine::Concat("checkpoint ", c.num, " sets the stat of character ", who, " to ",
                                                          value, ", outside ", Define::StatMinimum, " to ", Define::StatMaximum)));
      // Stats that no condition compares have no slot and are dropped; the others are stored as
      // given, even outside the range.
      if (auto it = statSlot_.find(who); it != statSlot_.end()) s.stats[static_cast<size_t>(it->second)] = value;
    }
    for (uint32_t e : c.events) {
      eventsSet_.insert(static_cast<int>(e));
      SetBit(s, eventBase_, eventBit_, static_cast<int>(e), true);
    }
    for (uint32_t h : c.historyDisable) SetBit(s, historyOffBase_, historyBit_, static_cast<int>(h), true);
    start(engine::Concat("checkpoint ", c.num), s);
  }
  for (const End& e : story_.end.records) {
    s = empty;
    s.id = e.resetID;
    // With cleared set, the buttons of chapter 1 are charged on this start.
    s.cleared = true;
    start(engine::Concat("restart after ending ", e.num), s);
  }
}

void StoryExplorer::Run() {
  IndexRecords();
  BuildLayout();
  ComputeLiveness();
  AddStarts();
}

// Follows the parents from node back to its start, which ends because a parent is interned before
// its child. The lists are collected backwards and turned round at the end: if buttons 1 and then
// 0 led here and choice is 2, it gathers 2, 0, 1 and returns 1, 0, 2.
Witness StoryExplorer::WitnessOf(uint32_t node, int choice) const {
  Witness w;
  if (choice >= 0) w.choices.push_back(choice);
  uint32_t at = node;
  while (true) {
    const ProofNode& n = graph_.nodes[at];
    ++w.records;
    if (n.parent == kNoNode) {
      w.start = graph_.starts[n.start].name;
      w.startId = graph_.starts[n.start].id;
      break;
    }
    switch (n.via) {
      case EdgeKind::Choice: w.choices.push_back(n.label); break;
      // via describes the edge into n, so the record that made the random pick is the parent.
      case EdgeKind::Random: w.randomPicks.emplace_back(graph_.nodes[n.parent].id, n.label); break;
      case EdgeKind::RouteRestart: w.restartsAfter.push_back(n.label); break;
      default: break;
    }
    at = n.parent;
  }
  std::reverse(w.choices.begin(), w.choices.end());
  std::reverse(w.randomPicks.begin(), w.randomPicks.end());
  std::reverse(w.restartsAfter.begin(), w.restartsAfter.end());
  return w;
}

}  // namespace tables_tool
