// Fitting every text of the bundled story (chat texts, choice texts and interface strings) in
// the fourteen languages with their fonts, cold: the text system's layout caches are cleared
// before every run, so each text is shaped and broken into lines again.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/text/TextLayout.h"
#include "tools/tables/TextFit.h"

namespace {

using namespace tables_tool;

void BM_FitBundledStoryFourteenLanguages(benchmark::State& state) {
  const std::filesystem::path content = std::filesystem::path(VELM_SOURCE_DIR) / "content";
  Findings loading;
  const StoryData story = LoadStory(content / "tables", std::nullopt, loading);
  FitOptions options;
  options.fonts = content / "assets" / "Fonts" / "manifest.json";
  FitReport report;
  for (auto _ : state) {
    engine::text::TextSystem::Instance().ClearLayouts();
    report = FitStory(story, options);
    benchmark::DoNotOptimize(report.texts);
  }
  state.counters["texts"] = static_cast<double>(report.texts);
  state.counters["errors"] = static_cast<double>(report.findings.ErrorCount());
}
BENCHMARK(BM_FitBundledStoryFourteenLanguages)->Unit(benchmark::kMillisecond);

}  // namespace
