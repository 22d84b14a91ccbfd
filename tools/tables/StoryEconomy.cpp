/*
 * Works out what the first play-through costs in tickets, chapter by chapter, from the state graph
 * a StoryExplorer has built. Run copies the edges of that play-through into out_, orders its
 * nodes, then spreads the dearest spending from node 0; the sequence matters because back_, order_
 * and dearest_ are read by the steps after them. StuckPoints compares that spending with the
 * opening balance, and Chapter searches each chapter twice, once for the least and once for the
 * most spent.
 */
#include "tools/tables/StoryEconomy.h"

#include <algorithm>
#include <limits>
#include <queue>

#include "engine/core/Format.h"
#include "game/config/Define.h"
#include "game/config/SecuredSettingValue.h"
#include "game/story/ChoiceCost.h"
#include "game/story/TagManager.h"

namespace tables_tool {

using vantor::global::Define;
using Tag = TagManager::Table::Tag;

namespace {

// Marks a node that no path has reached yet. It is tested before a cost is added, so it never
// enters a sum.
constexpr int64_t kUnset = std::numeric_limits<int64_t>::min();

int OpeningBalance(const StoryData& story) {
  for (const SettingValue& s : story.settingValue.records) {
    if (CoreSystem::TrimSettingKey(s.key) == "USER_TICKET_DEFAULT_AMOUNT") return s.intValue;
  }
  return 0;
}

class Economy {
 public:
  Economy(const StoryExplorer& explorer, const StoryData& story, ProofReport& report)
      : x_(explorer), g_(explorer.Graph()), story_(story), report_(report) {}

  void Run() {
    report_.openingBalance = OpeningBalance(story_);
    report_.rewardAmount = Define::RewardedAdRewardAmount;
    // Everything below takes node 0 as the new game's first state, which holds only while that
    // start is explored first. The two report fields above are filled in even when this returns
    // early.
    if (g_.nodes.empty() || g_.starts.empty() || g_.starts[0].name != "new game") return;
    BuildFirstPlay();
    Order();
    DearestFromStart();
    StuckPoints();
    for (const auto& [chapter, table] : story_.chatData) Chapter(chapter);
  }

 private:
  // A node keeps the start that first reached it, and cleared turns true with a route ending, so
  // this cuts the graph off at the first one.
  bool FirstPlay(uint32_t n) const { return g_.nodes[n].start == 0 && !g_.nodes[n].cleared; }
  int ChapterOf(uint32_t n) const { return Define::ChapterOf(g_.nodes[n].id); }

  void BuildFirstPlay() {
    out_.assign(g_.nodes.size(), {});
    for (uint32_t e = 0; e < g_.edges.size(); ++e) {
      const ProofEdge& edge = g_.edges[e];
      if (edge.kind == EdgeKind::RouteRestart || !FirstPlay(edge.from) || !FirstPlay(edge.to)) continue;
      out_[edge.from].push_back(e);
    }
  }

  // A depth-first order from the new game; edges back into the current path (loops) are set
  // aside, so the rest is acyclic and its reverse finishing order is topological.
  void Order() {
    back_.assign(g_.edges.size(), false);
    std::vector<uint8_t> colour(g_.nodes.size(), 0);
    std::vector<std::pair<uint32_t, size_t>> stack{{0, 0}};
    colour[0] = 1;
    while (!stack.empty()) {
      auto& [n, next] = stack.back();
      if (next < out_[n].size()) {
        // next is advanced before the emplace_back below, which may move the stack's elements and
        // leave n and next dangling.
        const uint32_t e = out_[n][next++];
        const uint32_t to = g_.edges[e].to;
        // A target still on the current path closes a loop: entered at A, with A leading to B and
        // B back to A, only the edge from B is set aside.
        if (colour[to] == 1) {
          back_[e] = true;
          if (g_.edges[e].cost > 0) paidLoops_.push_back(ChapterOf(g_.edges[e].from));
        } else if (colour[to] == 0) {
          colour[to] = 1;
          stack.emplace_back(to, 0);
        }
        continue;
      }
      colour[n] = 2;
      order_.push_back(n);
      stack.pop_back();
    }
    std::reverse(order_.begin(), order_.end());
  }

