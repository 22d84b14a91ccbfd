#pragma once
// The player's story progress, process-wide: where the reader is in the chat script, the
// character list, story events, collectables, the ticket balance and a few display facts,
// with the save files that hold them, their backups and the start-up check.
//
// All state is static. The in-memory part (Id, TimeLineChatID, Route, the character list and
// the current background name) is written with every write of the autosave file; everything
// else (events, collectables, the revealed-information list, the background and music names)
// is kept by the save store, which each setter changes.
//
// When changes reach the disk (SaveTiming): AtOnce writes at every change, with the position;
// EachFrame (the game, once AttachTo(engine) was called) writes at most once a frame, and only
// when the chat has moved to its next record since the last change, so what one record changes
// and the position that follows it reach the disk together; SavePoints writes only at the save
// points (turning points, focus loss, quit). The save points write everything at once and then
// rotate the backups.
//
// Errors: reads of collectables and of the music history turn a store error into false or "".
// No setter throws: a change that cannot be written stays in memory (the story goes on exactly
// as with a disk) and is written by the next write that succeeds. The save-file operations
// return a Status and log failures. The save-failure listener hears of the first failure of an
// episode (until a write succeeds again), so the player can be told once.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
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

namespace engine {
class Engine;
}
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
  // Also raises TimeLineChatID to `value` when it is greater; never lowers it. The chat calls it
  // when it moves to the next record: the changes made so far belong with this position.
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
  // New balance = balance + amount, at least 0. Written at once (AtOnce), handed to the save
  // store's background writer ahead of the frame's progress write (EachFrame), or written by
  // the next save point ahead of the position (SavePoints): never after the position that
  // follows the choice it paid for.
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

  // ---- when progress reaches the disk ------------------------------------
  // SavePoints writes on the store's background writer when the file system allows it: a save
  // point hands its writes over (the preferences, the collectables, the autosave, then the
  // backups' rotations, in that order) and does not wait; FinishWrites() waits for them.
  enum class SaveTiming { AtOnce, EachFrame, SavePoints };
  static void SetSaveTiming(SaveTiming timing) { _saveTiming = timing; }
  static SaveTiming GetSaveTiming() { return _saveTiming; }
  // EachFrame timing, with the engine's frame loop writing what is due after each frame's
  // updates, on the store's background writer (the save points still wait for their writes).
  // The engine must outlive the attachment or call DetachFromEngine first.
  static void AttachTo(engine::Engine& engine);
  static void DetachFromEngine();
  // Writes what is due now: the store's pending changes with the position, when the chat is not
  // in the middle of a record (EachFrame); the frame loop calls it.
  static engine::Status WriteDueProgress();
  // Whether changes wait for a write.
  static bool HasUnsavedProgress();
  // Waits until every handed-over write is on the disk; the first failure among them, if any.
  static engine::Status FinishWrites();
  // The chat view's replay list, written with the position by every progress write (null: none).
  static void SetChatListSource(const std::vector<vantor::data::SavedChatData>* list) { _chatListSource = list; }
  // Told, with the reason, when progress cannot be written; once per episode of failures.
  using SaveFailureListener = std::function<void(const std::string& reason)>;
  static void SetSaveFailureListener(SaveFailureListener listener);
  // True from a failed write until a write succeeds.
  static bool SavingFails() { return _savingFails; }

  // ---- save files --------------------------------------------------------
  static void InitPlayerData();
  static void ValidationSaveData();
  static void ValidationOldVersionSaveData();
  static void LoadGameDataFromAutoSavedGameData();
  static engine::Status SaveGameDataToAutoSavedGameData();
  // SaveGameDataToAutoSavedGameData, then SaveChatData with the chat view's replay list.
  static engine::Status TryToSaveUserGameData(const std::vector<vantor::data::SavedChatData>* list);
  static std::vector<vantor::data::SavedChatData> LoadChatData();
  // As LoadChatData(), into the chat's own list (the game screen's entry): a list of another
  // chapter there, or stored when the chat's is empty, is what was read in the chapter left and
  // goes to its play history first (ForgetChatList).
  static void LoadChatData(std::vector<vantor::data::SavedChatData>& list);
  // Saves the replay list; a null list saves nothing. SaveChatDataWithEmptyData (and
  // ResetSaveData) is ForgetChatList(nullptr): the stored list goes to the play history.
  static engine::Status SaveChatData(const std::vector<vantor::data::SavedChatData>* list);
  static engine::Status SaveChatDataWithEmptyData();
  static engine::Status ResetSaveData();
  // ---- play history (DataManagerPlayHistory.cpp) ---------------------------
  // What the player read in a chapter, oldest first: the chapter's log, and for the chapter of
  // the live chat list (the chat list source, else the stored chat list) that list after it.
  // A reading that starts again at a record the log holds (a restart, a death, a dream that goes
  // back) replaces the log from that record on: each chapter keeps its latest reading.
  static std::vector<vantor::data::SavedChatData> PlayHistory(int chapter);
  // The chapter's log alone, as stored (empty when there is none or it cannot be read).
  static std::vector<vantor::data::SavedChatData> LoggedPlayHistory(int chapter);
  // Empties the chat list before the story leaves it (a restart, a death, a dream, a new chapter):
  // the reading in `live` (when it is null or empty: the stored chat list) goes to its chapter's
  // log, `live` is emptied, and the logs, the empty chat list and the position are written in one
  // replacement of the autosave, so a crash leaves the reading in the chat list or in the log,
  // never in both and never in neither.
  static engine::Status ForgetChatList(std::vector<vantor::data::SavedChatData>* live);
  // The most entries a chapter's log keeps (the oldest go first).
  static constexpr size_t kPlayHistoryLimit = 20000;

  static GameDataContainer GenerateUploadSaveData();
  // Writes both parts over the two save files. Both are checked first: a part that does not
  // read is refused with an error and nothing is replaced; an empty part deletes its file.
  static engine::Status ApplyDownloadedSaveData(const GameDataContainer& container);
  // The check ApplyDownloadedSaveData makes first: every non-empty part reads as a save file.
  static engine::Status CheckDownloadedSaveData(const GameDataContainer& container);
  static bool SaveDataBrokenAlarm() { return _isSaveDataBrokenAlarm || _repairReport.repairFailed; }
  static void SetSaveDataBrokenAlarm(bool value) { _isSaveDataBrokenAlarm = value; }
  // What the start-up check restored or lost, for the game screen to tell the player.
  static const SaveDataRepairReport& SaveDataRepair() { return _repairReport; }
  static bool enableSaveGameData() { return _enableSaveGameData; }
  static void SetEnableSaveGameData(bool value) { _enableSaveGameData = value; }
  static bool IsConvertCharacterInfoAddList() { return _IsConvertCharacterInfoAddList; }

  // Backup steps (public for the tests of their rules). Backup() rotates only files whose
  // content differs from their newest backup, and never while the position names no record.
  static engine::Status Backup();
  static engine::Status DoBackupSaveGameDataFile(std::string_view file);
  static bool DoReStoreSaveGameDataFile(std::string_view file);
  static bool ReStoreByBackup();
  // Makes backup `generation` the file, the older backups move up; unusable newer backups and a
  // damaged current file (kept as "<file>.damaged") make room. Fails on the first file
  // operation that fails.
  static engine::Status RestoreGeneration(std::string_view file, int generation);
  // "AutoSavedGameData.bak1" for ("AutoSavedGameData.bytes", 1).
  static std::string BackupName(std::string_view file, int generation);

 private:
  static void EnsureCharacterList();
  static std::vector<vantor::data::CharacterData> DefaultCharacterList();
  static bool ReadCollectable(const std::string& key);
  static void WriteCollectable(const std::string& key, bool value);
  // A change of the story state: into the store, then written as the timing says.
  static void StageValue(std::string_view file, std::string key, engine::Value value);
  static void StageRemoval(std::string_view file, const std::vector<std::string>& keys);
  static void Changed(const engine::Status& staged);
  // The in-memory part (and the chat list) into the store, pending.
  using StoreEntries = std::vector<std::pair<std::string, engine::Value>>;
  static void StageProgress(const std::vector<vantor::data::SavedChatData>* list);
  static StoreEntries ProgressEntries(const std::vector<vantor::data::SavedChatData>* list);
  // The log entry that cuts the live chapter's log where a list that starts again at a logged
  // record begins (none when nothing is cut); checked once per first record of the list.
  static void AddReplayCut(const std::vector<vantor::data::SavedChatData>& list, StoreEntries& entries);
  static std::vector<vantor::data::SavedChatData> StoredChatList();
  static engine::Status WriteProgress();
  static engine::Status SaveProgress(const std::vector<vantor::data::SavedChatData>* list);
  static void NoteWrite(const engine::Status& status);
  static void AssignId(int value);
  static void RepairFile(std::string_view file, int generation, const std::string& what);
  static engine::PreferencesStore& Prefs();
  // Saves the preferences: on the save store's writer thread while it is on (in order with the
  // progress writes, the caller not waiting), else at once.
  static void SavePreferences();

  static inline int _id = 0;
  static inline int _timeLineChatID = 0;
  static inline int _route = 0;
  static inline std::vector<vantor::data::CharacterData> _characterData;
  static inline std::string _currentBackImgFileName;
  static inline bool _IsConvertCharacterInfoAddList = false;
  static inline bool _isSaveDataBrokenAlarm = false;
  static inline bool _enableSaveGameData = true;
  static inline SaveDataRepairReport _repairReport;
  static inline SaveTiming _saveTiming = SaveTiming::AtOnce;
  static inline bool _recordOpen = false;      // changes made since the chat last moved on
  static inline bool _positionMoved = false;   // the chat moved on since the last write
  static inline bool _savingFails = false;
  static inline const std::vector<vantor::data::SavedChatData>* _chatListSource = nullptr;
  static inline int _replayCutChecked = 0;     // the first record of the list whose cut was checked
};

}  // namespace vantor::util
