// DataManager: set-up, chat position, characters, events, collectables, revealed information,
// background and music, tickets. The save files are in DataManagerSaveFiles.cpp, the options
// and advertising times in DataManagerOptions.cpp.
#include "game/progress/DataManager.h"

#include <algorithm>
#include <limits>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/config/Define.h"
#include "game/config/GameSetting.h"
#include "game/config/Setting.h"
#include "game/tables/Table.h"
#include "game/progress/SaveKeys.h"
#include "game/progress/ProgressEvents.h"

namespace vantor::util {
namespace {

using vantor::data::CharacterData;
using vantor::global::Define;

std::unique_ptr<engine::SaveStore>& StoreSlot() {
  static std::unique_ptr<engine::SaveStore> store;
  return store;
}
engine::SaveStoreSettings& DefaultSettingSlot() {
  static engine::SaveStoreSettings settings;
  return settings;
}
const CoreSystem::Setting*& SettingSlot() {
  static const CoreSystem::Setting* setting = nullptr;
  return setting;
}

bool RouteAllUnlock() { return CoreSystem::GameSetting::Instance().ROUTE_ALL_UNLOCK; }

std::string EventKey(int id) { return engine::Format(SaveKeys::EventsData, id); }

// An index the list holds.
bool Holds(const std::vector<CharacterData>& list, int index) {
  return index >= 0 && static_cast<size_t>(index) < list.size();
}

}  // namespace

// ---- set-up ----------------------------------------------------------------

void DataManager::InitDefualtStoreSetting() {
  DefaultSettingSlot() = engine::SaveStore::DefaultSettings();
  if (DefaultSettingSlot().folder.empty()) {
    engine::Log::Warning("progress: no data folder was set for the save store; using the working folder");
  }
  StoreSlot() = std::make_unique<engine::SaveStore>(DefaultSettingSlot());
  _id = 0;
  _timeLineChatID = 0;
  _route = 0;
  _characterData.clear();
  _currentBackImgFileName = std::string(Define::DEFAULT_BG_IMG);
  _IsConvertCharacterInfoAddList = false;
  _isSaveDataBrokenAlarm = false;
  _enableSaveGameData = true;
  _repairReport = {};
}

const engine::SaveStoreSettings& DataManager::DefaultStoreSetting() { return DefaultSettingSlot(); }

engine::SaveStore& DataManager::Store() {
  if (!StoreSlot()) InitDefualtStoreSetting();
  return *StoreSlot();
}

engine::PreferencesStore& DataManager::Prefs() { return engine::PreferencesStore::Get(); }

void DataManager::UseSetting(const CoreSystem::Setting* setting) { SettingSlot() = setting; }

int DataManager::SettingInt(const char* key) {
  if (const auto* setting = SettingSlot()) return setting->ToInt(key);
  CoreSystem::Setting fromTable;
  (void)fromTable.Init();
  return fromTable.ToInt(key);
}

float DataManager::SettingFloat(const char* key) {
  if (const auto* setting = SettingSlot()) return setting->ToFloat(key);
  CoreSystem::Setting fromTable;
  (void)fromTable.Init();
  return fromTable.ToFloat(key);
}

void DataManager::ThrowIfFailed(engine::Status status) {
  if (!status) throw engine::StoreError(status.ErrorMessage());
}

// ---- chat position ---------------------------------------------------------

void DataManager::SetId(int value) {
  _id = value;
  if (value > _timeLineChatID) _timeLineChatID = value;
}

int DataManager::Chapter() { return Define::ChapterOf(_id); }

bool DataManager::IsChatIdInitiativeId() { return _id % Define::CHAPTER_DIGIT_VAR == 100; }

// ---- characters ------------------------------------------------------------

std::vector<CharacterData> DataManager::DefaultCharacterList() {
  return std::vector<CharacterData>(Table::Character.Size());
}

void DataManager::EnsureCharacterList() {
  if (_characterData.empty()) _characterData = DefaultCharacterList();
}

int DataManager::GetCharacterStat(int index) {
  return Holds(_characterData, index) ? _characterData[static_cast<size_t>(index)].stat : 0;
}

void DataManager::SetCharacterStat(int index, int value) {
  if (Holds(_characterData, index)) _characterData[static_cast<size_t>(index)].stat = value;
}

void DataManager::AdjustCharacterStat(int index, int delta) {
  if (!Holds(_characterData, index)) return;
  CharacterData& entry = _characterData[static_cast<size_t>(index)];
  // Summed wide: a delta near the int range must clamp, not wrap around.
  const int64_t sum = static_cast<int64_t>(entry.stat) + delta;
  entry.stat = static_cast<int>(std::clamp<int64_t>(sum, Define::StatMinimum, Define::StatMaximum));
  if (entry.isUnlocked) {
    ProgressEvents::StatChanged(index, delta);
  }
}

void DataManager::ResetCharactersStat() {
  for (auto& entry : _characterData) {
    entry.stat = 0;
    entry.relocked = false;
  }
}

bool DataManager::GetCharacterState(int index) {
  if (RouteAllUnlock()) return true;
  return Holds(_characterData, index) && _characterData[static_cast<size_t>(index)].isUnlocked;
}

void DataManager::SetCharacterState(int index, bool value) {
  EnsureCharacterList();
  if (Holds(_characterData, index)) _characterData[static_cast<size_t>(index)].isUnlocked = value;
}

void DataManager::SetCharacterUnLock(int index) {
  EnsureCharacterList();
  if (!Holds(_characterData, index)) return;
  _characterData[static_cast<size_t>(index)].relocked = false;
  _characterData[static_cast<size_t>(index)].isUnlocked = true;
}

void DataManager::SetCharacterLock(int index) {
  EnsureCharacterList();
  if (Holds(_characterData, index) && _characterData[static_cast<size_t>(index)].isUnlocked) {
    _characterData[static_cast<size_t>(index)].relocked = true;
  }
}

bool DataManager::GetCharacterLock(int index) {
  return Holds(_characterData, index) && _characterData[static_cast<size_t>(index)].relocked;
}

bool DataManager::GetCharacterActivate(int index) {
  if (!Holds(_characterData, index)) return false;
  const CharacterData& entry = _characterData[static_cast<size_t>(index)];
  return entry.isUnlocked && !entry.relocked;
}

// ---- story events ----------------------------------------------------------

bool DataManager::GetEventContains(int id) { return Store().KeyExists(EventKey(id), AUTO_SAVED_FILE); }

void DataManager::SetEventContains(int id) {
  const std::string key = EventKey(id);
  if (Store().KeyExists(key, AUTO_SAVED_FILE)) return;
  ThrowIfFailed(Store().Save(key, int32_t{id}, AUTO_SAVED_FILE));
}

void DataManager::UnsetEventContains(int id) { ThrowIfFailed(Store().DeleteKey(EventKey(id), AUTO_SAVED_FILE)); }

void DataManager::ResetEventLog() {
  if (!Store().FileExists(AUTO_SAVED_FILE)) return;
  for (const auto& key : Store().GetKeys(AUTO_SAVED_FILE)) {
    if (key.find(SaveKeys::EventsDataPart) != std::string::npos) ThrowIfFailed(Store().DeleteKey(key, AUTO_SAVED_FILE));
  }
}

// ---- collectables ----------------------------------------------------------

bool DataManager::ReadCollectable(const std::string& key) {
  try {
    return Store().Load<bool>(key, COLLECTABLE_FILE, false);
  } catch (const engine::StoreError& e) {
    engine::Log::Warning("progress: ", e.what());
    return false;
  }
}

void DataManager::WriteCollectable(const std::string& key, bool value) {
  ThrowIfFailed(Store().Save(key, value, COLLECTABLE_FILE));
}

bool DataManager::GetAchievementState(int id) {
  return RouteAllUnlock() || ReadCollectable(engine::Format(SaveKeys::Achievement, id));
}

void DataManager::SetAchievementState(int id, bool value) {
  const std::string key = engine::Format(SaveKeys::Achievement, id);
  if (value && !ReadCollectable(key)) {
    SetAchievementUpdated(true);
    ProgressEvents::AchievementUnlocked(id);
  }
  WriteCollectable(key, value);
}

bool DataManager::GetAchievementHintState(int id) {
  return RouteAllUnlock() || ReadCollectable(engine::Format(SaveKeys::AchievementHint, id));
}

void DataManager::SetAchievementHintState(int id, bool value) {
  WriteCollectable(engine::Format(SaveKeys::AchievementHint, id), value);
}

bool DataManager::GetHistoryState(int id) {
  return RouteAllUnlock() || ReadCollectable(engine::Format(SaveKeys::History, id));
}

void DataManager::SetHistoryState(int id, bool value) {
  const std::string key = engine::Format(SaveKeys::History, id);
  if (value && !ReadCollectable(key)) SetHistoryUpdated(true);
  WriteCollectable(key, value);
}

bool DataManager::GetHistoryHintState(int id) {
  return RouteAllUnlock() || ReadCollectable(engine::Format(SaveKeys::HistoryHint, id));
}

void DataManager::SetHistoryHintState(int id, bool value) {
  WriteCollectable(engine::Format(SaveKeys::HistoryHint, id), value);
}

bool DataManager::GetHistoryDisableState(int id) {
  return ReadCollectable(engine::Format(SaveKeys::HistoryDisable, id));
}

void DataManager::SetHistoryDisableState(int id, bool value) {
  WriteCollectable(engine::Format(SaveKeys::HistoryDisable, id), value);
}

bool DataManager::GetRouteState(int id) {
  return RouteAllUnlock() || ReadCollectable(engine::Format(SaveKeys::RouteState, id));
}

void DataManager::SetRouteState(int id, bool value) { WriteCollectable(engine::Format(SaveKeys::RouteState, id), value); }

bool DataManager::CheckUnlockRouteByChapter(int chapter) {
  for (const ::Route& route : Table::Route) {
    if (route.chapter == chapter && GetRouteState(route.num)) return true;
  }
  return false;
}

bool DataManager::AchievementUpdated() { return ReadCollectable(std::string(SaveKeys::AchievementDataUpdated)); }
void DataManager::SetAchievementUpdated(bool value) { WriteCollectable(std::string(SaveKeys::AchievementDataUpdated), value); }
bool DataManager::HistoryUpdated() { return ReadCollectable(std::string(SaveKeys::HistoryDataUpdated)); }
void DataManager::SetHistoryUpdated(bool value) { WriteCollectable(std::string(SaveKeys::HistoryDataUpdated), value); }
bool DataManager::RouteUpdated() { return ReadCollectable(std::string(SaveKeys::RouteDataUpdate)); }
void DataManager::SetRouteUpdated(bool value) { WriteCollectable(std::string(SaveKeys::RouteDataUpdate), value); }

// ---- revealed character information ---------------------------------------

std::vector<int> DataManager::GetCharacterInfoAddList() {
  const std::string_view file = _IsConvertCharacterInfoAddList ? AUTO_SAVED_FILE : PLAYER_DATA_FILE;
  if (Store().KeyExists(SaveKeys::CharacterInfoAddList, file)) {
    return Store().Load<std::vector<int32_t>>(SaveKeys::CharacterInfoAddList, file);
  }
  std::vector<int> list;
  ThrowIfFailed(Store().Save(SaveKeys::CharacterInfoAddList, list, AUTO_SAVED_FILE));
  return list;
}

void DataManager::SetCharacterInfoAddList(int id) {
  std::vector<int> list = GetCharacterInfoAddList();
  if (std::find(list.begin(), list.end(), id) != list.end()) return;
  list.push_back(id);
  ThrowIfFailed(Store().Save(SaveKeys::CharacterInfoAddList, std::move(list), AUTO_SAVED_FILE));
}

// ---- background and music --------------------------------------------------

std::string DataManager::BackGroundImg() {
  _currentBackImgFileName = Store().Load<std::string>(SaveKeys::BackGroundImg, AUTO_SAVED_FILE, "default");
  return _currentBackImgFileName;
}

void DataManager::SetBackGroundImg(const std::string& value) {
  _currentBackImgFileName = value;
  ThrowIfFailed(Store().Save(SaveKeys::BackGroundImg, value, AUTO_SAVED_FILE));
}

std::string DataManager::GetBackgroundMusicHistory() {
  try {
    return Store().Load<std::string>(SaveKeys::BackgroundMusicHistory, AUTO_SAVED_FILE, "");
  } catch (const engine::StoreError& e) {
    engine::Log::Warning("progress: ", e.what());
    return "";
  }
}

void DataManager::SetBackgroundMusicHistory(const std::string& fileName) {
  // A music name that cannot be saved only costs the replay of the music after a restart.
  (void)Store().Save(SaveKeys::BackgroundMusicHistory, fileName, AUTO_SAVED_FILE);
}

// ---- tickets ---------------------------------------------------------------

int DataManager::GetTicketAmount() {
  return Prefs().GetInt(SaveKeys::UserTicketAmount, SettingInt(CoreSystem::Setting::USER_TICKET_DEFAULT_AMOUNT));
}

void DataManager::AdjustTicketAmount(int amount) {
  const int64_t balance = static_cast<int64_t>(GetTicketAmount()) + amount;
  const int clamped = static_cast<int>(std::clamp<int64_t>(balance, 0, std::numeric_limits<int32_t>::max()));
  Prefs().SetInt(SaveKeys::UserTicketAmount, clamped);
  (void)Prefs().Save();
}

bool DataManager::TicketManagingAgreementState() { return Prefs().GetBool(SaveKeys::PlayerTicketManagingAgreementState, false); }

void DataManager::SetTicketManagingAgreementState(bool value) {
  Prefs().SetBool(SaveKeys::PlayerTicketManagingAgreementState, value);
  (void)Prefs().Save();
}

}  // namespace vantor::util