  // Each node's figure is final when its turn comes in order_. With ways of 3 + 4 and 5 + 1
  // tickets into a node, it gets max(7, 6) = 7.
  void DearestFromStart() {
    dearest_.assign(g_.nodes.size(), kUnset);
    dearest_[0] = 0;
    for (uint32_t n : order_) {
      if (dearest_[n] == kUnset) continue;
      for (uint32_t e : out_[n]) {
        if (back_[e]) continue;
        const ProofEdge& edge = g_.edges[e];
        dearest_[edge.to] = std::max(dearest_[edge.to], dearest_[n] + edge.cost);
      }
    }
  }

  void StuckPoints() {
    std::set<int> reported;
    for (uint32_t n : order_) {
      const StoryExplorer::Rec* rec = x_.Find(g_.nodes[n].id);
      if (!rec || !Tag::IsSelect(static_cast<Tag::NodeType>(rec->r->type)) || dearest_[n] == kUnset) continue;
      // With 10 tickets at the start and 8 spent on the dearest way, 2 are left; buttons at 3 and
      // 5 are then both out of reach, while a single free button would avoid the finding.
      const int64_t balance = std::max<int64_t>(0, report_.openingBalance - dearest_[n]);
      const size_t buttons = vantor::ui::ChoiceCost::ButtonIndexes(*rec->r).size();
      int cheapest = std::numeric_limits<int>::max();
      std::string costs;
      for (size_t k = 0; k < buttons; ++k) {
        const int cost = x_.EffectiveCost(*rec->r, static_cast<int>(k), false);
        cheapest = std::min(cheapest, cost);
        costs += engine::Concat(k ? ", " : "", cost);
      }
      // The insert stands last so that only failing choices are remembered, and a record met in
      // several states is reported once.
      if (buttons == 0 || cheapest <= balance || !reported.insert(rec->r->num).second) continue;
      report_.findings.Add(rec->table->At(
          rec->index, Severity::Error, "stuck",
          engine::Concat("a player who never earns a ticket can be stuck here: the dearest way here spends ", dearest_[n],
                         " of the opening ", report_.openingBalance, " tickets, leaving ", balance,
                         ", and every button costs more (", costs, "); the way: ", x_.WitnessOf(n, -1).Describe())));
    }
  }

