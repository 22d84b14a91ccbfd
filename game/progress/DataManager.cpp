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

// Owns the one open store; null until InitDefualtStoreSetting has run. Being a local static, it is
// built on first use, whatever the start-up order of other globals.
std::unique_ptr<engine::SaveStore>& StoreSlot() {
  static std::unique_ptr<engine::SaveStore> store;
  return store;
}
engine::SaveStoreSettings& DefaultSettingSlot() {
  static engine::SaveStoreSettings settings;
  return settings;
}
// Borrowed, not owned: the object passed to UseSetting must stay alive while it is set here. Null
// makes SettingInt and SettingFloat build their own from the table.
const CoreSystem::Setting*& SettingSlot() {
  static const CoreSystem::Setting* setting = nullptr;
  return setting;
}

// Asked again at every read, so the switch takes effect at once. The getters that use it answer
// true without touching what is stored.
bool RouteAllUnlock() { return CoreSystem::GameSetting::Instance().ROUTE_ALL_UNLOCK; }

// Each event has its own key, and the presence of that key is the whole record: GetEventContains
// never looks at the value.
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
  // The old store first: it finishes its background writes before the new one clears the
  // folder's temporary files.
  const bool background = StoreSlot() && StoreSlot()->WritesInBackground();
  // Destroys the old store before the next line constructs its successor; a plain assignment would
  // construct the new one while the old one still lived.
  StoreSlot().reset();
  StoreSlot() = std::make_unique<engine::SaveStore>(DefaultSettingSlot());
  // The new store takes over the old one's background writing; on the first call there is no old
  // store, so it starts off.
  StoreSlot()->WriteInBackground(background);
  // The position last: a kill between two writes never leaves it ahead of the collectables.
  StoreSlot()->WriteLast(std::string(AUTO_SAVED_FILE));
  // Back to the state of a new process, except for the save timing and the chat list source, which
  // keep their values.
  _id = 0;
  _timeLineChatID = 0;
  _route = 0;
  _characterData.clear();
  _currentBackImgFileName = std::string(Define::DEFAULT_BG_IMG);
  _IsConvertCharacterInfoAddList = false;
  _isSaveDataBrokenAlarm = false;
  _enableSaveGameData = true;
  _repairReport = {};
  _recordOpen = false;
  _positionMoved = false;
  _savingFails = false;
  _replayCutChecked = 0;
}

// The settings of the last InitDefualtStoreSetting call; before the first one, a
// default-constructed object.
const engine::SaveStoreSettings& DataManager::DefaultStoreSetting() { return DefaultSettingSlot(); }

// Opens the store on first use, which also resets the in-memory progress. Do not keep the
// reference across a later InitDefualtStoreSetting call: that call destroys the store it refers
// to.
engine::SaveStore& DataManager::Store() {
  if (!StoreSlot()) InitDefualtStoreSetting();
  return *StoreSlot();
}

engine::PreferencesStore& DataManager::Prefs() { return engine::PreferencesStore::Get(); }

// Goes through Store() for the writer, so the first call may open the store. The result is
// dropped; callers are not told of a failure.
void DataManager::SavePreferences() { (void)Prefs().SaveLater(Store().Writer()); }

void DataManager::UseSetting(const CoreSystem::Setting* setting) { SettingSlot() = setting; }

// Without a borrowed setting, a temporary one is built on every call, so the answer follows the
// table as it is now, at the cost of an Init each time.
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

// ---- chat position ---------------------------------------------------------

void DataManager::AssignId(int value) {
  // Sets the position without marking a move, which SetId adds. With _timeLineChatID at 500, a
  // value of 300 gives _id 300 and leaves 500 standing; a value of 700 raises both.
  _id = value;
  if (value > _timeLineChatID) _timeLineChatID = value;
}

void DataManager::SetId(int value) {
  AssignId(value);
  // The chat moved on: what the last record changed belongs with this position.
  // AtOnce writes it with the next change or save point, as the rest of the in-memory part.
  _recordOpen = false;
  // With _recordOpen cleared above, this tells the EachFrame timing that a record is complete and
  // its changes can go out together with the new position.
  _positionMoved = true;
}

int DataManager::Chapter() { return Define::ChapterOf(_id); }

bool DataManager::IsChatIdInitiativeId() { return _id % Define::CHAPTER_DIGIT_VAR == 100; }

// ---- characters ------------------------------------------------------------

std::vector<CharacterData> DataManager::DefaultCharacterList() {
  // One default entry per row of the character table: stat 0, not met, not relocked. An empty
  // table gives an empty list.
  return std::vector<CharacterData>(Table::Character.Size());
}

// Fills the list only when it is empty, so existing progress is never replaced. If the table has
// no rows the list stays empty, which is why callers still check the index afterwards.
void DataManager::EnsureCharacterList() {
  if (_characterData.empty()) _characterData = DefaultCharacterList();
}

