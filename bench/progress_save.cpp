// The cost of saving the play-through when the app loses focus: SaveGameDataToAutoSavedGameData
// (five keys in one replacement, then the backup rotation of both files) plus SaveChatData with
// a 5,000-entry replay list and 30 characters, on the machine's disk, beside one durable write
// (temporary file, flush, rename, folder flush) of the same autosave bytes in the same run.
// The counters give both times per iteration and their ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <random>

#include "engine/store/AtomicFile.h"
#include "engine/store/PreferencesStore.h"
#include "engine/store/SaveStore.h"
#include "game/progress/DataManager.h"
#include "game/tables/Table.h"

namespace {

using vantor::util::DataManager;
using Clock = std::chrono::steady_clock;

class BenchFolder {
 public:
  BenchFolder() {
    std::random_device random;
    path_ = std::filesystem::temp_directory_path() / ("velm-bench-save-" + std::to_string(random()));
    std::filesystem::create_directories(path_);
  }
  ~BenchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  std::string Path() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

void BM_SaveWithBackupsBesideOneDurableWrite(benchmark::State& state) {
  BenchFolder folder;
  engine::SaveStore::SetDefaultSettings({folder.Path(), nullptr});
  engine::PreferencesStore prefs(folder.Path());
  Table::ClearAll();
  for (int i = 0; i < 30; ++i) {
    ::Character row;
    row.num = i + 1;
    Table::Character.Add(row);
  }
  DataManager::InitDefualtStoreSetting();
  DataManager::InitPlayerData();
  DataManager::LoadGameDataFromAutoSavedGameData();
  for (int i = 0; i < 30; ++i) {
    DataManager::SetCharacterUnLock(i);
    DataManager::SetCharacterStat(i, i * 3);
  }
  for (int id = 0; id < 200; ++id) DataManager::SetAchievementState(10000 + id, id % 2 == 0);
  std::vector<vantor::data::SavedChatData> chat;
  for (int i = 0; i < 5000; ++i) {
    chat.emplace_back(10000100 + i * 10, i % 3 == 0);
    chat.back().height = 120.5f + static_cast<float>(i % 7);
  }
  // Fill the backups once so every iteration rotates all three.
  for (int i = 0; i < 4; ++i) {
    (void)DataManager::SaveGameDataToAutoSavedGameData();
    (void)DataManager::SaveChatData(&chat);
  }
  const std::string bytes = DataManager::Store().LoadRawBytes(DataManager::AUTO_SAVED_FILE).Value();
  engine::PosixFileSystem disk;

  double saveSeconds = 0;
  double writeSeconds = 0;
  int64_t id = 10000100;
  for (auto _ : state) {
    DataManager::SetId(static_cast<int>(++id));
    const auto t0 = Clock::now();
    engine::Status saved = DataManager::SaveGameDataToAutoSavedGameData();
    engine::Status chatSaved = DataManager::SaveChatData(&chat);
    const auto t1 = Clock::now();
    engine::Status written = engine::ReplaceFileAtomically(disk, folder.Path(), "SingleWrite.bytes", bytes);
    const auto t2 = Clock::now();
    if (!saved || !chatSaved || !written) {
      state.SkipWithError("a write failed");
      break;
    }
    saveSeconds += std::chrono::duration<double>(t1 - t0).count();
    writeSeconds += std::chrono::duration<double>(t2 - t1).count();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["save_ms"] = 1000.0 * saveSeconds / n;
  state.counters["durable_write_ms"] = 1000.0 * writeSeconds / n;
  state.counters["ratio"] = writeSeconds > 0 ? saveSeconds / writeSeconds : 0;
  state.counters["file_kB"] = static_cast<double>(bytes.size()) / 1024.0;
  Table::ClearAll();
  engine::SaveStore::SetDefaultSettings({});
}
BENCHMARK(BM_SaveWithBackupsBesideOneDurableWrite)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// One story event set while the autosave file holds the same 5,000-entry replay list: each
// per-key write replaces the whole file durably, so this is what a script command costs.
void BM_EventWriteIntoAFullAutosave(benchmark::State& state) {
  BenchFolder folder;
  engine::SaveStore::SetDefaultSettings({folder.Path(), nullptr});
  engine::PreferencesStore prefs(folder.Path());
  Table::ClearAll();
  DataManager::InitDefualtStoreSetting();
  std::vector<vantor::data::SavedChatData> chat(5000, vantor::data::SavedChatData(10000100, false));
  (void)DataManager::SaveChatData(&chat);
  int id = 0;
  for (auto _ : state) {
    DataManager::SetEventContains(++id);
  }
  state.SetItemsProcessed(state.iterations());
  engine::SaveStore::SetDefaultSettings({});
}
BENCHMARK(BM_EventWriteIntoAFullAutosave)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
