// Headless autoplay of the bundled story (the build's data folder) on the machine's disk, as
// `velm --headless --autoplay` plays it: records a second in each chapter. One run plays every
// chapter to a route ending (`--random 2` also dies once and replays from the checkpoint). A
// chapter's time runs from its first record to the first record of the next chapter, or to the
// end of the play (the final save handed to the writer thread), so the loads of the later
// chapters count and the boot does not. Figures: records per second of wall time (what a story
// author waits, the disk's syncs on the main thread included) and of the process's CPU time,
// every thread's (steadier on a loaded machine); and `end_wait_ms`, the wall time from the end
// of the play until the run returns with every write on the disk.
#include <benchmark/benchmark.h>

#include <time.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/frame/Clock.h"
#include "engine/frame/Engine.h"
#include "engine/platform/null/NullPlatform.h"
#include "engine/resource/ContentFolder.h"
#include "engine/store/SaveStore.h"
#include "game/config/GameSetting.h"
#include "game/progress/DataManager.h"
#include "game/startup/Autoplay.h"
#include "game/startup/PlayerDataSetup.h"
#include "game/story/AutoplayListener.h"
#include "game/tables/DataBaseManager.h"
#include "game/tables/Table.h"
#include "game/tables/ChatData.h"

namespace {

// The bundled story's chapters: a chapter past the last counted would run on its clock.
constexpr int kChapters = 6;

double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}
double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Splits the run's time and records by chapter.
class ChapterClock : public vantor::ui::AutoplayListener {
 public:
  struct Totals {
    std::array<int, kChapters + 1> records{};
    std::array<double, kChapters + 1> wall{};
    std::array<double, kChapters + 1> cpu{};
    double endWait = 0;
  };
  explicit ChapterClock(Totals& totals) : totals_(totals) {}

  void OnRecord(const ChatData& record) override {
    const int chapter = record.num / 10'000'000;
    if (chapter < 1 || chapter > kChapters) return;
    if (chapter != chapter_) Switch(chapter);
    ++totals_.records[static_cast<size_t>(chapter)];
  }
  void OnPlayEnded() override {
    Switch(0);
    endedAt_ = WallSeconds();
  }
  // The run returned: its writes are on the disk.
  void Returned() {
    Switch(0);
    if (endedAt_ > 0) totals_.endWait += WallSeconds() - endedAt_;
  }

 private:
  void Switch(int chapter) {
    const double wall = WallSeconds(), cpu = ProcessCpuSeconds();
    if (chapter_ > 0) {
      totals_.wall[static_cast<size_t>(chapter_)] += wall - wallStart_;
      totals_.cpu[static_cast<size_t>(chapter_)] += cpu - cpuStart_;
    }
    chapter_ = chapter;
    wallStart_ = wall;
    cpuStart_ = cpu;
  }

  Totals& totals_;
  int chapter_ = 0;
  double wallStart_ = 0;
  double cpuStart_ = 0;
  double endedAt_ = 0;
};

// A new player in a scratch folder of the machine's disk, as `--data-dir` gives autoplay.
class ScratchPlayer {
 public:
  ScratchPlayer() {
    std::random_device random;
    path_ = std::filesystem::temp_directory_path() / ("velm-bench-autoplay-" + std::to_string(random()));
    std::filesystem::create_directories(path_);
  }
  ~ScratchPlayer() {
    engine::SaveStore::SetDefaultSettings({});
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  std::string Path() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

void BM_AutoplayChapters(benchmark::State& state, const char* seed) {
  if (!std::filesystem::exists(std::filesystem::path(VELM_TEST_DATA_DIR) / "StreamingAssets" / "ChatData1.bytes")) {
    state.SkipWithError("the build has no bundled story tables");
    return;
  }
  engine::SetContentFolder(VELM_TEST_DATA_DIR);
  engine::audio::AudioDevice::SetAllowed(false);  // headless, as the command line runs it
  CoreSystem::GameSetting::Reload();
  ChapterClock::Totals totals;
  int runs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ScratchPlayer player;
    Table::ClearAll();  // a new process
    DataBaseManager::ResetIns();
    vantor::util::DataManager::UseOptionSettings(nullptr, nullptr);
    state.ResumeTiming();
    {
      engine::Engine engine(std::make_unique<engine::NullPlatform>(), std::make_unique<engine::ManualClock>());
      vantor::PlayerDataSetup data(engine, player.Path());
      ChapterClock clock(totals);
      vantor::ui::AutoplayOptions options = vantor::ui::ParseAutoplayOptions({"--random", seed}).Value();
      options.listener = &clock;
      std::ostringstream transcript;
      const int status = vantor::ui::RunAutoplay(engine, options, transcript);
      clock.Returned();
      if (status != vantor::ui::kAutoplayEnded) state.SkipWithError("the run did not reach an ending");
      DataBaseManager::ResetIns();
      vantor::util::DataManager::UseOptionSettings(nullptr, nullptr);
      vantor::util::DataManager::UseSetting(nullptr);
    }
    ++runs;
  }
  for (int c = 1; c <= kChapters; ++c) {
    const auto k = static_cast<size_t>(c);
    if (totals.records[k] == 0) continue;
    const std::string name = "ch" + std::to_string(c);
    state.counters[name + "_records"] = static_cast<double>(totals.records[k]) / runs;
    state.counters[name + "_rec/s_wall"] = totals.records[k] / totals.wall[k];
    state.counters[name + "_rec/s_cpu"] = totals.records[k] / totals.cpu[k];
  }
  if (runs > 0) state.counters["end_wait_ms"] = totals.endWait * 1000 / runs;
}
BENCHMARK_CAPTURE(BM_AutoplayChapters, random3, "3")->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(BM_AutoplayChapters, random2, "2")->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
