#pragma once
// The player's story progress, process-wide: where the reader is in the chat script, the
// character list, story events, collectables, the ticket balance and a few display facts,
// with the save files that hold them, their backups and the start-up check.
//
// All state is static. The in-memory part (Id, TimeLineChatID, Route, the character list and
// the current background name) is written by SaveGameDataToAutoSavedGameData; everything else
// (events, collectables, the revealed-information list, the background and music names) is
// read from and written to the save store at every call.
//
// Errors: reads of collectables and of the music history turn a store error into false or "".
// The other per-key setters throw engine::StoreError when the store cannot write (the error
// ends the routine that met it); the save-file operations return a Status instead, log
// failures, and keep the in-memory state, so the next successful save repairs the files.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "engine/store/PreferencesStore.h"
#include "engine/store/SaveStore.h"
#include "game/localisation/Languages.h"
#include "game/progress/CharacterData.h"
#include "game/progress/GameDataContainer.h"
#include "game/progress/SaveDataRepairReport.h"
#include "game/progress/SaveKeys.h"
#include "game/progress/SavedChatData.h"
#include "game/progress/WallClock.h"

namespace CoreSystem {
class Setting;
}
namespace Manager {
class LanguageManager;
class OptionSetting;
class OpitonSettingWithPlaying;
}  // namespace Manager

namespace vantor::util {

class DataManager {
 public:
  using GameDataContainer = vantor::util::GameDataContainer;
  enum class GameReview { None = 0, More = 1, Done = 9 };

  // Save-store files.
  static constexpr std::string_view AUTO_SAVED_FILE = SaveKeys::AutoSavedFile;
  static constexpr std::string_view COLLECTABLE_FILE = SaveKeys::CollectableFile;
  static constexpr std::string_view PLAYER_DATA_FILE = SaveKeys::PlayerDataFile;

  // ---- set-up ------------------------------------------------------------
  // Fetches the save store's default settings (engine::SaveStore::DefaultSettings) and opens
  // the store on them. Called first thing at start-up; calling it again starts over with the
  // initial in-memory state, as a new process would (tests rely on that).
  static void InitDefualtStoreSetting();
  static const engine::SaveStoreSettings& DefaultStoreSetting();
  static engine::SaveStore& Store();
  // The settings table (tickets, interstitial gap) and the option objects. Start-up passes
  // those of the core services; without them the settings are built from Table::SettingValue
  // and option objects are made on first use.
  static void UseSetting(const CoreSystem::Setting* setting);
  static void UseOptionSettings(Manager::OptionSetting* options, Manager::OpitonSettingWithPlaying* playing);
  static void UseLanguageManager(const Manager::LanguageManager* languages);
  static Manager::OptionSetting& Options();
  static Manager::OpitonSettingWithPlaying& PlayingOptions();
  static int SettingInt(const char* key);
  static float SettingFloat(const char* key);

  // ---- chat position -----------------------------------------------------
  static int Id() { return _id; }
  // Also raises TimeLineChatID to `value` when it is greater; never lowers it.
  static void SetId(int value);
  static int TimeLineChatID() { return _timeLineChatID; }
  static void SetTimeLineChatID(int value) { _timeLineChatID = value; }
  static int Chapter();
  static bool IsChatIdInitiativeId();
  static int Route() { return _route; }
  static void SetRoute(int value) { _route = value; }

  // ---- characters (index = position in the character list) -------------
  static int GetCharacterStat(int index);
  static void SetCharacterStat(int index, int value);
  // stat += delta, clamped to the stat range; a met character raises the stat notification
  // with the requested delta.
  static void AdjustCharacterStat(int index, int delta);
  static void ResetCharactersStat();
  static bool GetCharacterState(int index);
  static void SetCharacterState(int index, bool value);
  static void SetCharacterUnLock(int index);
  static void SetCharacterLock(int index);
  static bool GetCharacterLock(int index);
  static bool GetCharacterActivate(int index);
  static const std::vector<vantor::data::CharacterData>& CharacterList() { return _characterData; }
  static void SetCharacterList(std::vector<vantor::data::CharacterData> list) { _characterData = std::move(list); }

  // ---- story events ------------------------------------------------------
  static bool GetEventContains(int id);
  static void SetEventContains(int id);
  static void UnsetEventContains(int id);
  static void ResetEventLog();

  // ---- collectables ------------------------------------------------------
  static bool GetAchievementState(int id);
  static void SetAchievementState(int id, bool value);
  static bool GetAchievementHintState(int id);
  static void SetAchievementHintState(int id, bool value);
  static bool GetHistoryState(int id);
  static void SetHistoryState(int id, bool value);
  static bool GetHistoryHintState(int id);
  static void SetHistoryHintState(int id, bool value);
  static bool GetHistoryDisableState(int id);
  static void SetHistoryDisableState(int id, bool value);
  static bool GetRouteState(int id);
  static void SetRouteState(int id, bool value);
  static bool CheckUnlockRouteByChapter(int chapter);
  // Whether the End record (an ending, dream or death) has been shown to the player.
  static bool GetEndingState(int id);
  static void SetEndingState(int id, bool value);
  static bool AchievementUpdated();
  static void SetAchievementUpdated(bool value);
  static bool HistoryUpdated();
  static void SetHistoryUpdated(bool value);
  static bool RouteUpdated();
  static void SetRouteUpdated(bool value);

  // ---- revealed character information -----------------------------------
  static std::vector<int> GetCharacterInfoAddList();
  static void SetCharacterInfoAddList(int id);