  // The cheapest (Dijkstra) and the dearest (longest acyclic) way through one chapter, from where
  // the first play-through enters it to where it leaves it.
  void Chapter(int chapter) {
    ChapterEconomy result;
    result.chapter = chapter;
    result.paidLoop = std::find(paidLoops_.begin(), paidLoops_.end(), chapter) != paidLoops_.end();
    std::vector<uint32_t> entries;
    std::vector<uint8_t> exit(g_.nodes.size(), 0);
    for (uint32_t n : order_) {
      if (ChapterOf(n) != chapter) continue;
      if (n == 0) entries.push_back(n);
      if (g_.ends[n] == NodeEnd::RouteEnding || g_.ends[n] == NodeEnd::StoryEnd) exit[n] = 1;
      for (uint32_t e : out_[n]) {
        if (ChapterOf(g_.edges[e].to) != chapter) exit[n] = 1;
      }
    }
    for (uint32_t n : order_) {
      for (uint32_t e : out_[n]) {
        const uint32_t to = g_.edges[e].to;
        if (ChapterOf(n) != chapter && ChapterOf(to) == chapter) entries.push_back(to);
      }
    }
    std::sort(entries.begin(), entries.end());
    entries.erase(std::unique(entries.begin(), entries.end()), entries.end());
    const auto inside = [&](uint32_t e) {
      return ChapterOf(g_.edges[e].from) == chapter && ChapterOf(g_.edges[e].to) == chapter;
    };

    // Cheapest.
    std::vector<int64_t> dist(g_.nodes.size(), std::numeric_limits<int64_t>::max());
    std::vector<uint32_t> cheapVia(g_.nodes.size(), kNoNode);
    using Item = std::pair<int64_t, uint32_t>;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> queue;
    for (uint32_t n : entries) {
      dist[n] = 0;
      queue.emplace(0, n);
    }
    while (!queue.empty()) {
      const auto [d, n] = queue.top();
      queue.pop();
      // A node is queued again on each improvement, so older entries with a larger distance are
      // skipped. The search relies on costs not being negative.
      if (d != dist[n]) continue;
      for (uint32_t e : out_[n]) {
        if (!inside(e)) continue;
        const uint32_t to = g_.edges[e].to;
        if (d + g_.edges[e].cost < dist[to]) {
          dist[to] = d + g_.edges[e].cost;
          cheapVia[to] = e;
          queue.emplace(dist[to], to);
        }
      }
    }
    // Dearest.
    std::vector<int64_t> far(g_.nodes.size(), kUnset);
    std::vector<uint32_t> dearVia(g_.nodes.size(), kNoNode);
    for (uint32_t n : entries) far[n] = 0;
    for (uint32_t n : order_) {
      if (far[n] == kUnset) continue;
      for (uint32_t e : out_[n]) {
        // Loops are left out, since a paid one would have no dearest way; paidLoop reports those
        // instead.
        if (back_[e] || !inside(e)) continue;
        const uint32_t to = g_.edges[e].to;
        // An entry starts at 0 but can still rise, when a paid way from another entry of the same
        // chapter runs through it.
        if (far[n] + g_.edges[e].cost > far[to]) {
          far[to] = far[n] + g_.edges[e].cost;
          dearVia[to] = e;
        }
      }
    }
    uint32_t cheapEnd = kNoNode;
    uint32_t dearEnd = kNoNode;
    int64_t soFar = kUnset;
    for (uint32_t n : order_) {
      if (!exit[n]) continue;
      if (dist[n] != std::numeric_limits<int64_t>::max() && (cheapEnd == kNoNode || dist[n] < dist[cheapEnd])) cheapEnd = n;
      if (far[n] != kUnset && (dearEnd == kNoNode || far[n] > far[dearEnd])) dearEnd = n;
      // Unlike far, this counts from the new game, so it includes what earlier chapters cost.
      if (dearest_[n] != kUnset) soFar = std::max(soFar, dearest_[n]);
    }
    if (cheapEnd != kNoNode) {
      result.cheapest = static_cast<int>(dist[cheapEnd]);
      result.cheapestChoices = Choices(cheapVia, cheapEnd);
    }
    if (dearEnd != kNoNode) {
      result.dearest = static_cast<int>(far[dearEnd]);
      result.dearestChoices = Choices(dearVia, dearEnd);
    }
    if (soFar != kUnset) {
      result.dearestSoFar = static_cast<int>(soFar);
      const int64_t missing = soFar - report_.openingBalance;
      // Rounds up: 7 missing tickets at 3 a video give (7 + 3 - 1) / 3 = 3 videos.
      result.videosNeeded = missing > 0 ? static_cast<int>((missing + report_.rewardAmount - 1) / report_.rewardAmount) : 0;
    }
    report_.economy.push_back(std::move(result));
  }

  // Walks back from end to the entry and keeps only the button positions; steps and random picks
  // add nothing. The list is then reversed into playing order.
  std::vector<int> Choices(const std::vector<uint32_t>& via, uint32_t end) const {
    std::vector<int> choices;
    for (uint32_t n = end; via[n] != kNoNode; n = g_.edges[via[n]].from) {
      if (g_.edges[via[n]].kind == EdgeKind::Choice) choices.push_back(g_.edges[via[n]].label);
    }
    std::reverse(choices.begin(), choices.end());
    return choices;
  }

  const StoryExplorer& x_;
  const ProofGraph& g_;
  const StoryData& story_;
  ProofReport& report_;
  std::vector<std::vector<uint32_t>> out_;
  std::vector<bool> back_;
  std::vector<uint32_t> order_;
  std::vector<int64_t> dearest_;
  std::vector<int> paidLoops_;
};

}  // namespace

// The explorer has to have run already: on an empty graph only the opening balance and the reward
// amount are set.
void ComputeEconomy(const StoryExplorer& explorer, const StoryData& story, ProofReport& report) {
  Economy(explorer, story, report).Run();
}

}  // namespace tables_tool
