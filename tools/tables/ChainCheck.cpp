/*
 * Checks chat records one by one for bad delays and node types, then searches the whole story for
 * loops that run without a pause. The first pass looks at a record alone. The loop search numbers
 * the records, links those that do not wait to their next records and runs Tarjan's algorithm over
 * the links. Records are looked up by number across the chat tables, so a loop may cross chapters.
 * Both passes add to the same findings list.
 */
#include "tools/tables/ChainCheck.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/Format.h"
#include "game/story/ScriptValue.h"
#include "game/story/TagManager.h"

namespace tables_tool {

namespace {

using Tag = TagManager::Table::Tag;
using NodeType = Tag::NodeType;

// Points into the story's own tables, so the story must outlive the finder. The table is kept
// because it turns a record index into the file and row of a finding.
struct Node {
  const StoryTable<ChatData>* table;
  size_t index;
};

bool HandsOver(const ChatData& r) {
  // An ending, a dream, a death or the interlude: a scene takes over and waits for a tap.
  const int commands[] = {r.command1, r.command2, r.command3, r.command4};
  const int params[] = {r.param1, r.param2, r.param3, r.param4};
  for (int slot = 0; slot < 4; ++slot) {
    const auto p = static_cast<Tag::Parameter>(params[slot]);
    if (static_cast<Tag::Command>(commands[slot]) == Tag::Command::Show &&
        (p == Tag::Parameter::End || p == Tag::Parameter::Dream || p == Tag::Parameter::Death || p == Tag::Parameter::Dream2))
      return true;
  }
  return false;
}

// Whether the interpreter waits at the record for time to pass or for the player.
bool Waits(const ChatData& r) {
  const auto type = static_cast<NodeType>(r.type);
  if (Tag::IsSelect(type) || type == NodeType::Animation || HandsOver(r)) return true;
  // The delay of a Blank_Playsound record does not count as a wait. A NaN or infinite delay does
  // not either, so such a record can also turn up in a loop.
  return type != NodeType::Blank_Playsound && std::isfinite(r.delay) && r.delay > 0;
}

class LoopFinder {
 public:
  LoopFinder(const StoryData& story, Findings& findings) : findings_(findings) {
    for (const auto& [chapter, table] : story.chatData) {
      for (size_t i = 0; i < table.records.size(); ++i) {
        // The first record with a number becomes its node; a repeat gets none, because a next id
        // could lead to just one of them. The size is read before the push, so it equals the new
        // node's position.
        if (index_.emplace(table.records[i].num, static_cast<uint32_t>(nodes_.size())).second) nodes_.push_back({&table, i});
      }
    }
  }

  // Tarjan's strongly connected components over the records that do not wait, iteratively.
  void Run() {
    const auto n = static_cast<uint32_t>(nodes_.size());
    next_.assign(n, {});
    for (uint32_t i = 0; i < n; ++i) {
      const ChatData& r = Record(i);
      // Waiting records get no links, in or out, which breaks any loop that passes through one. An
      // unknown node type gets no links out, since the chat stalls there.
      if (Waits(r) || r.type < 0 || r.type > Tag::kLastNodeType) continue;
      for (uint32_t id : r.nextIndices) {
        auto it = index_.find(static_cast<int>(id));
        if (it != index_.end() && !Waits(Record(it->second))) next_[i].push_back(it->second);
      }
    }
    order_.assign(n, kUnvisited);
    low_.assign(n, 0);
    onStack_.assign(n, false);
    for (uint32_t i = 0; i < n; ++i) {
      if (order_[i] == kUnvisited) Visit(i);
    }
  }

 private:
  static constexpr uint32_t kUnvisited = UINT32_MAX;
  const ChatData& Record(uint32_t i) const { return nodes_[i].table->records[nodes_[i].index]; }

  void Visit(uint32_t root) {
    // The explicit call stack holds a node and the position of its next unread link, so a long
    // chain of records cannot exhaust the program's own stack.
    std::vector<std::pair<uint32_t, size_t>> calls{{root, 0}};
    order_[root] = low_[root] = counter_++;
    stack_.push_back(root);
    onStack_[root] = true;
    while (!calls.empty()) {
      auto& [v, k] = calls.back();
      if (k < next_[v].size()) {
        const uint32_t w = next_[v][k++];
        if (order_[w] == kUnvisited) {
          order_[w] = low_[w] = counter_++;
          stack_.push_back(w);
          onStack_[w] = true;
          // This may reallocate the vector and leave v and k dangling, so nothing may use them
          // between here and the next round.
          calls.emplace_back(w, 0);
        } else if (onStack_[w]) {
          // Only nodes still on the stack count: one that has left it belongs to a finished
          // component and cannot lead back here.
          low_[v] = std::min(low_[v], order_[w]);
        }
        continue;
      }
      // Copied first, because v refers into the element that pop_back removes.
      const uint32_t done = v;
      calls.pop_back();
      if (!calls.empty()) low_[calls.back().first] = std::min(low_[calls.back().first], low_[done]);
      // A node that reaches nothing older than itself is the root of its component. For 10 -> 11
      // -> 10 the orders are 0 and 1; the link back lowers 11 to 0, so 11 is passed over, and 10
      // then takes both off the stack.
      if (low_[done] != order_[done]) continue;
      std::vector<uint32_t> component;
      while (true) {
        const uint32_t w = stack_.back();
        stack_.pop_back();
        onStack_[w] = false;
        component.push_back(w);
        if (w == done) break;
      }
      Report(component);
    }
  }

