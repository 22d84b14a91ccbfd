// DataManager: the start-up check of the save files and their repair from the backups.
//
// Each file is looked at in its four generations (the file, then .bak1 to .bak3). A file that
// cannot be read (damaged, not a regular file, a failed checksum) or that is missing beside a
// readable backup is replaced by its newest readable backup; both files go back to the same
// save when both can, so the story and its collectables stay of one moment. A file with no
// readable generation starts empty while the other keeps what reads. A repair the disk refuses
// (a read-only folder) is reported once and the game plays from the backup in memory.
#include <string>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/progress/DataManager.h"
#include "game/progress/SaveKeys.h"

namespace vantor::util {
namespace {

// True when the probe of a file raised an error (the file cannot be parsed).
bool ProbeFails(engine::SaveStore& store, std::string_view key, std::string_view file) {
  try {
    (void)store.KeyExists(key, file);
    return false;
  } catch (const engine::StoreError& e) {
    engine::Log::Error("progress: ", e.what());
    return true;
  }
}

// What each generation of one file is: 0 the file itself, 1 to 3 its backups.
struct Generations {
  bool exists[4] = {};
  bool reads[4] = {};

  bool Present() const { return exists[0] || exists[1] || exists[2] || exists[3]; }
  bool NeedsRepair() const { return exists[0] ? !reads[0] : NewestReadableBackup() > 0; }
  // The newest backup that reads, or -1.
  int NewestReadableBackup() const {
    for (int g = 1; g <= 3; ++g) {
      if (reads[g]) return g;
    }
    return -1;
  }
};

Generations Inspect(engine::SaveStore& store, std::string_view file, std::string_view probeKey) {
  Generations result;
  for (int g = 0; g <= 3; ++g) {
    const std::string name = g == 0 ? std::string(file) : DataManager::BackupName(file, g);
    result.exists[g] = store.FileExists(name);
    result.reads[g] = result.exists[g] && !ProbeFails(store, probeKey, name);
  }
  return result;
}

std::string GenerationWords(int generation) {
  switch (generation) {
    case 1: return "the last save";
    case 2: return "the save before last";
    default: return "three saves back";
  }
}

}  // namespace

bool DataManager::DoReStoreSaveGameDataFile(std::string_view file) {
  engine::SaveStore& store = Store();
  // The backups there are, newest first. Normally .bak1 leads; a rotation cut short (a full disk
  // during its copy) can leave only older ones, which still beat starting a new game.
  std::vector<std::string> backups;
  for (int generation = 1; generation <= 3; ++generation) {
    std::string name = BackupName(file, generation);
    if (store.FileExists(name)) backups.push_back(std::move(name));
  }
  // The newest backup replaces the file in one rename, so a crash in between never leaves the
  // file deleted while its backup waits unused (the next start would see a new player).
  const bool found = !backups.empty();
  if (found) {
    (void)store.RenameFile(backups.front(), file);
  } else if (store.FileExists(file)) {
    (void)store.DeleteFile(file);
  }
  // The older ones move up one place each: .bak2 to .bak1, .bak3 to .bak2.
  for (size_t i = 1; i < backups.size(); ++i) {
    const std::string target = BackupName(file, static_cast<int>(i));
    if (backups[i] != target) (void)store.RenameFile(backups[i], target);
  }
  return found;
}

bool DataManager::ReStoreByBackup() {
  const bool autoSaved = DoReStoreSaveGameDataFile(AUTO_SAVED_FILE);
  const bool collectables = DoReStoreSaveGameDataFile(COLLECTABLE_FILE);
  return autoSaved || collectables;
}

engine::Status DataManager::RestoreGeneration(std::string_view file, int generation) {
  engine::SaveStore& store = Store();
  const std::string source = BackupName(file, generation);
  // One rename puts the backup in place: a crash never leaves the file gone while its backup
  // waits. Something that is not a file (a folder, say) cannot be renamed over: it is moved
  // aside first, and kept.
  engine::Status status = store.RenameFile(source, file);
  if (!status && store.FileExists(file)) {
    status = store.RenameFile(file, std::string(file) + ".damaged");
    if (status) status = store.RenameFile(source, file);
  }
  if (!status) return status;
  // The newer backups could not be used; the older ones move up.
  constexpr auto later = engine::Durability::Later;
  for (int g = 1; g < generation && status; ++g) {
    if (store.FileExists(BackupName(file, g))) status = store.DeleteFile(BackupName(file, g), later);
  }
  int target = 1;
  for (int g = generation + 1; g <= 3 && status; ++g) {
    if (!store.FileExists(BackupName(file, g))) continue;
    status = store.RenameFile(BackupName(file, g), BackupName(file, target++), later);
  }
  if (status) status = store.SyncFolder();
  return status;
}

// Puts generation `generation` of `file` in place (-1: none reads, the file starts empty),
// falling back to memory when the disk refuses, and tells the report.
void DataManager::RepairFile(std::string_view file, int generation, const std::string& what) {
  engine::SaveStore& store = Store();
  engine::Status status;
  if (generation > 0) {
    status = RestoreGeneration(file, generation);
    if (status) {
      _repairReport.restoredGenerations = std::max(_repairReport.restoredGenerations, generation);
      _repairReport.lines.push_back(engine::Concat("Restored ", file, " from its backup ", BackupName(file, generation),
                                                   " (", GenerationWords(generation), "); ", what,
                                                   " made after that save is lost."));
      engine::Log::Warning("progress: restored ", file, " from ", BackupName(file, generation));
      return;
    }
  } else {
    if (file == AUTO_SAVED_FILE) _repairReport.lostProgress = true;
    else _repairReport.lostCollectables = true;
    _repairReport.lines.push_back(engine::Concat("No backup of ", file, " could be read: ", what,
                                                 file == AUTO_SAVED_FILE ? " starts anew." : " start empty."));
    engine::Log::Error("progress: ", file, " is damaged and no backup is left; it starts empty");
    if (!store.FileExists(file)) return;
    const std::string aside = std::string(file) + ".damaged";
    status = store.RenameFile(file, aside);
    if (status) {
      _repairReport.lines.push_back(engine::Concat("The damaged file is kept as ", aside, "."));
      return;
    }
  }
  // The disk refuses the repair (a read-only folder): play from what reads, in memory, once.
  _repairReport.repairFailed = true;
  engine::StoreValues values;
  if (generation > 0) {
    auto bytes = store.LoadRawBytes(BackupName(file, generation));
    try {
      if (bytes) values = engine::ParseStoreFile(bytes.Value(), BackupName(file, generation));
    } catch (const engine::StoreError&) {
      values.clear();  // it read a moment ago; nothing better is left
    }
  }
  store.ReplaceInMemory(file, std::move(values));
  _repairReport.lines.push_back(engine::Concat(
      "The repair of ", file, " could not be written to the disk (", status.ErrorMessage(), "): the game goes on from ",
      generation > 0 ? BackupName(file, generation) : std::string("a new game"),
      " in memory, and progress cannot be saved until the folder can be written."));
  engine::Log::Error("progress: cannot repair ", file, ": ", status.ErrorMessage(), "; playing from memory");
}

void DataManager::ValidationSaveData() {
  engine::SaveStore& store = Store();
  const Generations autoSaved = Inspect(store, AUTO_SAVED_FILE, SaveKeys::CharacterInfoAddList);
  const Generations collectables = Inspect(store, COLLECTABLE_FILE, SaveKeys::AchievementDataUpdated);
  const bool autoBad = autoSaved.NeedsRepair();
  const bool collectBad = collectables.NeedsRepair();
  if (!autoBad && !collectBad) return;
  ++_repairReport.damagedRounds;
  for (auto [bad, file, state] : {std::tuple{autoBad, AUTO_SAVED_FILE, &autoSaved},
                                  std::tuple{collectBad, COLLECTABLE_FILE, &collectables}}) {
    if (!bad) continue;
    _repairReport.lines.push_back(engine::Concat("Damaged save file found: ", file,
                                                 state->exists[0] ? " cannot be read." : " is missing."));
  }
  int autoTarget = autoBad ? autoSaved.NewestReadableBackup() : 0;
  int collectTarget = collectBad ? collectables.NewestReadableBackup() : 0;
  // Both back to the same save when both read there.
  const int together = std::max(autoTarget, collectTarget);
  if (together > 0 && autoSaved.reads[together] && collectables.Present() && collectables.reads[together]) {
    if (autoTarget != together || collectTarget != together) {
      _repairReport.lines.push_back(engine::Concat("Both save files go back to the same save, so the story and its "
                                                   "collectables stay of one moment."));
    }
    autoTarget = collectTarget = together;
  }
  if (autoTarget != 0) RepairFile(AUTO_SAVED_FILE, autoTarget, "the story played");
  if (collectTarget != 0) RepairFile(COLLECTABLE_FILE, collectTarget, "achievements, archive entries and routes");
  if (_repairReport.lostProgress || _repairReport.lostCollectables) _isSaveDataBrokenAlarm = true;
}

void DataManager::ValidationOldVersionSaveData() {
  engine::SaveStore& store = Store();
  if (!store.FileExists(PLAYER_DATA_FILE)) return;
  if (!ProbeFails(store, SaveKeys::CharacterInfoAddList, PLAYER_DATA_FILE)) return;
  (void)store.DeleteFile(PLAYER_DATA_FILE);
  _repairReport.removedOldVersionFile = true;
  _repairReport.lines.push_back("Deleted the unreadable file of an earlier version (PlayerData.bytes).");
}

}  // namespace vantor::util
