// The costs of the story's writes on the machine's disk, as the chat meets them:
// - resetting an event log of 300 events: one durable write per event (each key deleted with its
//   own write, as before) beside the one write ResetEventLog makes now;
// - one story flag set while the autosave holds a 5,000-cell chat list: written at once (a
//   durable write on the main thread per flag) beside staged (what the setter costs when the
//   frame loop writes);
// - the write the frame loop makes after a record: the staged changes, the position and the
//   5,000-cell chat list in one replacement per file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "engine/store/PreferencesStore.h"
#include "engine/store/SaveStore.h"
#include "game/progress/DataManager.h"
#include "game/tables/Table.h"

namespace {

using vantor::util::DataManager;
using SaveTiming = DataManager::SaveTiming;

class BenchFolder {
 public:
  BenchFolder() {
    std::random_device random;
    path_ = std::filesystem::temp_directory_path() / ("velm-bench-writes-" + std::to_string(random()));
    std::filesystem::create_directories(path_);
    engine::SaveStore::SetDefaultSettings({path_.string(), nullptr});
    Table::ClearAll();
    DataManager::InitDefualtStoreSetting();
    DataManager::LoadGameDataFromAutoSavedGameData();
  }
  ~BenchFolder() {
    DataManager::SetSaveTiming(SaveTiming::AtOnce);
    DataManager::SetChatListSource(nullptr);
    engine::SaveStore::SetDefaultSettings({});
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  std::string Path() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

constexpr int kEvents = 300;

void SetEvents() {
  DataManager::SetSaveTiming(SaveTiming::SavePoints);
  for (int e = 0; e < kEvents; ++e) DataManager::SetEventContains(e);
  (void)DataManager::SaveGameDataToAutoSavedGameData();
  DataManager::SetSaveTiming(SaveTiming::AtOnce);
}

void BM_ResetEventLog_OneWritePerEvent(benchmark::State& state) {
  BenchFolder folder;
  engine::PreferencesStore prefs(folder.Path());
  for (auto _ : state) {
    state.PauseTiming();
    SetEvents();
    state.ResumeTiming();
    for (int e = 0; e < kEvents; ++e) {
      (void)DataManager::Store().DeleteKey("EventsData_" + std::to_string(e), DataManager::AUTO_SAVED_FILE);
    }
  }
}
BENCHMARK(BM_ResetEventLog_OneWritePerEvent)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_ResetEventLog(benchmark::State& state) {
  BenchFolder folder;
  engine::PreferencesStore prefs(folder.Path());
  for (auto _ : state) {
    state.PauseTiming();
    SetEvents();
    state.ResumeTiming();
    DataManager::ResetEventLog();
  }
}
BENCHMARK(BM_ResetEventLog)->Unit(benchmark::kMillisecond)->MinTime(1.0);

std::vector<vantor::data::SavedChatData> LongChat() {
  std::vector<vantor::data::SavedChatData> chat;
  for (int i = 0; i < 5000; ++i) {
    chat.emplace_back(10000100 + i * 10, i % 3 == 0);
    chat.back().height = 120.5f + static_cast<float>(i % 7);
  }
  return chat;
}

// Arg 0: written at once; 1: staged for the frame loop.
void BM_StoryFlagWithALongChat(benchmark::State& state) {
  BenchFolder folder;
  engine::PreferencesStore prefs(folder.Path());
  const auto chat = LongChat();
  (void)DataManager::TryToSaveUserGameData(&chat);
  DataManager::SetSaveTiming(state.range(0) == 0 ? SaveTiming::AtOnce : SaveTiming::SavePoints);
  int id = 0;
  for (auto _ : state) DataManager::SetEventContains(++id);
  state.SetLabel(state.range(0) == 0 ? "written at once" : "staged");
}
BENCHMARK(BM_StoryFlagWithALongChat)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// One record's commands, the move to the next record, and the frame loop's write: arg 0 on the
// main thread, arg 1 handed to the background writer (what the frame pays; the writer coalesces
// what it has not started, and a save point waits for it).
void BM_FrameWriteAfterARecord(benchmark::State& state) {
  BenchFolder folder;
  engine::PreferencesStore prefs(folder.Path());
  auto chat = LongChat();
  (void)DataManager::TryToSaveUserGameData(&chat);
  DataManager::SetChatListSource(&chat);
  DataManager::SetSaveTiming(SaveTiming::EachFrame);
  DataManager::Store().WriteInBackground(state.range(0) == 1);
  int id = 10000100;
  for (auto _ : state) {
    DataManager::SetEventContains(id);
    DataManager::SetAchievementState(id % 500, true);
    chat.emplace_back(id, false);
    DataManager::SetId(++id);
    if (!DataManager::WriteDueProgress()) state.SkipWithError("a write failed");
  }
  if (!DataManager::Store().FinishWrites()) state.SkipWithError("a background write failed");
  DataManager::Store().WriteInBackground(false);
  state.SetLabel(state.range(0) == 0 ? "on the main thread" : "in the background");
  state.counters["autosave_kB"] =
      static_cast<double>(DataManager::Store().LoadRawBytes(DataManager::AUTO_SAVED_FILE).Value().size()) / 1024.0;
}
BENCHMARK(BM_FrameWriteAfterARecord)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