// An index outside the list, or a list not filled yet, reads as 0; reading does not fill the list.
int DataManager::GetCharacterStat(int index) {
  return Holds(_characterData, index) ? _characterData[static_cast<size_t>(index)].stat : 0;
}

// Stores the value as given; only AdjustCharacterStat clamps. An index outside the list changes
// nothing, though the record is still marked open.
void DataManager::SetCharacterStat(int index, int value) {
  _recordOpen = true;
  if (Holds(_characterData, index)) _characterData[static_cast<size_t>(index)].stat = value;
}

void DataManager::AdjustCharacterStat(int index, int delta) {
  _recordOpen = true;
  if (!Holds(_characterData, index)) return;
  CharacterData& entry = _characterData[static_cast<size_t>(index)];
  // Summed wide: a delta near the int range must clamp, not wrap around.
  const int64_t sum = static_cast<int64_t>(entry.stat) + delta;
  // The clamped sum fits an int again. With a stat of 10 and a delta of 2147483647, the sum is
  // 2147483657 and the result is StatMaximum.
  entry.stat = static_cast<int>(std::clamp<int64_t>(sum, Define::StatMinimum, Define::StatMaximum));
  // A character not met yet changes silently. The event carries the requested delta, even when
  // clamping made the real change smaller.
  if (entry.isUnlocked) {
    ProgressEvents::StatChanged(index, delta);
  }
}

// Also lifts every relock, so all met characters become active again; isUnlocked is kept.
void DataManager::ResetCharactersStat() {
  _recordOpen = true;
  for (auto& entry : _characterData) {
    entry.stat = 0;
    entry.relocked = false;
  }
}

bool DataManager::GetCharacterState(int index) {
  // Comes before the index check, so with the override on even an index outside the list answers
  // true. GetCharacterLock and GetCharacterActivate do not use the override.
  if (RouteAllUnlock()) return true;
  return Holds(_characterData, index) && _characterData[static_cast<size_t>(index)].isUnlocked;
}

// Changes isUnlocked alone. A relocked character stays relocked, and so inactive, after a true
// here; SetCharacterUnLock clears both.
void DataManager::SetCharacterState(int index, bool value) {
  _recordOpen = true;
  EnsureCharacterList();
  if (Holds(_characterData, index)) _characterData[static_cast<size_t>(index)].isUnlocked = value;
}

void DataManager::SetCharacterUnLock(int index) {
  _recordOpen = true;
  EnsureCharacterList();
  if (!Holds(_characterData, index)) return;
  _characterData[static_cast<size_t>(index)].relocked = false;
  _characterData[static_cast<size_t>(index)].isUnlocked = true;
}

void DataManager::SetCharacterLock(int index) {
  _recordOpen = true;
  EnsureCharacterList();
  // Only a met character can be relocked. isUnlocked stays true, so GetCharacterState still
  // reports the character as met while GetCharacterActivate turns false.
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

void DataManager::SetEventContains(int id) { StageValue(AUTO_SAVED_FILE, EventKey(id), int32_t{id}); }

// Removes the key itself, since any stored value would still count as the event having happened.
void DataManager::UnsetEventContains(int id) { StageRemoval(AUTO_SAVED_FILE, {EventKey(id)}); }

// Gathers the keys first and removes them afterwards. If the store fails while they are being
// listed, the error is logged and no event is removed.
void DataManager::ResetEventLog() {
  std::vector<std::string> events;
  try {
    if (!Store().FileExists(AUTO_SAVED_FILE)) return;
    for (auto& key : Store().GetKeys(AUTO_SAVED_FILE)) {
      // Matches the part anywhere in the key, so no other key of the autosave file may contain it.
      if (key.find(SaveKeys::EventsDataPart) != std::string::npos) events.push_back(std::move(key));
    }
  } catch (const engine::StoreError& e) {
    engine::Log::Error("progress: cannot reset the events: ", e.what());
    return;
  }
  // All of them in one change, so one write.
  StageRemoval(AUTO_SAVED_FILE, events);
}

// ---- collectables ----------------------------------------------------------

bool DataManager::ReadCollectable(const std::string& key) {
  try {
    // A key never written reads as false, the same answer as a store error, so callers cannot tell
    // the two apart.
    return Store().Load<bool>(key, COLLECTABLE_FILE, false);
  } catch (const engine::StoreError& e) {
    engine::Log::Warning("progress: ", e.what());
    return false;
  }
}

void DataManager::WriteCollectable(const std::string& key, bool value) { StageValue(COLLECTABLE_FILE, key, value); }

bool DataManager::GetAchievementState(int id) {
  return RouteAllUnlock() || ReadCollectable(engine::Format(SaveKeys::Achievement, id));
}

void DataManager::SetAchievementState(int id, bool value) {
  const std::string key = engine::Format(SaveKeys::Achievement, id);
  // Only the step from false to true raises the flag and the event; setting true again is silent.
  // The stored value is read directly because GetAchievementState answers true under the override,
  // which would hide the step. The check must come before the write below.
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
  // Same first-time rule as SetAchievementState, with the updated flag only and no event.
  if (value && !ReadCollectable(key)) SetHistoryUpdated(true);
  WriteCollectable(key, value);
}

bool DataManager::GetHistoryHintState(int id) {
  return RouteAllUnlock() || ReadCollectable(engine::Format(SaveKeys::HistoryHint, id));
}

void DataManager::SetHistoryHintState(int id, bool value) {
  WriteCollectable(engine::Format(SaveKeys::HistoryHint, id), value);
}

// Leaves out the unlock override: true here means disabled, so the override would disable every
// entry instead of opening it.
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

bool DataManager::GetEndingState(int id) {
  return RouteAllUnlock() || ReadCollectable(engine::Format(SaveKeys::EndingState, id));
}

void DataManager::SetEndingState(int id, bool value) { WriteCollectable(engine::Format(SaveKeys::EndingState, id), value); }

// True as soon as one route of the chapter is open. With the override on, that is any chapter with
// at least one row in the route table; a chapter without rows gives false.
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
  // The flag decides which file is read: the earlier-build player data until the list is
  // converted, the autosave from then on. A store error in this read reaches the caller.
  const std::string_view file = _IsConvertCharacterInfoAddList ? AUTO_SAVED_FILE : PLAYER_DATA_FILE;
  if (Store().KeyExists(SaveKeys::CharacterInfoAddList, file)) {
    return Store().Load<std::vector<int32_t>>(SaveKeys::CharacterInfoAddList, file);
  }
  // Kept for the next write (the key marks the list as moved from the earlier-build file).
  std::vector<int> list;
  // Staged directly rather than through StageValue, so a mere read does not count as a story
  // change.
  std::vector<std::pair<std::string, engine::Value>> entries;
  entries.emplace_back(std::string(SaveKeys::CharacterInfoAddList), list);
  (void)Store().Stage(AUTO_SAVED_FILE, std::move(entries));
  return list;
}