  // ---- background and music ----------------------------------------------
  static std::string BackGroundImg();
  static void SetBackGroundImg(const std::string& value);
  static const std::string& CurrentBackImgFileName() { return _currentBackImgFileName; }
  static std::string GetBackgroundMusicHistory();
  static void SetBackgroundMusicHistory(const std::string& fileName);

  // ---- tickets -----------------------------------------------------------
  static int GetTicketAmount();
  // New balance = balance + amount, at least 0; written to disk at once.
  static void AdjustTicketAmount(int amount);
  static bool TicketManagingAgreementState();
  static void SetTicketManagingAgreementState(bool value);

  // ---- options, passed through to the option settings -------------------
  static vantor::data::Languages LanguageSetting();
  static void SetLanguageSetting(vantor::data::Languages value);
  static float BackgroundMusicVolume();
  static void SetBackgroundMusicVolume(float value);
  static float EffectSoundVolume();
  static void SetEffectSoundVolume(float value);
  static float ChatAppearingSpeed();
  static void SetChatAppearingSpeed(float value);
  static bool DidEndCreditDisplayed();
  static void SetDidEndCreditDisplayed(bool value);
  static int ClearCount();
  static void SetClearCount(int value);
  static GameReview GetGameReviewCheck();
  static void SetGameReviewCheck(GameReview state);
  static bool GetNoticeForceCloseCheckDAY();
  static void SetNoticeForceCloseCheckDAY();
  // Copies the stored language into the preferences; picks one from the device when none is set.
  static void InitLanguageSetting();
  // The device language mapped to a usable language; stored as the language setting.
  static vantor::data::Languages GetSystemLanguageSetting();
  // The mapping itself, from an ISO 639-1 code ("ko", "zh") or a name ("Korean").
  static vantor::data::Languages LanguageOfDevice(std::string_view deviceLanguage);
  // The device language GetSystemLanguageSetting reads; by default the platform's.
  static void SetDeviceLanguage(std::string deviceLanguage);

  // ---- interstitial and rewarded display times ---------------------------
  static bool IsSkipForCoolTime();
  static void SetLastInterstitialAdDisplayedTime();
  static void UpdateLastInterstitialAdDisplayedTime();
  static void SetLastRewardedAdDisplayTime(WallClock::TimePoint utcTime);
  // Seconds from the stored UTC text to now; the minimum gap when the text is missing or blank.
  static float DoCalculateTimeSpanFromCurrentTime(const std::string& text);

  // ---- save files --------------------------------------------------------
  static void InitPlayerData();
  static void ValidationSaveData();
  static void ValidationOldVersionSaveData();
  static void LoadGameDataFromAutoSavedGameData();
  static engine::Status SaveGameDataToAutoSavedGameData();
  // SaveGameDataToAutoSavedGameData, then SaveChatData with the chat view's replay list.
  static engine::Status TryToSaveUserGameData(const std::vector<vantor::data::SavedChatData>* list);
  static std::vector<vantor::data::SavedChatData> LoadChatData();
  static void LoadChatData(std::vector<vantor::data::SavedChatData>& list) { list = LoadChatData(); }
  // Saves the replay list; a null list saves nothing.
  static engine::Status SaveChatData(const std::vector<vantor::data::SavedChatData>* list);
  static engine::Status SaveChatDataWithEmptyData();
  static engine::Status ResetSaveData();
  static GameDataContainer GenerateUploadSaveData();
  // Writes both parts over the two save files. Both are checked first: a part that does not
  // read is refused with an error and nothing is replaced; an empty part deletes its file.
  static engine::Status ApplyDownloadedSaveData(const GameDataContainer& container);
  // The check ApplyDownloadedSaveData makes first: every non-empty part reads as a save file.
  static engine::Status CheckDownloadedSaveData(const GameDataContainer& container);
  static bool SaveDataBrokenAlarm() { return _isSaveDataBrokenAlarm; }
  static void SetSaveDataBrokenAlarm(bool value) { _isSaveDataBrokenAlarm = value; }
  // What the start-up check restored or lost, for the game screen to tell the player.
  static const SaveDataRepairReport& SaveDataRepair() { return _repairReport; }
  static bool enableSaveGameData() { return _enableSaveGameData; }
  static void SetEnableSaveGameData(bool value) { _enableSaveGameData = value; }
  static bool IsConvertCharacterInfoAddList() { return _IsConvertCharacterInfoAddList; }

  // Backup steps (public for the tests of their rules).
  static engine::Status Backup();
  static engine::Status DoBackupSaveGameDataFile(std::string_view file);
  static bool DoReStoreSaveGameDataFile(std::string_view file);
  static bool ReStoreByBackup();
  // "AutoSavedGameData.bak1" for ("AutoSavedGameData.bytes", 1).
  static std::string BackupName(std::string_view file, int generation);

 private:
  static void EnsureCharacterList();
  static std::vector<vantor::data::CharacterData> DefaultCharacterList();
  static bool ReadCollectable(const std::string& key);
  static void WriteCollectable(const std::string& key, bool value);
  static void ThrowIfFailed(engine::Status status);
  static engine::PreferencesStore& Prefs();

  static inline int _id = 0;
  static inline int _timeLineChatID = 0;
  static inline int _route = 0;
  static inline std::vector<vantor::data::CharacterData> _characterData;
  static inline std::string _currentBackImgFileName;
  static inline bool _IsConvertCharacterInfoAddList = false;
  static inline bool _isSaveDataBrokenAlarm = false;
  static inline bool _enableSaveGameData = true;
  static inline SaveDataRepairReport _repairReport;
};

}  // namespace vantor::util
