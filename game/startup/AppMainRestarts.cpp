// AppMain's story scenes and the restarts they (and the timeline) ask for.
#include "engine/core/Log.h"
#include "game/config/Define.h"
#include "game/media/SoundManager.h"
#include "game/plugins/PluginManager.h"
#include "game/ui/review/RequestReviewManager.h"
#include "game/progress/DataManager.h"
#include "game/scene/Scene.h"
#include "game/scene/TransitionComponent.h"
#include "game/startup/AppMain.h"
#include "game/startup/ChapterLoader.h"
#include "game/story/ChatUIComponent.h"
#include "game/tables/DataBaseManager.h"
#include "game/tables/Table.h"
#include "game/ui/scenes/CreditUIComponent.h"
#include "game/ui/scenes/DeathUIComponent.h"
#include "game/ui/scenes/EndUIComponent.h"
#include "game/ui/scenes/EndingCreditUIComponent.h"
#include "game/ui/scenes/PrologueUIComponent.h"
#include "game/ui/shell/GameUIComponent.h"

using vantor::global::Define;
using vantor::util::DataManager;

// Builds the story scenes under the game screen's panel root and connects both sides: the scenes
// get hooks back into this class, the game screen and the scene manager get pointers to the
// scenes. The game screen, its chat component and the scene manager must exist before the call, as
// they are dereferenced here without a test.
void AppMain::WireStoryScenes(const vantor::ui::ScreenContext& context) {
  scenes_ = vantor::ui::StoryScenes::Build(game_->PanelRoot(), *game_->chatUIComponent, context.sprites);
  for (vantor::ui::GamePanel* scene : scenes_.Scenes()) game_->AddPanel(*scene, false);
  game_->AddPanel(*scenes_.credit, false);

  vantor::ui::EndUIComponent::Hooks end;
  end.toEndingCredits = [this] {
    scenes_.end->Close();
    scenes_.endingCredit->Show();
  };
  // The review request of the chapters that ask; where none is due it continues at once.
  end.requestReview = [](int id, std::function<void()> done) {
    vantor::util::RequestReviewManager::RequestReview(id, std::move(done));
  };
  end.showInterstitial = [](std::function<void()> onClose) {
    vantor::plugin::PluginManager::Get().ShowInterstitialAd(std::move(onClose));
  };
  end.nextChapterStart = [this] {
    // Tested when the hook runs rather than when it is made, since it fires long after this method
    // has returned.
    if (game_) game_->NextChapterStart();
  };
  scenes_.end->SetHooks(std::move(end));
  // Both hooks pass the restart's bool on, so the credits screen learns when a restart was
  // refused.
  scenes_.endingCredit->SetHooks({[this] { return RestartFromBeginning(); },
                                  [this](int checkpointId) { return RestartAtCheckpoint(checkpointId); }});
  scenes_.death->SetLeave([this] { scene_->MoveDeathToGameScene(); });

  game_->endUIComponent = scenes_.end;
  game_->dream2UIComponent = scenes_.dream2;
  game_->deathSceneMove = scene_.get();
  scene_->SetDeathScene(scenes_.death);
  // The lambdas go through this object and read scenes_ at each call, so they must not be called
  // once AppMain is gone.
  game_->storySceneShowing = [this] { return scenes_.AnyShowing(); };
  game_->closeStoryScenes = [this] { scenes_.CloseAll(); };
}

// Dereferences the loader, the transition and the scene manager, so all three must exist. A
// restart that waits for its interstitial is not seen here, because nothing loads or fades then;
// restartPending_ covers that time.
bool AppMain::CanRestart() const {
  return !loader_->IsLoading() && !transition_->IsSceneFading() && !scene_->IsMoving();
}

// Works without a game screen too: the memory part is then skipped and the save is still emptied.
// A failed save is logged and the restart goes on.
void AppMain::ForgetConversation() {
  if (game_ && game_->chatUIComponent) {
    // The chat is stopped first, so that the list and the cells are cleared while it is at rest.
    game_->chatUIComponent->StopChat();
    game_->chatUIComponent->SaveChatDataList().clear();
    game_->chatUIComponent->CellClear();
  }
  if (auto status = DataManager::SaveChatDataWithEmptyData(); !status.Ok())
    engine::Log::Warning("The chat list could not be emptied in the save: ", status.ErrorMessage());
}

// Goes straight to RestartWithFade instead of through FinishRestart: no interstitial is offered,
// and the result of starting the fade is the return value.
bool AppMain::RestartFromBeginning() {
  const int first = Define::DefaultChatDataID;
  // A busy game refuses silently; an unreadable chapter also shows a message. Both tests must stay
  // above the resets, which cannot be taken back.
  if (!CanRestart()) return false;
  if (!ChapterLoader::ChapterReadable(Define::ChapterOf(first))) {
    ShowMessage(Define::CHAPTER_LOAD_FAILED_TXT);
    return false;
  }
  DataManager::ResetEventLog();
  DataManager::ResetCharactersStat();
  vantor::media::SoundManager::Music_Stop(1);
  ForgetConversation();
  return RestartWithFade(first);
}