void DataManager::SetCharacterInfoAddList(int id) {
  std::vector<int> list = GetCharacterInfoAddList();
  // Each id is kept once, in the order revealed. With 3 and 7 in the list, adding 7 returns here
  // without a write; adding 5 stores 3, 7, 5.
  if (std::find(list.begin(), list.end(), id) != list.end()) return;
  list.push_back(id);
  StageValue(AUTO_SAVED_FILE, std::string(SaveKeys::CharacterInfoAddList), std::move(list));
}

// ---- background and music --------------------------------------------------

std::string DataManager::BackGroundImg() {
  // Reading also refreshes the cached name, so CurrentBackImgFileName gives whatever was last read
  // or set here. A missing key reads as "default".
  _currentBackImgFileName = Store().Load<std::string>(SaveKeys::BackGroundImg, AUTO_SAVED_FILE, "default");
  return _currentBackImgFileName;
}

void DataManager::SetBackGroundImg(const std::string& value) {
  _currentBackImgFileName = value;
  StageValue(AUTO_SAVED_FILE, std::string(SaveKeys::BackGroundImg), value);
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
  StageValue(AUTO_SAVED_FILE, std::string(SaveKeys::BackgroundMusicHistory), fileName);
}

// ---- tickets ---------------------------------------------------------------

int DataManager::GetTicketAmount() {
  // Until a balance has been stored, the default amount from the settings table is the balance,
  // and AdjustTicketAmount counts from it.
  return Prefs().GetInt(SaveKeys::UserTicketAmount, SettingInt(CoreSystem::Setting::USER_TICKET_DEFAULT_AMOUNT));
}

void DataManager::AdjustTicketAmount(int amount) {
  // Summed in 64 bits so that a large amount cannot overflow before the clamp. A balance of 3 with
  // an amount of -5 gives -2, stored as 0: overspending is not reported, so a caller that needs
  // the full price must check the balance first.
  const int64_t balance = static_cast<int64_t>(GetTicketAmount()) + amount;
  const int clamped = static_cast<int>(std::clamp<int64_t>(balance, 0, std::numeric_limits<int32_t>::max()));
  Prefs().SetInt(SaveKeys::UserTicketAmount, clamped);
  // SavePoints: the next save point writes the balance, just before the position, so a crash
  // never keeps the one without the other's moment (the position waits for it too).
  if (_saveTiming == SaveTiming::SavePoints) return;
  // Under AtOnce and EachFrame the balance is saved here, without waiting for the chat to move on.
  SavePreferences();
}

bool DataManager::TicketManagingAgreementState() { return Prefs().GetBool(SaveKeys::PlayerTicketManagingAgreementState, false); }

// Saved right away under every save timing, unlike the ticket balance, which SavePoints holds
// back.
void DataManager::SetTicketManagingAgreementState(bool value) {
  Prefs().SetBool(SaveKeys::PlayerTicketManagingAgreementState, value);
  SavePreferences();
}

}  // namespace vantor::util