  void Report(std::vector<uint32_t> component) {
    const bool selfLoop = component.size() == 1 &&
                          std::find(next_[component[0]].begin(), next_[component[0]].end(), component[0]) != next_[component[0]].end();
    // Most components are single records in a plain chain; one of those is a loop only if it names
    // itself as next.
    if (component.size() < 2 && !selfLoop) return;
    // Node numbers follow reading order, so sorting puts the finding on the loop's earliest record
    // and lists the ids in a stable order.
    std::sort(component.begin(), component.end());
    std::vector<uint8_t> inside(nodes_.size(), 0);
    for (uint32_t i : component) inside[i] = 1;
    // A way out: a next id the record may take that leaves the loop (a condition or a random pick).
    bool wayOut = false;
    std::string ids;
    for (uint32_t i : component) {
      const ChatData& r = Record(i);
      ids += engine::Concat(ids.empty() ? "" : ", ", r.num);
      // A random record may pick from its whole list; otherwise the first two ids matter, for
      // conditions that pass or fail.
      const size_t reads = r.selectIndexRandom ? r.nextIndices.size() : std::min<size_t>(r.nextIndices.size(), 2);
      const bool branches = r.selectIndexRandom || r.command1 != 0 || r.command2 != 0 || r.command3 != 0 || r.command4 != 0;
      for (size_t k = 0; k < reads && branches; ++k) {
        auto it = index_.find(static_cast<int>(r.nextIndices[k]));
        // Id 0, an id without a record and a record outside the component each end the loop. With
        // 10 -> 11 and a condition on 11 choosing between 10 and 12, the 12 makes this a warning.
        if (r.nextIndices[k] == 0 || it == index_.end() || !inside[it->second]) wayOut = true;
      }
    }
    const Node& first = nodes_[component.front()];
    findings_.Add(first.table->At(
        first.index, wayOut ? Severity::Warning : Severity::Error, "loop",
        wayOut ? engine::Concat("the records ", ids, " loop without waiting until a condition or a random branch leaves "
                                "the loop; each round adds their cells at once")
               : engine::Concat("the records ", ids, " loop without ever waiting (no delay, no choice): the chat adds "
                                "cells every frame without end")));
  }

  Findings& findings_;
  std::vector<Node> nodes_;
  std::unordered_map<int, uint32_t> index_;
  std::vector<std::vector<uint32_t>> next_;
  std::vector<uint32_t> order_, low_, stack_;
  std::vector<bool> onStack_;
  uint32_t counter_ = 0;
};

}  // namespace

void CheckChains(const StoryData& story, Findings& findings) {
  for (const auto& [chapter, table] : story.chatData) {
    for (size_t i = 0; i < table.records.size(); ++i) {
      const ChatData& r = table.records[i];
      // Tested first because comparisons with NaN are false, so the two range tests below would
      // let it through.
      if (!std::isfinite(r.delay)) {
        findings.Add(table.At(i, Severity::Error, "delay", engine::Concat("the delay of ", r.num, " is not a finite number")));
      } else if (r.delay < 0) {
        findings.Add(table.At(i, Severity::Error, "delay", engine::Concat("the delay of ", r.num, " is negative (", r.delay, ")")));
      } else if (r.delay > kLongestDelay) {
        findings.Add(table.At(i, Severity::Error, "delay",
                              engine::Concat("the delay of ", r.num, " is ", r.delay, " seconds, more than the longest ",
                                             kLongestDelay, " a record may wait")));
      }
      if (r.type < 0 || r.type > Tag::kLastNodeType) {
        findings.Add(table.At(i, Severity::Error, "node-type",
                              engine::Concat("node type ", r.type, " is unknown: the chat stalls at ", r.num)));
      }
    }
  }
  LoopFinder(story, findings).Run();
}

}  // namespace tables_tool
