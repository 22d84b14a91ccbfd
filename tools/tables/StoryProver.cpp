/*
 * Turns the results of the state search into a report on the story. The Prover first lets its
 * StoryExplorer walk the story, then indexes which records lead to which, and only then judges the
 * targets, the conditions, the events and the ticket economy. A target with a hit gets a witness;
 * one without gets a reason, found by walking back from the records that name it to a reached
 * record whose conditions close the way. The steps write into one shared report, which is moved
 * out at the end. RunProve wraps this for the command line: load the tables, prove, print, and
 * give an exit status.
 */
#include "tools/tables/StoryProver.h"

#include <ostream>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Format.h"
#include "game/story/ChoiceCost.h"
#include "game/story/ScriptValue.h"
#include "game/story/TagManager.h"
#include "game/story/TagNames.h"
#include "tools/tables/StoryEconomy.h"
#include "tools/tables/StoryExplorer.h"

namespace tables_tool {
namespace fs = std::filesystem;
using Tag = TagManager::Table::Tag;
using Cmd = Tag::Command;
using Param = Tag::Parameter;

namespace {

// The slot helpers count from 1, as the messages do, so slot 4 reads index 3. Callers must stay
// within 1 to 4, because nothing checks the range.
int CommandAt(const ChatData& r, int slot) {
  const int values[] = {r.command1, r.command2, r.command3, r.command4};
  return values[slot - 1];
}
int ParameterAt(const ChatData& r, int slot) {
  const int values[] = {r.param1, r.param2, r.param3, r.param4};
  return values[slot - 1];
}
// The array holds pointers, not strings, so the returned reference is to the record's own field
// and stays good as long as r does. An array of copies would leave it dangling.
const std::string& ValueAt(const ChatData& r, int slot) {
  const std::string* values[] = {&r.value1, &r.value2, &r.value3, &r.value4};
  return *values[slot - 1];
}
std::string Slot(const ChatData& r, int slot) {
  return vantor::ui::DescribeSlot(CommandAt(r, slot), ParameterAt(r, slot), ValueAt(r, slot));
}

// Whether slot `slot` of r unlocks or shows the target.
bool Names(const ChatData& r, int slot, TargetKind kind, int number) {
  const auto c = static_cast<Cmd>(CommandAt(r, slot));
  const auto p = static_cast<Param>(ParameterAt(r, slot));
  // A value that does not read as a whole number matches no target, so such a slot is passed over
  // here and not reported.
  const auto v = vantor::ui::ScriptValue::Int(ValueAt(r, slot));
  if (!v || *v != number) return false;
  switch (kind) {
    case TargetKind::Ending:
      // Endings of four kinds share the one number range of the End table, so a row counts as
      // shown whichever of these parameters shows it.
      return c == Cmd::Show && (p == Param::End || p == Param::Dream || p == Param::Death || p == Param::Dream2);
    case TargetKind::Achievement: return c == Cmd::Unlock && p == Param::Achievement;
    case TargetKind::AchievementHint: return c == Cmd::Unlock && p == Param::AchievementHint;
    case TargetKind::History: return c == Cmd::Unlock && p == Param::History;
    case TargetKind::HistoryHint: return c == Cmd::Unlock && p == Param::HistoryHint;
    case TargetKind::Route: return c == Cmd::Set && p == Param::Route;
    case TargetKind::Character: return c == Cmd::Unlock && p == Param::Character;
    case TargetKind::Fact: return c == Cmd::Unlock && p == Param::CharacterInfo;
  }
  return false;
}

// Good for a single Run: the report is built up in the members and moved out at the end, which
// leaves the Prover spent.
class Prover {
 public:
  Prover(const StoryData& story, const ProveOptions& options)
      : story_(story), explorer_(story, options, report_.findings) {
    report_.stateBound = options.maxStates;
  }

