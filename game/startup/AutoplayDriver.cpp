// The autoplay run: the boot without screens, the chapters' loads, the loop over frames, the
// endings and restarts, and the final save.
#include <chrono>
#include <ostream>

#include "engine/video/VideoDecoder.h"
#include "game/config/Define.h"
#include "game/media/SoundManager.h"
#include "game/progress/DataManager.h"
#include "game/startup/AutoplayDriver.h"
#include "game/startup/AutoplayRestartState.h"
#include "game/startup/ChapterLoader.h"
#include "game/tables/DataBaseManager.h"
#include "game/tables/Table.h"

namespace vantor::ui {

using vantor::util::DataManager;

void AutoplayDriver::CountRecord() {
  ++records_;
  if (options_.maxRecords > 0 && records_ >= options_.maxRecords && !status_) {
    out_ << "stopped after " << records_ << " records (--max-records)\n";
    status_ = kAutoplayBounded;
  }
}

// The game's own boot without its screens: the save check, the language, the tables, the
// settings and the saved position, run frame by frame until the title would be ready.
bool AutoplayDriver::Boot() {
  // The clips' module loads while the tables do, instead of at the first clip.
  engine::video::VideoDecoder::LoadInBackground();
  AppMain::Options options;
  options.mode = AppMain::Mode::Model;
  options.language = options_.lang;
  app_ = std::make_unique<AppMain>(engine_, options);
  app_->Start();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!app_->TitleReady()) {
    if (app_->BootFailed() || std::chrono::steady_clock::now() > deadline) {
      out_ << "the common tables did not load\n";
      return false;
    }
    if (engine_.SkipIdleFrames() == 0) AppMain::WaitForTableReads();
    engine_.RunFrame();
  }
  return true;
}

void AutoplayDriver::InitChatUI() {
  loading_ = false;
  chat_.Initialize();
  DataManager::LoadChatData(chat_.SaveChatDataList());
  chat_.ResizeScrollRect(true);
  const std::string music = DataManager::GetBackgroundMusicHistory();
  if (!music.empty()) {
    media::SoundManager::Music_Play(music);
    DataManager::SetBackgroundMusicHistory(music);
  }
  out_ << "-- chapter " << DataManager::Chapter() << " from " << DataManager::Id() << " --\n";
  chat_.StartProcessChatData(false);
}

bool AutoplayDriver::StartChapterAt(int id) {
  loading_ = true;
  chainEnd_.reset();
  if (!app_->ResetChatDataPoc(id)) {
    loading_ = false;
    out_ << "chat id " << id << " has no chapter to load\n";
    return false;
  }
  return true;
}

bool AutoplayDriver::AfterRouteEnding() {
  using Define = vantor::global::Define;
  // Stop (the default) leaves the transcript as it always ended: at the ending.
  if (options_.afterEnding == AutoplayOptions::AfterEnding::Stop) return false;
  const bool rollCredits = !DataManager::DidEndCreditDisplayed() && !DataManager::GetEventContains(Define::IS_SHOW_CREDIT_CHECK_EVENT);
  DataManager::UnsetEventContains(Define::IS_SHOW_CREDIT_CHECK_EVENT);
  if (rollCredits) DataManager::SetDidEndCreditDisplayed(true);
  out_ << "= CREDITS " << (rollCredits ? "rolled (first time)" : "skipped (seen before)") << "\n= ENDINGS LIST:";
  const char* separator = " ";
  for (const ::EndingList& entry : Table::EndingList) {
    out_ << separator << "route " << entry.routeId << (DataManager::GetRouteState(entry.routeId) ? " reached" : " locked");
    separator = ", ";
  }
  out_ << "\n";
  if (restartedAfterEnding_) return false;
  restartedAfterEnding_ = true;
  chat_.StopChat();
  pendingChoice_ = nullptr;
  chainEnd_.reset();
  loading_ = true;
  bool started = false;
  if (options_.afterEnding == AutoplayOptions::AfterEnding::Restart) {
    out_ << "= RESTART from the beginning (" << Define::DefaultChatDataID << ")\n";
    started = app_->RestartFromBeginning();
  } else {
    const ::Checkpoint* checkpoint = DataBaseManager::Ins().GetCheckpoint(options_.afterEndingCheckpoint);
    out_ << "= RESTART at checkpoint " << options_.afterEndingCheckpoint;
    if (checkpoint) out_ << " (" << checkpoint->resetID << ")";
    out_ << "\n";
    started = app_->RestartAtCheckpoint(options_.afterEndingCheckpoint);
  }
  if (!started) {
    loading_ = false;
    out_ << "the restart could not start\n";
    status_ = kAutoplayFailed;
  }
  return started;
}

bool AutoplayDriver::RestartAtCheckpointFirst() {
  out_ << "= RESTART at checkpoint " << options_.checkpoint << "\n";
  loading_ = true;
  if (!app_->RestartAtCheckpoint(options_.checkpoint)) {
    loading_ = false;
    out_ << "checkpoint " << options_.checkpoint << " could not restart the story\n";
    return false;
  }
  PrintRestartState(out_, options_.checkpoint);
  return true;
}

bool AutoplayDriver::Idle() {
  return engine_.Routines().CountOwnedBy(&chat_) == 0 && !engine::IsInvoking(&chat_.animationPopoverUIComponent) &&
         !pendingChoice_ && !loading_ && !dream2Open_ && ending_ == Ending::None;
}

