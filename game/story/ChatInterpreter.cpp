// The chat interpreter's chain: showing a record after its delay, and moving on to the next.
#include "game/story/ChatUIComponent.h"
#include "game/story/AnimationUtility.h"
#include "game/story/ChatRecordAccess.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/frame/Clock.h"
#include "engine/frame/Engine.h"
#include "engine/frame/Time.h"
#include "game/config/Define.h"
#include "game/localisation/StringTable.h"
#include "game/media/SoundManager.h"
#include "game/progress/DataManager.h"
#include "game/scene/TransitionComponent.h"
#include "game/story/ScriptError.h"
#include "game/story/ScriptValue.h"
#include "game/tables/DataBaseManager.h"
#include "game/story/ChatHost.h"
#include "game/ui/notifications/NotificationUtility.h"

namespace vantor::ui {

using vantor::util::DataManager;
using NodeType = TagManager::Table::Tag::NodeType;
using Command = TagManager::Table::Tag::Command;
using Parameter = TagManager::Table::Tag::Parameter;
using namespace chat_records;

// ---- showing a record ------------------------------------------------------

bool ChatUIComponent::WaitsForReader(NodeType type, bool skipDelay) {
  // Says whether a record holds the chain for the reader in reading mode. After a choice skipDelay
  // is true, so a plain message shows at once, but the overlay types still hold: their second wait
  // in ProcessChatData does not look at skipDelay.
  switch (type) {
    case NodeType::NormalDialog:
    case NodeType::SystemMessage:
    case NodeType::Image:
    case NodeType::Artifact:
    case NodeType::SystemMessage2:
    case NodeType::Animation: return !skipDelay;  // the message shows after the reader's wait
    case NodeType::Monolog:
    case NodeType::Image_ForcePopup:
    case NodeType::NormalDialog_Focused: return true;  // the overlay stays until the reader goes on
    default: return false;  // nothing to read: blanks, empty stat cells, choices
  }
}

// Shows the record of the current id and then starts ContinueToNextId, which runs the record's
// commands, picks the next id and starts this again. Select and Animation records leave that last
// step to a button or to the overlay.
engine::Routine ChatUIComponent::ProcessChatData(bool skipDelay) {
  // A tap made before this record must not cut its wait short.
  _click_skip = false;
  _isSnaptoTopPoc = false;
  m_state = eChatUIState::ProcessChatData;
  const int id = DataManager::Id();
  const ChatData* r = Record(id);
  const float t = DataManager::ChatAppearingSpeed();
  co_await engine::EndOfFrame{};
  if (!r) {
    engine::Log::Error("Chat record ", id, " is not in the loaded chapter; the chat stops");
    if (observer_) observer_->OnChainEnded(id, ChatObserver::ChainEnd::MissingRecord);
    co_return;
  }
  // The speed divides the delay: 3 seconds at speed 2 become 1.5.
  const float d = r->delay / t;
  const NodeType type = TypeOf(*r);
  const bool readerWaits = readingMode_ && WaitsForReader(type, skipDelay);
  // Tells the runaway guard whether this record gives the chain a real pause. Blank_Playsound is
  // excluded because its case ignores the delay, and choices and clips count because something
  // outside the chain has to continue it. A new case that waits has to be reflected here.
  const bool waits = (!readingMode_ && !skipDelay && d > 0 && type != NodeType::Blank_Playsound) || readerWaits ||
                     Tag::IsSelect(type) || type == NodeType::Animation;
  if (!runaway_.Note(id, waits)) {
    engine::Log::Error("The chat ran ", ChainRunawayGuard::kMaxRecordsWithoutWait,
                       " records without waiting (records ", runaway_.Records(), "); the chat stops at ", id);
    // The count starts afresh, so a chat started again is not stopped at its first record. It is
    // reset after the message above has read the number of records.
    runaway_.Reset();
    if (observer_) observer_->OnChainEnded(id, ChatObserver::ChainEnd::Runaway);
    co_return;
  }
  if (observer_) observer_->OnRecordStarted(*r);
  PrefetchPicturesSoon(*r);

  switch (type) {
    case NodeType::Blank:
      SetPopoverUIComponent(ePopoverUI::BLANK, r, false, true);
      if (!skipDelay && !readingMode_) co_await WaitForSeconds(d);
      StartContinueToNextId();
      break;

    case NodeType::NormalDialog:
    case NodeType::SystemMessage:
    case NodeType::Image:
    case NodeType::Artifact:
    case NodeType::Stat:
    case NodeType::SystemMessage2:
      SetPopoverUIComponent(ePopoverUI::CHAT_CELL, r, false, true);
      // A Stat cell has nothing to read, so in reading mode it does not ask for a tap.
      if (!skipDelay && !(readingMode_ && type == NodeType::Stat)) {
        // Drawing ahead is only asked for when a delay leaves time for it.
        if (d > 0) PredrawSoon(*r);
        co_await WaitBeforeMessage(d);
      }
      AppendWithNameRule(*r);
      ResizeScrollRect(true);
      if (observer_) observer_->OnRecordShown(*r);
      co_await engine::EndOfFrame{};
      StartContinueToNextId();
      break;

    case NodeType::Monolog:
      // There are two waits, one before the overlay opens and one while it is up. A delay of 2
      // seconds at speed 1 takes 4 in all, or 2 straight after a choice, which drops only the
      // first.
      if (!skipDelay) co_await WaitBeforeMessage(d);
      // ContinueToNextId stops at once while the chat is paused, so the chat is set running before
      // the overlay opens.
      if (!m_isRunningOn) SetOnRunning();
      SetPopoverUIComponent(ePopoverUI::monologPopoverUIComponent, r, false, true);
      co_await WaitBeforeMessage(d);
      scroller_->ReloadData(1);
      StartContinueToNextId();
      break;

    case NodeType::Animation:
      if (!skipDelay) co_await WaitBeforeMessage(d);
      SetPopoverUIComponent(ePopoverUI::animationPopoverUIComponent, r, false, true);
      AppendWithNameRule(*r);
      ResizeScrollRect(true);
      // The overlay continues the chain when the clip has played.
      break;

    case NodeType::Select:
    case NodeType::Select3:
    case NodeType::Select4:
    case NodeType::Select1: {
      if (!skipDelay && !readingMode_) co_await WaitForSeconds(d);
      // Asked before the choice is added, because the new cell itself moves the end of the list.
      const bool atEnd = AtEnd();
      SetPopoverUIComponent(ePopoverUI::NONE, r, false, true);
      AddSaveChatDataList(SavedChatData(r->num, false));
      ResizeScrollRect(atEnd);
      // Off until ContinueToNextId(int) takes the answer and turns the buttons on again.
      if (auto* game = ChatHost::Get()) game->SetPlayPauseBtnEnable(false);
      if (observer_) observer_->OnChoiceOffered(*r);
      // A choice button continues the chain.
      break;
    }

    case NodeType::Image_ForcePopup: {
      if (!skipDelay) co_await WaitBeforeMessage(d);
      const bool atEnd = AtEnd();
      SetPopoverUIComponent(ePopoverUI::imagePopoverUIComponent, r, atEnd, true);
      co_await WaitBeforeMessage(d);
      // The picture joins the chat only after the wait with its overlay up.
      AppendWithNameRule(*r);
      if (observer_) observer_->OnRecordShown(*r);
      StartContinueToNextId();
      break;
    }

    case NodeType::Blank_Playsound:
      // Moves on at once whatever the record's delay. Its commands still run, in ContinueToNextId.
      StartContinueToNextId();
      break;

    case NodeType::NormalDialog_Focused: {
      // With the overlay still up from an earlier record, the first wait is dropped and the new
      // text replaces the old one directly. The wait after it is kept.
      if (focusedChatPopoverUIComponent.IsShowing()) skipDelay = true;
      if (!skipDelay) co_await WaitBeforeMessage(d);
      // Makes room under the chat for the overlay, rounded up to whole units: 500.5 and 20 give
      // 521.
      scroller_->SetBottomPadding(std::ceil(focusedChatPopoverUIComponent.imageFixedHeight +
                                            focusedChatPopoverUIComponent.contentPadding));
      const bool atEnd = AtEnd();
      ResizeScrollRect(atEnd);
      SetPopoverUIComponent(ePopoverUI::focusedChatPopoverUIComponent, r, atEnd, true);
      co_await WaitBeforeMessage(d);
      // The overlay closes before its message is added to the chat. The scroll uses the position
      // found before the overlay opened.
      SetPopoverUIComponent(ePopoverUI::NONE, r, false, false);
      AppendWithNameRule(*r);
      ResizeScrollRect(atEnd);
      if (observer_) observer_->OnRecordShown(*r);
      StartContinueToNextId();
      break;
    }

    default:
      // A type this interpreter does not know ends the chain.
      if (observer_) observer_->OnChainEnded(id, ChatObserver::ChainEnd::UnknownType);
      break;
  }
}

// ---- moving on ---------------------------------------------------------------

engine::Routine ChatUIComponent::ContinueToNextId() {
  m_state = eChatUIState::ContinueToNextId;
  if (!m_isRunningOn) {
    // Paused: the record's commands run when the chat is resumed.
    _continuousChatDataProcessRequired = true;
    co_return;
  }
  const int id = DataManager::Id();
  const ChatData* r = Record(id);
  if (!r) {
    engine::Log::Error("Chat record ", id, " is not in the loaded chapter; the chat stops");
    if (observer_) observer_->OnChainEnded(id, ChatObserver::ChainEnd::MissingRecord);
    co_return;
  }

  // The next id is chosen before any command runs.
  int next = 0;
  // A random branch ignores the slots' conditions. The empty list is refused first, as there would
  // be no index to draw.
  if (r->selectIndexRandom) {
    if (r->nextIndices.empty())
      throw std::out_of_range(engine::Format("Chat record {0}: a random branch without next ids", r->num));
    next = NextAt(*r, static_cast<size_t>(RandomIndex(static_cast<int>(r->nextIndices.size()))));
  } else {
    // The first next id is taken when all four slots pass, the second when one fails. With next
    // ids 120 and 130, a stat of 10, Bigger 10 in slot 1 and Add 5 in slot 2, the condition fails
    // and 130 is chosen, though the stat is raised to 15 afterwards.
    bool all = true;
    for (int slot = 1; slot <= 4 && all; ++slot) all = CheckSlot(*r, slot);
    const size_t s = all ? 0 : 1;
    next = r->nextIndices.empty() ? 0 : NextAt(*r, s);
  }

  // Cleared first, so that a story scene from an earlier record does not end this chain.
  storySceneEnded_ = false;
  // Each command is finished before the next slot starts, so a fade in slot 1 delays a sound in
  // slot 2. Slots after an ending command still run.
  for (int slot = 1; slot <= 4; ++slot) co_await ProcessCommand(CommandOf(*r, slot), ParameterOf(*r, slot), ValueOf(*r, slot));

  if (storySceneEnded_) {
    if (observer_) observer_->OnChainEnded(id, ChatObserver::ChainEnd::StoryScene);
    co_return;
  }
  // Zero means no next id, either from the table or from the empty list above.
  if (next == 0) {
    if (observer_) observer_->OnChainEnded(id, ChatObserver::ChainEnd::NoNextId);
    co_return;
  }
  ChangeChapterOrContinue(next);
}

void ChatUIComponent::ChangeChapterOrContinue(int next) {
  if (vantor::global::Define::ChapterOf(next) == DataManager::Chapter()) {
    DataManager::SetId(next);
    StartProcessChatData(false);
    return;
  }
  // The id is not changed on this path. The chapter loader receives the new id, and without a
  // loader the current id still names a record of the loaded chapter.
  if (!resetChatDataPoc_) {
    engine::Log::Error("Chat id ", next, " is in another chapter and no chapter loader is set; the chat stops");
    return;
  }
  resetChatDataPoc_(next);
}

// Takes the answer to a choice. Indices 0 and 1 are buttons with two slots and two next ids each;
// 2 to 5 are buttons with one slot and one next id each.
engine::Routine ChatUIComponent::ContinueToNextId(int selectIndex) {
  if (auto* game = ChatHost::Get()) game->SetPlayPauseBtnEnable(true);
  const int id = DataManager::Id();
  const ChatData* r = Record(id);
  if (!r) {
    engine::Log::Error("Chat record ", id, " is not in the loaded chapter; the choice is ignored");
    co_return;
  }

  // Remove the choice cell without moving the view.
  const float h = m_SaveChatDataList.empty() ? 0.0f : m_SaveChatDataList.back().height;
  // The removed cell's height goes into the padding, but never beyond one view. In a view of 1000,
  // a cell of 300 and a padding of 50 give 350, while 800 and 400 give 1000.
  scroller_->SetBottomPadding(std::ceil(std::min(h + scroller_->BottomPadding(), scroller_->ViewHeight())));
  if (!m_SaveChatDataList.empty()) m_SaveChatDataList.pop_back();
  // With 12 cells all counted as unchanged, removing the choice leaves 11, and the count has to
  // follow.
  unchangedCells_ = std::min(unchangedCells_, static_cast<int>(m_SaveChatDataList.size()));

  const size_t count = r->nextIndices.size();
  storySceneEnded_ = false;
  if (selectIndex == 0) {
    const size_t s = (CheckSlot(*r, 1) && CheckSlot(*r, 2)) ? 0 : 1;
    // The id moves before the commands run, so an ending command can still replace it with its
    // resetID. With too few next ids it stays where it is.
    if (count > 1) DataManager::SetId(static_cast<int>(r->nextIndices[s]));
    co_await ProcessCommand(CommandOf(*r, 1), ParameterOf(*r, 1), ValueOf(*r, 1));
    co_await ProcessCommand(CommandOf(*r, 2), ParameterOf(*r, 2), ValueOf(*r, 2));
  } else if (selectIndex == 1) {
    // The second button owns slots 3 and 4 and the next ids at 2 and 3. All four ids must be
    // there, even when the one at 2 is chosen.
    const size_t s = (CheckSlot(*r, 3) && CheckSlot(*r, 4)) ? 2 : 3;
    if (count > 3) DataManager::SetId(static_cast<int>(r->nextIndices[s]));
    co_await ProcessCommand(CommandOf(*r, 3), ParameterOf(*r, 3), ValueOf(*r, 3));
    co_await ProcessCommand(CommandOf(*r, 4), ParameterOf(*r, 4), ValueOf(*r, 4));
  } else if (selectIndex >= 2 && selectIndex <= 5) {
    // Index 4 gives k = 2: the third next id and slot 3. No condition is asked on these buttons.
    const size_t k = static_cast<size_t>(selectIndex - 2);
    if (count > k) DataManager::SetId(static_cast<int>(r->nextIndices[k]));
    const int slot = static_cast<int>(k) + 1;
    co_await ProcessCommand(CommandOf(*r, slot), ParameterOf(*r, slot), ValueOf(*r, slot));
  }

  if (storySceneEnded_) {
    if (observer_) observer_->OnChainEnded(id, ChatObserver::ChainEnd::StoryScene);
    co_return;
  }
  ResizeScrollRect(true);
  // An answer also resumes a paused chat. The true below lets the first message after it show
  // without its delay.
  m_isRunningOn = true;
  StartProcessChatData(true);
}

namespace {
// A routine of its own, so that SkipWait can stop the sleep and leave the routine waiting on it
// alive.
engine::Routine SleepFor(float seconds) { co_await engine::Seconds{seconds}; }
}  // namespace

void ChatUIComponent::SkipWait() {
  // The flag ends the waits that count frames, and stopping the sleep ends those that sleep. Both
  // are done because the caller does not know which kind is running.
  _click_skip = true;
  engine::StopRoutine(waitSleep_);  // the wait's routine goes on in the next frame
}

// ---- reading mode --------------------------------------------------------------

void ChatUIComponent::SetReadingMode(bool on) {
  if (readingMode_ == on) return;
  readingMode_ = on;
  // Turning the mode on during a timed wait changes nothing until the next wait.
  if (!on && waitingForReader_) SkipWait();  // the story goes on by itself again
}

void ChatUIComponent::SetWaitingForReader(bool waiting) {
  if (waitingForReader_ == waiting) return;
  waitingForReader_ = waiting;
  if (readerWaitView_) readerWaitView_(waiting);
}

engine::Routine ChatUIComponent::WaitBeforeMessage(float delay) {
  if (readingMode_) {
    co_await WaitForReader();
  } else {
    co_await WaitForSeconds(delay);
  }
}

engine::Routine ChatUIComponent::WaitForReader() {
  _timer = 0;
  _timerOriginal = 0;
  if (!_click_skip) {
    // Ends the wait's hint however the wait ends (a continue, or the chat stopped under it).
    struct Waiting {
      ChatUIComponent* chat;
      explicit Waiting(ChatUIComponent* c) : chat(c) { chat->SetWaitingForReader(true); }
      ~Waiting() { chat->SetWaitingForReader(false); }
    } waiting(this);
    // A sleep without a deadline that SkipWait stops: the frame loop rests while the reader reads.
    constexpr float kUntilTheReaderContinues = 1e6f;
    waitSleep_ = engine::StartRoutine(this, SleepFor(kUntilTheReaderContinues));
    co_await waitSleep_;
  }
  // A tap is used up by one wait. Left set, it would also skip the second wait of an overlay
  // record.
  _click_skip = false;
}

engine::Routine ChatUIComponent::WaitForSeconds(float delay) {
  _timer = 0;
  _timerOriginal = delay;
  // Whole nanoseconds, so that adding up frames brings no rounding drift into the comparison: 1.5
  // seconds become 1500000000.
  const int64_t original = static_cast<int64_t>(std::llround(static_cast<double>(delay) * 1e9));
  engine::Engine* engine = engine::Engine::Current();
  if (engine && !engine->GetClock().IsManual()) {
    // The window's clock: sleep until the deadline (the frame loop then sleeps too) instead of
    // counting frames; a tap ends the sleep early.
    if (!_click_skip) {
      waitSleep_ = engine::StartRoutine(this, SleepFor(delay));
      co_await waitSleep_;
    }
    // Shows the wait as complete, also when a tap ended it early.
    _timer = delay;
    _click_skip = false;
    co_return;
  }
  auto* manual = engine ? dynamic_cast<engine::ManualClock*>(&engine->GetClock()) : nullptr;
  // The sleep stands in for the frame count only where it ends on the same frame: at normal time
  // scale, with no negative delay and no tap already made. Other cases go to the loop below.
  if (waitsOnDeadlines_ && manual && engine->Time().timeScale == 1.0 && original >= 0 && !_click_skip) {
    // The count below ends in frame j (from this one) for the first j whose frames' deltas, this
    // frame's included, pass the wait; the timed wait falls half way between frames j - 1 and j.
    const int64_t now = manual->Now();
    const int64_t first = engine->Time().scaledDelta;
    int64_t j = 1;
    while (manual->TimeOfFrame(j - 1) - now + first <= original) ++j;
    // With steady frames of 20 ms and a wait of 45, the sums are 20, 40 and 60, so j is 3 and the
    // sleep is 50 ms, half way between frames 2 and 3. A wait of exactly 40 also ends in frame 3,
    // since the loop runs on when the two are equal.
    const int64_t due = (manual->TimeOfFrame(j - 1) + manual->TimeOfFrame(j)) / 2 - now;
    co_await engine::Seconds{engine::NanosToSeconds(due)};
    // Gives the same sum the loop would have reached, 60 ms in that example, because the frame
    // before the one now running is the last one counted.
    _timer = static_cast<float>(static_cast<double>(manual->TimeOfFrame(-1) - now + first) / 1e9);
    _click_skip = false;
    co_return;
  }
  // The manual clock counts the wait frame by frame, so it ends on the same frame every run.
  int64_t waited = 0;
  // A wait of zero still takes one frame, as 0 >= 0 holds once; a negative one takes none. The
  // scaled delta makes the wait follow the time scale.
  while (original >= waited && !_click_skip) {
    waited += engine::Time::Current().scaledDelta;
    _timer = static_cast<float>(static_cast<double>(waited) / 1e9);
    co_await engine::NextFrame{};
  }
  _click_skip = false;
}


}  // namespace vantor::ui
