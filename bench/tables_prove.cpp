// Proving stories with velm-tables prove: the bundled story, and a generated story of 16
// chapters x 2,000 records with 200 flags (each set by a choice and tested by a condition some
// segments later, a few across a chapter change) and a stat that choices raise and conditions
// read. Counters: states explored, records reached, whether the search hit its bound, and the
// peak resident memory of the process.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <string>

#include "tools/tables/StoryProver.h"

namespace {

using namespace tables_tool;

constexpr int kChapters = 16;
constexpr int kRecordsPerChapter = 2000;
constexpr int kSegment = 10;  // records per segment; a segment opens with a choice
constexpr int kFlags = 200;

ChatData Record(int num, int type, std::vector<uint32_t> next) {
  ChatData r;
  r.num = num;
  r.type = type;
  r.nextIndices = std::move(next);
  r.delay = 0.5f;
  return r;
}

StoryData GeneratedStory() {
  StoryData story;
  story.character.present = true;
  story.character.records.resize(3);
  story.character.rows = {2, 3, 4};
  for (int i = 0; i < 3; ++i) story.character.records[static_cast<size_t>(i)].num = i;
  story.settingValue.present = true;
  SettingValue opening;
  opening.key = "USER_TICKET_DEFAULT_AMOUNT";
  opening.intValue = 300;
  story.settingValue.records.push_back(opening);
  story.end.present = true;
  for (int e = 1; e <= 2; ++e) {
    End end;
    end.num = e;
    end.resetID = 10000100;
    story.end.records.push_back(end);
    story.end.rows.push_back(static_cast<size_t>(e + 1));
  }
  const int segments = kRecordsPerChapter / kSegment;
  // A flag is set every kSetEvery segments and tested kTestAfter segments after it was set,
  // counted over the whole story, so some tests fall into the next chapter.
  const int kSetEvery = kChapters * segments / kFlags;
  const int kTestAfter = 3 * kSetEvery;
  for (int c = 1; c <= kChapters; ++c) {
    StoryTable<ChatData>& table = story.chatData[c];
    table.present = true;
    table.file = "ChatData" + std::to_string(c) + ".tsv";
    const int base = c * 10000000 + 100;
    for (int s = 0; s < segments; ++s) {
      const int g = (c - 1) * segments + s;  // the segment's number in the whole story
      const int first = base + s * kSegment;
      const int after = s + 1 < segments ? first + kSegment : (c < kChapters ? (c + 1) * 10000000 + 100 : 0);
      // The choice: button 0 goes through a, button 1 through b; both rejoin at first + 3.
      ChatData choice = Record(first, 4, {static_cast<uint32_t>(first + 1), static_cast<uint32_t>(first + 1),
                                          static_cast<uint32_t>(first + 2), static_cast<uint32_t>(first + 2)});
      choice.value1 = s % 7 == 3 ? "2,1" : "0,1";
      if (g % kSetEvery == 0 && g / kSetEvery < kFlags) {
        choice.command2 = 4;  // Set Event on button 0
        choice.param2 = 1;
        choice.value2 = std::to_string(5000 + g / kSetEvery);
      }
      if (s % 25 == 5) {
        choice.command3 = 7;  // Add Character 1,10 on button 1
        choice.param3 = 10;
        choice.value3 = "1,10";
      }
      table.records.push_back(choice);
      table.records.push_back(Record(first + 1, 1, {static_cast<uint32_t>(first + 3)}));
      table.records.push_back(Record(first + 2, 1, {static_cast<uint32_t>(first + 3)}));
      // The test of the flag set kTestAfter segments before (or of the stat at the chapter's end).
      ChatData test = Record(first + 3, 1, {static_cast<uint32_t>(first + 4), static_cast<uint32_t>(first + 5)});
      const int setAt = g - kTestAfter;
      if (s == segments - 1) {
        test.command1 = 10;  // Bigger Character 1,40
        test.param1 = 10;
        test.value1 = "1,40";
      } else if (setAt >= 0 && setAt % kSetEvery == 0 && setAt / kSetEvery < kFlags) {
        test.command1 = 1;  // Contains Event
        test.param1 = 1;
        test.value1 = std::to_string(5000 + setAt / kSetEvery);
      } else {
        test.nextIndices = {static_cast<uint32_t>(first + 4)};
      }
      table.records.push_back(test);
      table.records.push_back(Record(first + 4, 1, {static_cast<uint32_t>(first + 6)}));
      table.records.push_back(Record(first + 5, 5, {static_cast<uint32_t>(first + 6)}));
      for (int k = 6; k < kSegment - 1; ++k) table.records.push_back(Record(first + k, 1, {static_cast<uint32_t>(first + k + 1)}));
      ChatData last = Record(first + kSegment - 1, 1, {static_cast<uint32_t>(after)});
      if (after == 0) {
        last.nextIndices.clear();
        last.command1 = 3;  // Show End 1
        last.param1 = 4;
        last.value1 = "1";
      }
      table.records.push_back(last);
    }
    for (size_t i = 0; i < table.records.size(); ++i) table.rows.push_back(i + 2);
  }
  return story;
}

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void Report(benchmark::State& state, const ProofReport& report) {
  state.counters["states"] = static_cast<double>(report.statesExplored);
  state.counters["records_reached"] = static_cast<double>(report.recordsReached);
  state.counters["records"] = static_cast<double>(report.recordsTotal);
  state.counters["bounded"] = report.bounded ? 1 : 0;
  state.counters["peak_MB"] = PeakMegabytes();
}

void BM_ProveBundledStory(benchmark::State& state) {
  Findings loading;
  const StoryData story = LoadStory(std::filesystem::path(VELM_SOURCE_DIR) / "content" / "tables", std::nullopt, loading);
  ProofReport report;
  for (auto _ : state) {
    report = ProveStory(story);
    benchmark::DoNotOptimize(report.statesExplored);
  }
  Report(state, report);
}
BENCHMARK(BM_ProveBundledStory)->Unit(benchmark::kMillisecond);

void BM_ProveGenerated16x2000(benchmark::State& state) {
  const StoryData story = GeneratedStory();
  ProofReport report;
  for (auto _ : state) {
    report = ProveStory(story);
    benchmark::DoNotOptimize(report.statesExplored);
  }
  Report(state, report);
}
BENCHMARK(BM_ProveGenerated16x2000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
