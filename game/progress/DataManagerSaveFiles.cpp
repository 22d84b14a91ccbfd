// DataManager: the save files, their backups, the start-up check and the migration of the
// revealed-information list from the earlier-build file.
#include <utility>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/config/Define.h"
#include "game/progress/ChatPosition.h"
#include "game/progress/DataManager.h"
#include "game/progress/SaveKeys.h"
#include "game/tables/Table.h"

namespace vantor::util {
namespace {

using vantor::data::CharacterData;
using vantor::data::SavedChatData;
using vantor::global::Define;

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

// The chat list saved in file, as stored (empty when there is none or it cannot be read).
std::vector<SavedChatData> ReadSavedChatList(engine::SaveStore& store, std::string_view file) {
  return ReadOr(
      [&] {
        if (!store.KeyExists(SaveKeys::ChatDataList, file)) return std::vector<SavedChatData>{};
        return SavedChatData::FromRecordList(store.Load<engine::RecordList>(SaveKeys::ChatDataList, file));
      },
      std::vector<SavedChatData>{}, "ChatDataList");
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
  return Store().RotateBackups(file, {BackupName(file, 1), BackupName(file, 2), BackupName(file, 3)});
}

engine::Status DataManager::Backup() {
  // A position that names no record would, after three saves, be all the backups hold.
  if (CheckChatPosition(_id) == ChatPosition::Missing) {
    engine::Log::Error("progress: the position ", _id, " names no record; the backups are not rotated");
    return {};
  }
  engine::Status autoSaved = DoBackupSaveGameDataFile(AUTO_SAVED_FILE);
  engine::Status collectables = DoBackupSaveGameDataFile(COLLECTABLE_FILE);
  return autoSaved ? collectables : autoSaved;
}

void DataManager::InitPlayerData() {
  ValidationOldVersionSaveData();
  ValidationSaveData();
  engine::SaveStore& store = Store();
  const bool converted =
      ReadOr([&] { return store.KeyExists(SaveKeys::CharacterInfoAddList, AUTO_SAVED_FILE); }, false, "the autosave file");
  if (!converted && store.FileExists(PLAYER_DATA_FILE)) {
    std::vector<int32_t> list = ReadOr(
        [&] { return store.Load<std::vector<int32_t>>(SaveKeys::CharacterInfoAddList, PLAYER_DATA_FILE, {}); },
        std::vector<int32_t>{}, "the revealed information of PlayerData.bytes");
    if (engine::Status saved = store.Save(SaveKeys::CharacterInfoAddList, std::move(list), AUTO_SAVED_FILE); !saved) {
      // Keep reading the earlier-build file until the move succeeds on a later start.
      engine::Log::Error("progress: cannot move the revealed information: ", saved.ErrorMessage());
      return;
    }
  }
  _IsConvertCharacterInfoAddList = true;
}

// ---- the current play-through ----------------------------------------------

void DataManager::LoadGameDataFromAutoSavedGameData() {
  engine::SaveStore& store = Store();
  const auto file = AUTO_SAVED_FILE;
  _timeLineChatID = ReadOr([&] { return store.Load<int32_t>(SaveKeys::TimeLineChatID, file, Define::DefaultChatDataID); },
                           Define::DefaultChatDataID, "TimeLineChatID");
  AssignId(ReadOr([&] { return store.Load<int32_t>(SaveKeys::ChatID, file, Define::DefaultChatDataID); },
                  Define::DefaultChatDataID, "ChatID"));
  if (_id == 0) {
    // The stored list as it is: LoadChatData would drop every entry here, since with no
    // position the current chapter is 0 and every stored entry belongs to another chapter.
    const auto list = ReadSavedChatList(store, file);
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
      if (it->id != 0) {
        AssignId(it->id);
        break;
      }
    }
  }
  _route = ReadOr([&] { return store.Load<int32_t>(SaveKeys::RouteId, file, Define::DefaultRouteID); }, Define::DefaultRouteID,
                  "RouteId");
  std::vector<CharacterData> characters = ReadOr(
      [&] {
        if (!store.KeyExists(SaveKeys::CharactersData, file)) return std::vector<CharacterData>{};
        return CharacterData::FromRecordList(store.Load<engine::RecordList>(SaveKeys::CharactersData, file));
      },
      std::vector<CharacterData>{}, "CharactersData");
  _characterData = characters.empty() ? DefaultCharacterList() : std::move(characters);
  // A save from before characters were added to the table gets default entries for them, so
  // every row of the table has its entry.
  if (_characterData.size() < Table::Character.Size()) _characterData.resize(Table::Character.Size());
  if (_id == 0) AssignId(Define::DefaultChatDataID);
  _recordOpen = false;
  _positionMoved = false;
}

engine::Status DataManager::SaveGameDataToAutoSavedGameData() { return SaveProgress(nullptr); }

// The position, the state and the chat list in one write, then the rotation: the backups hold
// the whole save, the chat list with it.
engine::Status DataManager::TryToSaveUserGameData(const std::vector<SavedChatData>* list) { return SaveProgress(list); }

std::vector<SavedChatData> DataManager::LoadChatData() {
  engine::SaveStore& store = Store();
  if (!store.FileExists(AUTO_SAVED_FILE)) return {};
  std::vector<SavedChatData> list = ReadSavedChatList(store, AUTO_SAVED_FILE);
  while (!list.empty() && list.back().id == _id) list.pop_back();
  const int chapter = Chapter();
  for (const auto& entry : list) {
    if (Define::ChapterOf(entry.id) != chapter) return {};
  }
  return list;
}

void DataManager::LoadChatData(std::vector<SavedChatData>& list) {
  // The position moved on to another chapter: the list in memory, else the stored one (a run that
  // stopped before this entry), is what was read in the chapter left.
  const auto ofAnotherChapter = [](const std::vector<SavedChatData>& l) {
    return !l.empty() && Define::ChapterOf(l.front().id) != Chapter();
  };
  if (ofAnotherChapter(list) || (list.empty() && ofAnotherChapter(StoredChatList()))) (void)ForgetChatList(&list);
  list = LoadChatData();
}

std::vector<SavedChatData> DataManager::StoredChatList() {
  engine::SaveStore& store = Store();
  if (!store.FileExists(AUTO_SAVED_FILE)) return {};
  return ReadSavedChatList(store, AUTO_SAVED_FILE);
}

engine::Status DataManager::SaveChatData(const std::vector<SavedChatData>* list) {
  if (!list) return {};
  engine::Status saved = Store().Save(SaveKeys::ChatDataList, SavedChatData::ToRecordList(*list), AUTO_SAVED_FILE);
  NoteWrite(saved);
  return saved;
}

engine::Status DataManager::SaveChatDataWithEmptyData() { return ForgetChatList(nullptr); }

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

engine::Status DataManager::CheckDownloadedSaveData(const GameDataContainer& container) {
  const std::pair<std::string_view, const std::vector<uint8_t>*> parts[] = {
      {AUTO_SAVED_FILE, &container.autoSavedData}, {COLLECTABLE_FILE, &container.collectibleItemData}};
  for (const auto& [file, bytes] : parts) {
    if (bytes->empty()) continue;
    try {
      (void)engine::ParseStoreFile(FromBytes(*bytes), file);
    } catch (const engine::StoreError& e) {
      return engine::Error{engine::Concat("the downloaded ", file, " cannot be read: ", e.what())};
    }
  }
  return {};
}

engine::Status DataManager::ApplyDownloadedSaveData(const GameDataContainer& container) {
  engine::SaveStore& store = Store();
  const std::pair<std::string_view, const std::vector<uint8_t>*> parts[] = {
      {AUTO_SAVED_FILE, &container.autoSavedData}, {COLLECTABLE_FILE, &container.collectibleItemData}};
  // Both parts are checked before either is written. A part this store cannot read would make
  // every later save fail or rotate the unreadable file into all backups, and the next start
  // would then roll both files back past everything the player had.
  if (engine::Status checked = CheckDownloadedSaveData(container); !checked) {
    engine::Log::Error("progress: the downloaded save is not applied: ", checked.ErrorMessage());
    return checked;
  }
  engine::Status result;
  _replayCutChecked = 0;  // the downloaded logs are checked afresh
  for (const auto& [file, bytes] : parts) {
    // An empty part is a file the uploading device did not have (GenerateUploadSaveData sends
    // nothing for a missing file): no file here either, since an empty file does not read.
    engine::Status status = bytes->empty() ? (store.FileExists(file) ? store.DeleteFile(file) : engine::Status{})
                                           : store.SaveRaw(FromBytes(*bytes), file);
    if (result && !status) result = std::move(status);
  }
  return result;
}

}  // namespace vantor::util