  ProofReport Run() {
    // The walk has to come first, since the hits, first states and seen bits read below are its
    // results.
    explorer_.Run();
    for (const auto& rec : explorer_.Records()) {
      // Turns the next ids around: before_[20] lists the records that name 20 as a next id.
      // WhyNotReached needs this to walk backwards, so it is filled before Targets. The pointers
      // are into the explorer's own record list, which must not change from here on.
      for (uint32_t next : rec.r->nextIndices) before_[static_cast<int>(next)].push_back(&rec);
    }
    report_.statesExplored = explorer_.Graph().nodes.size();
    report_.bounded = explorer_.Bounded();
    report_.recordsTotal = explorer_.Records().size();
    for (const auto& rec : explorer_.Records()) report_.recordsReached += rec.firstNode != kNoNode ? 1 : 0;
    if (report_.bounded) {
      report_.findings.Add({Severity::Warning, "bounded", "", 0, false,
                            engine::Concat("the search stopped after ", report_.statesExplored,
                                           " states: what it found is proved, what it did not find may still be reachable")});
    }
    Targets();
    Conditions();
    Events();
    ComputeEconomy(explorer_, story_, report_);
    // report_ is a member, so a plain return would copy it; the move has to be written out.
    return std::move(report_);
  }

 private:
  // Makes one target of each table row. Number picks the row's number, and the index goes along so
  // that a finding can point at the row itself.
  template <class T, class Number>
  void TargetsOf(const StoryTable<T>& table, TargetKind kind, Number number) {
    for (size_t i = 0; i < table.records.size(); ++i) Target(table, i, kind, number(table.records[i]));
  }

  template <class T>
  void Target(const StoryTable<T>& table, size_t i, TargetKind kind, int number) {
    TargetProof proof{kind, number, std::nullopt, {}, 0};
    const auto& hits = explorer_.Hits();
    if (auto hit = hits.find({kind, number}); hit != hits.end()) {
      // The hit is where the target was first unlocked or shown, so the witness leads to that
      // state and adds the button pressed there, if there was one.
      proof.witness = explorer_.WitnessOf(hit->second.node, hit->second.choice);
      proof.record = hit->second.record;
    } else {
      proof.reason = WhyNot(kind, number);
      const bool ending = kind == TargetKind::Ending;
      // Only an ending missed by a complete search is an error, and errors make RunProve return 1.
      // When the search stopped at its bound the same miss is a warning, because the ending may
      // lie beyond what was explored.
      const Severity severity = ending && !report_.bounded ? Severity::Error : Severity::Warning;
      report_.findings.Add(table.At(i, severity, ending ? "unreachable-ending" : "unreachable",
                                    engine::Concat(TargetKindName(kind), " ", number,
                                                   report_.bounded ? " was not reached within the bound: " : " is never reached: ",
                                                   proof.reason)));
    }
    report_.targets.push_back(std::move(proof));
  }

  void Targets() {
    TargetsOf(story_.end, TargetKind::Ending, [](const End& e) { return e.num; });
    // Achievements and archive entries are each gone through twice, because the entry and its hint
    // are unlocked by different parameters and may differ in whether a play reaches them.
    TargetsOf(story_.achievement, TargetKind::Achievement, [](const Achievement& a) { return a.num; });
    TargetsOf(story_.achievement, TargetKind::AchievementHint, [](const Achievement& a) { return a.num; });
    TargetsOf(story_.history, TargetKind::History, [](const History& h) { return h.num; });
    TargetsOf(story_.history, TargetKind::HistoryHint, [](const History& h) { return h.num; });
    TargetsOf(story_.route, TargetKind::Route, [](const Route& r) { return r.num; });
    TargetsOf(story_.character, TargetKind::Character, [](const Character& c) { return c.num; });
    TargetsOf(story_.information, TargetKind::Fact, [](const Information& f) { return f.num; });
  }

  std::string WhyNot(TargetKind kind, int number) {
    // Collects the records that name the target in some slot. The break keeps a record from being
    // listed twice when two of its slots name the same target.
    std::vector<const StoryExplorer::Rec*> sources;
    for (const auto& rec : explorer_.Records()) {
      for (int slot = 1; slot <= 4; ++slot) {
        if (Names(*rec.r, slot, kind, number)) {
          sources.push_back(&rec);
          break;
        }
      }
    }
    if (sources.empty())
      return kind == TargetKind::Ending ? "no record shows it" : "no record unlocks it";
    std::string reason;
    // Explains the first three sources at most, to keep the message short: with five sources, the
    // last two are left out.
    for (size_t k = 0; k < sources.size() && k < 3; ++k) {
      const StoryExplorer::Rec& rec = *sources[k];
      reason += reason.empty() ? "" : "; ";
      // A record with a first state was shown, so only its command can be what is missing. One
      // without needs the walk back to find out where the way to it closes.
      if (rec.firstNode != kNoNode) {
        reason += engine::Concat("record ", rec.r->num, " is reached but its command never runs");
      } else {
        reason += engine::Concat("record ", rec.r->num, " is never reached: ", WhyNotReached(rec.r->num));
      }
    }
    return reason;
  }

