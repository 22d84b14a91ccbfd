// DataManager: the save files, their backups, the start-up check and the migration of the
// revealed-information list from the earlier-build file.
#include <utility>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/config/Define.h"
#include "game/progress/DataManager.h"

namespace vantor::util {
namespace {

using vantor::data::CharacterData;
using vantor::data::SavedChatData;
using vantor::global::Define;

constexpr std::string_view kChatIdKey = "ChatID";
constexpr std::string_view kTimeLineChatIdKey = "TimeLineChatID";
constexpr std::string_view kRouteIdKey = "RouteId";
constexpr std::string_view kCharactersDataKey = "CharactersData";
constexpr std::string_view kBackGroundImgKey = "BackGroundImg";
constexpr std::string_view kChatDataListKey = "ChatDataList";
constexpr std::string_view kCharacterInfoAddListKey = "CharacterInfoAddList";
constexpr std::string_view kAchievementDataUpdatedKey = "AchievementDataUpdated";

// A read that may raise: the value, or the fallback with the error logged.
template <typename Read, typename T>
T ReadOr(Read read, T fallback, std::string_view what) {
  try {
    return read();
  } catch (const engine::StoreError& e) {
    engine::Log::Error("progress: cannot read ", what, ": ", e.what(), "; using the default");
    return fallback;
  }
}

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

std::vector<uint8_t> ToBytes(const std::string& text) { return {text.begin(), text.end()}; }
std::string FromBytes(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

}  // namespace

std::string DataManager::BackupName(std::string_view file, int generation) {
  const size_t dot = file.rfind('.');
  const std::string_view base = dot == std::string_view::npos ? file : file.substr(0, dot);
  return engine::Concat(base, ".bak", generation);
}

// ---- backups ---------------------------------------------------------------

engine::Status DataManager::DoBackupSaveGameDataFile(std::string_view file) {
  engine::SaveStore& store = Store();
  const std::string bak1 = BackupName(file, 1);
  const std::string bak2 = BackupName(file, 2);
  const std::string bak3 = BackupName(file, 3);
  engine::Status status;
  if (store.FileExists(bak3)) status = store.DeleteFile(bak3);
  if (status && store.FileExists(bak2)) status = store.RenameFile(bak2, bak3);
  if (status && store.FileExists(bak1)) status = store.RenameFile(bak1, bak2);
  if (status) status = store.CopyFile(file, bak1);
  return status;
}

engine::Status DataManager::Backup() {
  engine::Status autoSaved = DoBackupSaveGameDataFile(AUTO_SAVED_FILE);
  engine::Status collectables = DoBackupSaveGameDataFile(COLLECTABLE_FILE);
  return autoSaved ? collectables : autoSaved;
}

bool DataManager::DoReStoreSaveGameDataFile(std::string_view file) {
  engine::SaveStore& store = Store();
  const std::string bak1 = BackupName(file, 1);
  const std::string bak2 = BackupName(file, 2);
  const std::string bak3 = BackupName(file, 3);
  // The newest backup replaces the file in one rename, so a crash in between never leaves the
  // file deleted while its backup waits unused (the next start would see a new player).
  const bool found = store.FileExists(bak1);
  if (found) {
    (void)store.RenameFile(bak1, file);
  } else if (store.FileExists(file)) {
    (void)store.DeleteFile(file);
  }
  if (store.FileExists(bak2)) (void)store.RenameFile(bak2, bak1);
  if (store.FileExists(bak3)) (void)store.RenameFile(bak3, bak2);
  return found;
}

bool DataManager::ReStoreByBackup() {
  const bool autoSaved = DoReStoreSaveGameDataFile(AUTO_SAVED_FILE);
  const bool collectables = DoReStoreSaveGameDataFile(COLLECTABLE_FILE);
  return autoSaved || collectables;
}

// ---- start-up check --------------------------------------------------------

void DataManager::ValidationSaveData() {
  engine::SaveStore& store = Store();
  // Both files are probed whenever they exist: a damaged autosave is repaired even before the
  // collectables file has been written for the first time.
  for (;;) {
    const bool autoExists = store.FileExists(AUTO_SAVED_FILE);
    const bool collectExists = store.FileExists(COLLECTABLE_FILE);
    if (!autoExists && !collectExists) return;
    const bool autoBad = autoExists && ProbeFails(store, kCharacterInfoAddListKey, AUTO_SAVED_FILE);
    const bool collectBad = collectExists && ProbeFails(store, kAchievementDataUpdatedKey, COLLECTABLE_FILE);
    if (!autoBad && !collectBad) return;
    ++_repairReport.damagedRounds;
    _repairReport.lines.push_back(engine::Format("Damaged save file found: {0}.",
                                                 autoBad && collectBad ? "both files"
                                                 : autoBad             ? std::string(AUTO_SAVED_FILE)
                                                                       : std::string(COLLECTABLE_FILE)));
    if (!ReStoreByBackup()) {
      _isSaveDataBrokenAlarm = true;
      _repairReport.lostProgress = true;
      _repairReport.lines.push_back("No backup was left: the saved progress could not be restored and the game starts anew.");
      engine::Log::Error("progress: the save files are damaged and no backup is left; starting a new game");
      return;
    }
    ++_repairReport.restoredGenerations;
    _repairReport.lines.push_back(
        engine::Format("Restored the save files from backup {0} (the progress of the last {0} save(s) is lost).",
                       _repairReport.restoredGenerations));
    engine::Log::Warning("progress: restored the save files from their backups");
  }
}

void DataManager::ValidationOldVersionSaveData() {
  engine::SaveStore& store = Store();
  if (!store.FileExists(PLAYER_DATA_FILE)) return;
  if (!ProbeFails(store, kCharacterInfoAddListKey, PLAYER_DATA_FILE)) return;
  (void)store.DeleteFile(PLAYER_DATA_FILE);
  _repairReport.removedOldVersionFile = true;
  _repairReport.lines.push_back("Deleted the unreadable file of an earlier version (PlayerData.bytes).");
}

void DataManager::InitPlayerData() {
  ValidationOldVersionSaveData();
  ValidationSaveData();
  engine::SaveStore& store = Store();
  const bool converted =
      ReadOr([&] { return store.KeyExists(kCharacterInfoAddListKey, AUTO_SAVED_FILE); }, false, "the autosave file");
  if (!converted && store.FileExists(PLAYER_DATA_FILE)) {
    std::vector<int32_t> list = ReadOr(
        [&] { return store.Load<std::vector<int32_t>>(kCharacterInfoAddListKey, PLAYER_DATA_FILE, {}); },
        std::vector<int32_t>{}, "the revealed information of PlayerData.bytes");
    if (engine::Status saved = store.Save(kCharacterInfoAddListKey, std::move(list), AUTO_SAVED_FILE); !saved) {
      engine::Log::Error("progress: cannot move the revealed information: ", saved.ErrorMessage());
    }
  }
  _IsConvertCharacterInfoAddList = true;
}

// ---- the current play-through ----------------------------------------------

void DataManager::LoadGameDataFromAutoSavedGameData() {
  engine::SaveStore& store = Store();
  const auto file = AUTO_SAVED_FILE;
  _timeLineChatID = ReadOr([&] { return store.Load<int32_t>(kTimeLineChatIdKey, file, Define::DefaultChatDataID); },
                           Define::DefaultChatDataID, "TimeLineChatID");
  SetId(ReadOr([&] { return store.Load<int32_t>(kChatIdKey, file, Define::DefaultChatDataID); },
               Define::DefaultChatDataID, "ChatID"));
  if (_id == 0) {
    // The stored list as it is: LoadChatData would drop every entry here, since with no
    // position the current chapter is 0 and every stored entry belongs to another chapter.
    const auto list = ReadOr(
        [&] {
          if (!store.KeyExists(kChatDataListKey, file)) return std::vector<SavedChatData>{};
          return SavedChatData::FromRecordList(store.Load<engine::RecordList>(kChatDataListKey, file));
        },
        std::vector<SavedChatData>{}, "ChatDataList");
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
      if (it->id != 0) {
        SetId(it->id);
        break;
      }
    }
  }
  _route = ReadOr([&] { return store.Load<int32_t>(kRouteIdKey, file, Define::DefaultRouteID); }, Define::DefaultRouteID,
                  "RouteId");
  std::vector<CharacterData> characters = ReadOr(
      [&] {
        if (!store.KeyExists(kCharactersDataKey, file)) return std::vector<CharacterData>{};
        return CharacterData::FromRecordList(store.Load<engine::RecordList>(kCharactersDataKey, file));
      },
      std::vector<CharacterData>{}, "CharactersData");
  _characterData = characters.empty() ? DefaultCharacterList() : std::move(characters);
  if (_id == 0) SetId(Define::DefaultChatDataID);
}

engine::Status DataManager::SaveGameDataToAutoSavedGameData() {
  EnsureCharacterList();
  std::vector<std::pair<std::string, engine::Value>> entries;
  entries.emplace_back(std::string(kChatIdKey), int32_t{_id});
  entries.emplace_back(std::string(kTimeLineChatIdKey), int32_t{_timeLineChatID});
  entries.emplace_back(std::string(kRouteIdKey), int32_t{_route});
  entries.emplace_back(std::string(kCharactersDataKey), CharacterData::ToRecordList(_characterData));
  entries.emplace_back(std::string(kBackGroundImgKey), _currentBackImgFileName);
  engine::Status saved = Store().SaveMany(AUTO_SAVED_FILE, std::move(entries));
  if (!saved) return saved;
  return Backup();
}

engine::Status DataManager::TryToSaveUserGameData(const std::vector<SavedChatData>* list) {
  engine::Status saved = SaveGameDataToAutoSavedGameData();
  engine::Status chat = SaveChatData(list);
  return saved ? chat : saved;
}

std::vector<SavedChatData> DataManager::LoadChatData() {
  engine::SaveStore& store = Store();
  if (!store.FileExists(AUTO_SAVED_FILE)) return {};
  std::vector<SavedChatData> list = ReadOr(
      [&] {
        if (!store.KeyExists(kChatDataListKey, AUTO_SAVED_FILE)) return std::vector<SavedChatData>{};
        return SavedChatData::FromRecordList(store.Load<engine::RecordList>(kChatDataListKey, AUTO_SAVED_FILE));
      },
      std::vector<SavedChatData>{}, "ChatDataList");
  while (!list.empty() && list.back().id == _id) list.pop_back();
  const int chapter = Chapter();
  for (const auto& entry : list) {
    if (entry.id / Define::CHAPTER_DIGIT_VAR != chapter) return {};
  }
  return list;
}

engine::Status DataManager::SaveChatData(const std::vector<SavedChatData>* list) {
  if (!list) return {};
  return Store().Save(kChatDataListKey, SavedChatData::ToRecordList(*list), AUTO_SAVED_FILE);
}

engine::Status DataManager::SaveChatDataWithEmptyData() {
  const std::vector<SavedChatData> empty;
  return SaveChatData(&empty);
}

engine::Status DataManager::ResetSaveData() { return SaveChatDataWithEmptyData(); }

// ---- cloud copies ----------------------------------------------------------

DataManager::GameDataContainer DataManager::GenerateUploadSaveData() {
  engine::SaveStore& store = Store();
  GameDataContainer container;
  for (auto [file, target] : {std::pair{AUTO_SAVED_FILE, &container.autoSavedData},
                              std::pair{COLLECTABLE_FILE, &container.collectibleItemData}}) {
    if (!store.FileExists(file)) continue;
    auto bytes = store.LoadRawBytes(file);
    if (bytes) {
      *target = ToBytes(bytes.Value());
    } else {
      engine::Log::Error("progress: cannot read ", file, " for the upload: ", bytes.ErrorMessage());
    }
  }
  return container;
}

engine::Status DataManager::ApplyDownloadedSaveData(const GameDataContainer& container) {
  engine::SaveStore& store = Store();
  engine::Status autoSaved = store.SaveRaw(FromBytes(container.autoSavedData), AUTO_SAVED_FILE);
  engine::Status collectables = store.SaveRaw(FromBytes(container.collectibleItemData), COLLECTABLE_FILE);
  return autoSaved ? collectables : autoSaved;
}

}  // namespace vantor::util