// Shared by the checkpoint and the chapter restart, which call it before their first change. The
// parameter what only begins the log line.
bool AppMain::CheckRestartTarget(int chatId, const char* what) {
  // A second tap while a restart waits for its interstitial (nothing loads or fades yet).
  if (restartPending_ || !CanRestart()) return false;
  const int chapter = Define::ChapterOf(chatId);
  // The sign is tested first, so an id of 0, which RestartAtChapterStart passes for a chapter
  // below 1, is refused without a lookup.
  if (chatId <= 0 || !ChapterLoader::ChapterHasRecord(chatId)) {
    engine::Log::Warning(what, " restarts at ", chatId, ", which names no readable record of chapter ", chapter,
                         "; nothing is rewritten");
    ShowMessage(Define::CHAPTER_LOAD_FAILED_TXT);
    return false;
  }
  return true;
}

// Call it only after CheckRestartTarget has passed: it locks the screen's input, and the lock is
// dealt with by the restart that FinishRestart begins or by its failure path.
void AppMain::BeginRestart() {
  if (game_) game_->interactable = false;
  vantor::media::SoundManager::Music_Stop(1);
  DataManager::SetBackgroundMusicHistory("");
}

// The caller must have written the new position, stats and events already, because this saves
// them. The conversation is emptied before the save and autosave goes off after it.
void AppMain::FinishRestart(int id, bool offerInterstitial) {
  ForgetConversation();
  if (auto status = DataManager::SaveGameDataToAutoSavedGameData(); !status.Ok())
    engine::Log::Warning("The restart's progress could not be saved: ", status.ErrorMessage());
  // The rewritten save stays as it is until the chapter has been entered again.
  if (game_) game_->autoSaveEnabled = false;
  // Set before either branch below. With an interstitial it blocks a second restart until the
  // callback runs; without one the callback clears it again within this call.
  restartPending_ = true;
  // The id is captured by value because the interstitial may call this after FinishRestart has
  // returned.
  auto restart = [this, id] {
    restartPending_ = false;
    if (RestartWithFade(id)) return;
    // The chapter vanished after the check: the screen comes back as it was, with the message.
    if (scene_ && !scene_->IsMoving()) scene_->FadeBackIn();
    else if (game_) game_->interactable = true;
  };
  if (offerInterstitial) {
    vantor::plugin::PluginManager::Get().ShowInterstitialAd(std::move(restart));
  } else {
    restart();
  }
}

// True means that the restart was accepted and the save step passed through, not that the chapter
// has loaded: the fade may still wait for the interstitial to close.
bool AppMain::RestartAtCheckpoint(int checkpointId) {
  const ::Checkpoint* checkpoint = DataBaseManager::Ins().GetCheckpoint(checkpointId);
  if (!checkpoint) {
    engine::Log::Warning("Checkpoint ", checkpointId, " is not in the tables; nothing is restarted");
    return false;
  }
  if (!CheckRestartTarget(checkpoint->resetID, "The checkpoint")) return false;
  BeginRestart();
  DataManager::SetId(checkpoint->resetID);
  // Must come before both the stats and the locks below. It drops what the abandoned run left on
  // characters the checkpoint doesn't name, and it would also clear locks set earlier.
  DataManager::ResetCharactersStat();
  const std::pair<int, int> pairs[] = {{checkpoint->char1, checkpoint->stat1}, {checkpoint->char2, checkpoint->stat2},
                                       {checkpoint->char3, checkpoint->stat3}, {checkpoint->char4, checkpoint->stat4},
                                       {checkpoint->char5, checkpoint->stat5}, {checkpoint->char6, checkpoint->stat6},
                                       {checkpoint->char7, checkpoint->stat7}, {checkpoint->char8, checkpoint->stat8}};
  for (const auto& [character, stat] : pairs) DataManager::SetCharacterStat(character, stat);
  DataManager::ResetEventLog();
  // Follows the reset of the log, which would otherwise wipe the checkpoint's events.
  for (uint32_t e : checkpoint->events) DataManager::SetEventContains(static_cast<int>(e));
  for (uint32_t c : checkpoint->charaterDisable) DataManager::SetCharacterLock(static_cast<int>(c));
  // Disables made later in the abandoned run are cleared as its relocks are (the stat reset
  // clears those): the restarted run holds exactly the checkpoint's.
  for (const ::History& h : Table::History) {
    if (DataManager::GetHistoryDisableState(h.num)) DataManager::SetHistoryDisableState(h.num, false);
  }
  // Runs after the clearing loop. If the run had disabled entries 3 and 5 and the checkpoint lists
  // 3, the loop enables both and this disables 3 again.
  for (uint32_t h : checkpoint->historyDisable) DataManager::SetHistoryDisableState(static_cast<int>(h), true);
  FinishRestart(checkpoint->resetID, true);
  return true;
}

bool AppMain::RestartAtChapterStart(int chapter) {
  // A chapter of 0 or less becomes id 0, so it ends in the check's message instead of in a
  // computed id.
  const int first = chapter > 0 ? static_cast<int>(Define::FirstChatIdOf(chapter)) : 0;
  if (!CheckRestartTarget(first, "The chapter's restart")) return false;
  BeginRestart();
  DataManager::SetId(first);
  DataManager::ResetCharactersStat();
  DataManager::ResetEventLog();
  // Without an interstitial the restart is attempted inside this call.
  FinishRestart(first, false);
  return true;
}