int AutoplayDriver::Run() {
  // The stores hand their writes to the save store's writer thread, which puts them on the disk
  // in order while the run plays on; the run's end waits for them.
  const bool writerBefore = DataManager::Store().WritesInBackground();
  DataManager::Store().WriteInBackground(true);
  if (!Boot()) {
    (void)DataManager::FinishWrites();
    DataManager::Store().WriteInBackground(writerBefore);
    return kAutoplayFailed;
  }
  const float previousSpeed = DataManager::ChatAppearingSpeed();
  DataManager::SetChatAppearingSpeed(options_.speed);
  // A run plays thousands of records a second: the saves wait for the save points (endings,
  // deaths, the end of the run) instead of a durable write per record.
  const DataManager::SaveTiming previousTiming = DataManager::GetSaveTiming();
  DataManager::SetSaveTiming(DataManager::SaveTiming::SavePoints);

  endUIComponent = this;
  dream2UIComponent = this;
  deathSceneMove = this;
  chat_.SetScroller(&scroller_);
  // Nothing is drawn: clips are timed, not decoded.
  chat_.animationPopoverUIComponent.SetDecodesPictures(false);
  // Nor is anything tapped: a record's delay is one timed wait, and the frames of the wait are
  // passed over instead of stepped through (they end on the same frame either way).
  chat_.SetWaitsOnDeadlines(true);
  chat_.SetObserver(this);
  auto measure = [](const vantor::data::SavedChatData& item) { return item.isNameCell ? 60.0f : 180.0f; };
  chat_.SetCellMeasure(measure);
  if (options_.randomSeed) {
    auto pick = [this](int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); };
    chat_.SetRandomIndex(pick);
  }
  if (options_.randomIndex) chat_.SetRandomIndex(options_.randomIndex);
  auto reset = [this](int id) { StartChapterAt(id); };
  chat_.SetResetChatDataPoc(reset);
  ChapterLoader::Hooks hooks;
  hooks.stopChat = [this] { chat_.StopChat(); };
  hooks.onLoaded = [this] {
    // The position falls back inside the chapter as the game's entry does.
    const int playable = ChapterLoader::PlayableIdInLoadedChapter(DataManager::Id());
    if (playable != DataManager::Id()) {
      out_ << "chat id " << DataManager::Id() << " names no record; continuing at " << playable << "\n";
      DataManager::SetId(playable);
    }
    InitChatUI();
  };
  hooks.onFailed = [this](const std::string& reason) {
    out_ << reason << "\n";
    loading_ = false;
    status_ = kAutoplayFailed;
  };
  app_->Loader().SetHooks(std::move(hooks));

  int start = DataManager::Id();
  if (!options_.continueFromSave) {
    start = vantor::global::Define::DefaultChatDataID;
    DataManager::ResetEventLog();
    DataManager::ResetCharactersStat();
    (void)DataManager::SaveChatDataWithEmptyData();
  }
  if (options_.checkpoint > 0) {
    if (!RestartAtCheckpointFirst()) status_ = kAutoplayFailed;
  } else if (!StartChapterAt(start)) {
    status_ = kAutoplayFailed;
  }

  uint64_t frames = 0;
  while (!status_) {
    if (frames++ >= options_.maxFrames) {
      out_ << "stopped after " << options_.maxFrames << " frames\n";
      status_ = kAutoplayBounded;
      break;
    }
    // Frames in which nothing would run are passed over (a record's delay, the table loader's
    // grace wait); while a table read is still in flight the loop gives the reader time instead.
    const uint64_t skipped = engine_.SkipIdleFrames();
    frames += skipped;
    if (loading_ && skipped == 0) AppMain::WaitForTableReads();
    engine_.RunFrame();
    if (status_) break;
    if (dream2Open_) {
      dream2Open_ = false;  // the interlude returns on a tap
      chat_.OnComponentAppears();
    }
    if (ending_ != Ending::None) {
      const Ending ending = ending_;
      ending_ = Ending::None;
      if (ending == Ending::Route && !options_.untilEnd && AfterRouteEnding()) continue;
      if (ending == Ending::Route || options_.untilEnd) {
        status_ = kAutoplayEnded;
        break;
      }
      if (ending == Ending::Death && !options_.randomSeed && choiceCursor_ >= options_.choices.size()) {
        // A fixed policy after a death it met before, with no given choices left, would play
        // the same way into it again.
        if (!repeatedDeaths_.insert(lastDeath_).second) {
          out_ << "the same death again with the same choices; the run stops here\n";
          status_ = kAutoplayEnded;
          break;
        }
      }
      chat_.StopChat();
      pendingChoice_ = nullptr;
      if (!StartChapterAt(DataManager::Id())) status_ = kAutoplayFailed;
      continue;
    }
    if (pendingChoice_) {
      TakeChoice();
      continue;
    }
    if (Idle()) {
      if (chainEnd_ == ChainEnd::NoNextId) {
        out_ << "the story ends at record " << chainEndId_ << "\n";
        status_ = kAutoplayEnded;
      } else {
        out_ << "stalled at record " << DataManager::Id() << "\n";
        status_ = kAutoplayStalled;
      }
    }
  }

  chat_.StopChat();
  (void)DataManager::TryToSaveUserGameData(&chat_.SaveChatDataList());
  if (options_.listener) options_.listener->OnPlayEnded();
  // On the disk before the run returns, as before quitting the game.
  (void)DataManager::FinishWrites();
  DataManager::Store().WriteInBackground(writerBefore);
  DataManager::SetSaveTiming(previousTiming);
  DataManager::SetChatAppearingSpeed(previousSpeed);
  chat_.SetObserver(nullptr);
  return *status_;
}

}  // namespace vantor::ui
