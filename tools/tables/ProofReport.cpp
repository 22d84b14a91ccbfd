// The prover's report as text for writers and as JSON for tools.
#include <nlohmann/json.hpp>

#include "engine/core/Format.h"
#include "tools/tables/StoryProof.h"

namespace tables_tool {

namespace {

// Joins with bare commas, as in 1,2,1, so the result reads as one argument after --choices.
std::string List(const std::vector<int>& values) {
  std::string text;
  for (size_t i = 0; i < values.size(); ++i) text += engine::Concat(i ? "," : "", values[i]);
  return text;
}

// A missing amount prints as a dash, which keeps it apart from a real amount of 0.
std::string Amount(const std::optional<int>& value) { return value ? engine::Concat(*value) : std::string("-"); }

nlohmann::json WitnessJson(const Witness& w) {
  nlohmann::json picks = nlohmann::json::array();
  // The list holds pairs of strings and values, so the library builds an object for each pick
  // rather than a nested array.
  for (const auto& [record, next] : w.randomPicks) picks.push_back({{"record", record}, {"next", next}});
  return {{"start", w.start},         {"startId", w.startId},         {"choices", w.choices},
          {"randomPicks", picks},     {"restartsAfter", w.restartsAfter}, {"records", w.records}};
}

}  // namespace

// These names go into the text report and into the "kind" field of the JSON, so changing one
// changes what tools read. There is no default label, which lets a compiler warn when a new kind
// has no name.
const char* TargetKindName(TargetKind kind) {
  switch (kind) {
    case TargetKind::Ending: return "ending";
    case TargetKind::Achievement: return "achievement";
    case TargetKind::AchievementHint: return "achievement hint";
    case TargetKind::History: return "archive entry";
    case TargetKind::HistoryHint: return "archive hint";
    case TargetKind::Route: return "route";
    case TargetKind::Character: return "character";
    case TargetKind::Fact: return "character fact";
  }
  // Reached only by a value outside the enumerators above.
  return "?";
}

// Builds one line that tells how to replay the path. A start "new game" at 100 with one restart
// after ending 3, choices 1 and 2 and one pick gives "new game at 100, through the restart after
// ending 3, --choices 1,2, random branch 40 -> 41".
std::string Witness::Describe() const {
  std::string text = engine::Concat(start, " at ", startId);
  for (int ending : restartsAfter) text += engine::Concat(", through the restart after ending ", ending);
  text += choices.empty() ? std::string(", no choices") : engine::Concat(", --choices ", List(choices));
  for (const auto& [record, next] : randomPicks) text += engine::Concat(", random branch ", record, " -> ", next);
  return text;
}

std::string ProofReport::ToText() const {
  std::string out = engine::Concat("explored ", statesExplored, " states; ", recordsReached, " of ", recordsTotal,
                                   " records reached", bounded ? engine::Concat(" (stopped at the bound of ", stateBound, " states)") : "",
                                   "\n\n");
  out += "reachability:\n";
  for (const TargetProof& t : targets) {
    out += engine::Concat("  ", TargetKindName(t.kind), " ", t.number, ": ");
    out += t.witness ? engine::Concat("reachable at record ", t.record, " (", t.witness->Describe(), ")")
                     : engine::Concat(bounded ? "not found: " : "unreachable: ", t.reason);
    out += "\n";
  }
  out += engine::Concat("\neconomy (opening balance ", openingBalance, ", a rewarded video gives ", rewardAmount, "):\n");
  for (const ChapterEconomy& c : economy) {
    out += engine::Concat("  chapter ", c.chapter, ": cheapest ", Amount(c.cheapest));
    // The choices are printed only next to an amount, since without one there is no path they
    // could describe.
    if (c.cheapest) out += engine::Concat(" (--choices ", List(c.cheapestChoices), ")");
    out += engine::Concat(", dearest ", Amount(c.dearest));
    if (c.dearest) out += engine::Concat(" (--choices ", List(c.dearestChoices), ")");
    out += engine::Concat("; dearest spend to its end ", c.dearestSoFar, ", rewarded videos needed ", c.videosNeeded);
    if (c.paidLoop) out += "; a loop in it costs tickets each time round";
    out += "\n";
  }
  // The findings bring their own totals line, so it closes the report.
  out += "\n" + findings.ToText();
  return out;
}

std::string ProofReport::ToJson() const {
  nlohmann::json list = nlohmann::json::array();
  for (const TargetProof& t : targets) {
    nlohmann::json item = {{"kind", TargetKindName(t.kind)}, {"number", t.number}, {"reachable", t.witness.has_value()}};
    // A reachable target carries its record and witness, another one its reason; readers should
    // test "reachable" before they look for either.
    if (t.witness) {
      item["record"] = t.record;
      item["witness"] = WitnessJson(*t.witness);
    } else {
      item["reason"] = t.reason;
    }
    list.push_back(std::move(item));
  }
  nlohmann::json chapters = nlohmann::json::array();
  for (const ChapterEconomy& c : economy) {
    nlohmann::json item = {{"chapter", c.chapter},
                           {"cheapestChoices", c.cheapestChoices},
                           {"dearestChoices", c.dearestChoices},
                           {"dearestSpendToEnd", c.dearestSoFar},
                           {"rewardedVideosNeeded", c.videosNeeded},
                           {"paidLoop", c.paidLoop}};
    // A missing amount is written as null, so the key is there for each chapter. Both sides of the
    // choice are wrapped as json because they need a common type.
    item["cheapest"] = c.cheapest ? nlohmann::json(*c.cheapest) : nlohmann::json(nullptr);
    item["dearest"] = c.dearest ? nlohmann::json(*c.dearest) : nlohmann::json(nullptr);
    chapters.push_back(std::move(item));
  }
  // Starts from the findings' own JSON, so "errors", "warnings" and "findings" sit at the top
  // level just as in that report, and the proof's keys are added beside them. A new key must not
  // reuse one of those names.
  nlohmann::json doc = nlohmann::json::parse(findings.ToJson());
  doc["statesExplored"] = statesExplored;
  doc["bounded"] = bounded;
  doc["recordsReached"] = recordsReached;
  doc["recordsTotal"] = recordsTotal;
  doc["targets"] = std::move(list);
  doc["economy"] = {{"openingBalance", openingBalance}, {"rewardAmount", rewardAmount}, {"chapters", std::move(chapters)}};
  return doc.dump(2) + "\n";
}

}  // namespace tables_tool