  // Why a record no way reaches: the nearest reached record, walking back over next ids, whose
  // condition keeps the way from going on towards it; or that no start leads there.
  std::string WhyNotReached(int id) {
    // Breadth-first, so nearer records are asked first. Say 10 leads to 20 and 20 to 30, and only
    // 10 is reached. From 30 the walk queues 20, then finds 10 and asks what keeps it from going
    // on to 20. Since 20 is not the id asked about, the answer opens with "it follows record 20,
    // and".
    std::vector<int> frontier{id};
    std::unordered_set<int> visited{id};
    for (size_t head = 0; head < frontier.size() && head < 20000; ++head) {
      const int at = frontier[head];
      auto it = before_.find(at);
      if (it == before_.end()) continue;
      for (const StoryExplorer::Rec* p : it->second) {
        // A reached record is where the way closes, so it is questioned and not walked past. If
        // BlockedAt cannot tell, the search goes on with the other records.
        if (p->firstNode != kNoNode) {
          if (std::string why = BlockedAt(*p, at); !why.empty())
            return at == id ? why : engine::Concat("it follows record ", at, ", and ", why);
        } else if (visited.insert(p->r->num).second) {
          frontier.push_back(p->r->num);
        }
      }
    }
    return "no start (new game, chapter start, checkpoint or ending restart) leads to it";
  }

  // Why reached record p never goes on to `to`; empty when it cannot tell.
  std::string BlockedAt(const StoryExplorer::Rec& p, int to) {
    const ChatData& r = *p.r;
    // The seen bits gather over the whole search: 1 for held, 2 for failed, 3 for both. A
    // condition that was never evaluated has neither, so it counts as not held and not failed.
    const auto held = [&](int slot) { return (p.seen[static_cast<size_t>(slot - 1)] & 1) != 0; };
    const auto failed = [&](int slot) { return (p.seen[static_cast<size_t>(slot - 1)] & 2) != 0; };
    // Explains an id taken when the conditions hold, by naming the first condition slot that never
    // did. The answer is empty when each held at some time, even if they never held together,
    // because the bits are kept per slot.
    const auto neverHolds = [&](std::initializer_list<int> slots) -> std::string {
      for (int slot : slots) {
        if (Tag::IsCondition(static_cast<Cmd>(CommandAt(r, slot))) && !held(slot))
          return engine::Concat("at record ", r.num, " the condition \"", Slot(r, slot), "\" (slot ", slot,
                                ") never holds");
      }
      return {};
    };
    // Explains an id taken when a condition fails. A single slot that did fail empties the answer,
    // since the failing side was then open; so does a record with no conditions in these slots, as
    // there is nothing to name.
    const auto alwaysHolds = [&](std::initializer_list<int> slots) -> std::string {
      std::string which;
      for (int slot : slots) {
        if (!Tag::IsCondition(static_cast<Cmd>(CommandAt(r, slot)))) continue;
        if (failed(slot)) return {};
        which += engine::Concat(which.empty() ? "" : ", ", "\"", Slot(r, slot), "\"");
      }
      return which.empty() ? std::string()
                           : engine::Concat("at record ", r.num, " the conditions ", which, " always hold, so ", to,
                                            " (taken when one fails) is never taken");
    };
    const auto& next = r.nextIndices;
    const auto at = [&](size_t k) { return k < next.size() && static_cast<int>(next[k]) == to; };
    if (Tag::IsSelect(static_cast<Tag::NodeType>(r.type))) {
      // Here the next ids come in pairs: slots 1 and 2 decide between ids 0 and 1, slots 3 and 4
      // between ids 2 and 3. If the wanted id is at index 3, the question is therefore whether the
      // conditions in slots 3 and 4 always held.
      if (r.type == static_cast<int>(Tag::NodeType::Select)) {
        if (at(0)) return neverHolds({1, 2});
        if (at(1)) return alwaysHolds({1, 2});
        if (at(2)) return neverHolds({3, 4});
        if (at(3)) return alwaysHolds({3, 4});
      }
      return {};
    }
    // A random branch does not turn on the conditions, so none of them can be given as the reason.
    if (r.selectIndexRandom) return {};
    if (at(0)) return neverHolds({1, 2, 3, 4});
    if (at(1)) return alwaysHolds({1, 2, 3, 4});
    return engine::Concat("record ", r.num, " reads only its first two next ids, and ", to, " is not one of them");
  }

  void Conditions() {
    const char* scope = report_.bounded ? "explored way" : "way";
    for (const auto& rec : explorer_.Records()) {
      // An unreached record had no condition evaluated, so it has nothing to tell about true or
      // false.
      if (rec.firstNode == kNoNode) continue;
      for (int slot = 1; slot <= 4; ++slot) {
        if (!Tag::IsCondition(static_cast<Cmd>(CommandAt(*rec.r, slot)))) continue;
        const uint8_t seen = rec.seen[static_cast<size_t>(slot - 1)];
        // Only a one-sided result is reported: 3 means both outcomes were seen, and 0 that the
        // condition was never evaluated.
        if (seen == 1 || seen == 2) {
          const bool always = seen == 1;
          report_.findings.Add(rec.table->At(
              rec.index, Severity::Warning, always ? "always-true" : "always-false",
              engine::Concat("slot ", slot, ": \"", Slot(*rec.r, slot), "\" is ", always ? "true" : "false",
                             " on every ", scope, " that reaches record ", rec.r->num)));
        }
      }
    }
  }

  void Events() {
    const std::set<int>& set = explorer_.EventsSet();
    const std::set<int>& tested = explorer_.EventsTested();
    std::unordered_map<int, size_t> eventRows;
    // emplace keeps the first row when two rows share a number, so the finding points at that one.
    for (size_t i = 0; i < story_.events.records.size(); ++i) eventRows.emplace(story_.events.records[i].num, i);
    for (int e : set) {
      if (tested.contains(e)) continue;
      // Every record sets an event of its own id with the chat-id form; only named events are reported.
      if (!eventRows.contains(e)) continue;
      report_.findings.Add(story_.events.At(eventRows.at(e), Severity::Warning, "event-never-tested",
                                            engine::Concat("event ", e, " is set and no condition tests it")));
    }
    for (int e : tested) {
      if (set.contains(e)) continue;
      // Looks up a record that tests the event, to give the finding a place. The break after the
      // first one leaves a single finding per event, however many records test it.
      for (const auto& rec : explorer_.Records()) {
        bool found = false;
        for (int slot = 1; slot <= 4 && !found; ++slot) {
          found = static_cast<Cmd>(CommandAt(*rec.r, slot)) == Cmd::Contains &&
                  static_cast<Param>(ParameterAt(*rec.r, slot)) == Param::Event &&
                  vantor::ui::ScriptValue::Int(ValueAt(*rec.r, slot)) == e;
        }
        if (!found) continue;
        report_.findings.Add(rec.table->At(rec.index, Severity::Warning, "event-never-set",
                                           engine::Concat("event ", e, " is tested here and no way sets it")));
        break;
      }
    }
  }

  const StoryData& story_;
  // Declared before explorer_ on purpose: members are built in this order, and the explorer's
  // constructor is handed a reference to report_.findings.
  ProofReport report_;
  StoryExplorer explorer_;
  std::unordered_map<int, std::vector<const StoryExplorer::Rec*>> before_;
};

}  // namespace

ProofReport ProveStory(const StoryData& story, const ProveOptions& options) { return Prover(story, options).Run(); }

int RunProve(const fs::path& folder, bool json, const ProveOptions& options, std::ostream& out, std::ostream& err) {
  StoryData story;
  int status = 0;
  // On failure the loader has chosen the exit status, which is passed on unchanged.
  if (!LoadReadableStory(folder, "the story cannot be proved until its tables read", story, err, status)) return status;
  const ProofReport report = ProveStory(story, options);
  out << (json ? report.ToJson() : report.ToText());
  // The report is printed in full before the status is decided. Warnings alone, such as those of a
  // bounded search, leave it at 0.
  return report.HasErrors() ? 1 : 0;
}

}  // namespace tables_tool
