// The script commands a record's slots run.
#include "game/story/ChatUIComponent.h"
#include "game/story/AnimationUtility.h"
#include "game/story/ChatRecordAccess.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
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

// ---- commands ------------------------------------------------------------------

engine::Routine ChatUIComponent::ProcessCommand(Command command, Parameter parameter, std::string value) {
  m_state = eChatUIState::ProcessCommand;
  // Callers send their slots here without looking at them first. Empty slots and conditions, which
  // are CheckCondition's part, leave before the observer is told, so OnCommand reports real
  // commands only.
  if (command == Command::None || Tag::IsCondition(command)) co_return;
  if (observer_) observer_->OnCommand(command, parameter, value);

  switch (command) {
    case Command::Unlock: {
      // The value is read before the parameter is looked at, so it has to be an integer even for a
      // parameter the switch ignores.
      const int v = ScriptValue::RequireInt(value, ScriptValue::kNotIntegerTypeUnlock);
      switch (parameter) {
        case Parameter::Achievement: DataManager::SetAchievementState(v, true); break;
        case Parameter::History:
          // Both flags are written because the Contains condition for a history wants its state
          // set and its disabled flag clear. Setting the state alone would leave a disabled
          // history hidden from the script.
          DataManager::SetHistoryDisableState(v, false);
          DataManager::SetHistoryState(v, true);
          break;
        case Parameter::Character: DataManager::SetCharacterUnLock(v); break;
        case Parameter::AchievementHint: DataManager::SetAchievementHintState(v, true); break;
        case Parameter::HistoryHint: DataManager::SetHistoryHintState(v, true); break;
        case Parameter::CharacterInfo: DataManager::SetCharacterInfoAddList(v); break;
        default: break;
      }
      break;
    }

    case Command::Show: {
      const int v = ScriptValue::RequireInt(value, ScriptValue::kNotIntegerTypeShow);
      ChatHost* game = ChatHost::Get();
      // The route map shows the endings, dreams and deaths the player has seen.
      const bool storyScene = parameter == Parameter::End || parameter == Parameter::Dream ||
                              parameter == Parameter::Death || parameter == Parameter::Dream2;
      // An id that is not in the table of endings is not marked as seen.
      if (storyScene && DataBaseManager::Ins().GetEnd(v)) DataManager::SetEndingState(v, true);
      // ContinueToNextId reads this flag once the record's commands have run and then ends the
      // chain, so the id set from resetID below is not overwritten by the record's next id. Dream2
      // is left out: it is an interlude, and the chain goes on after it.
      if (parameter == Parameter::End || parameter == Parameter::Dream || parameter == Parameter::Death)
        storySceneEnded_ = true;
      switch (parameter) {
        case Parameter::End: {
          const ::End& end = RequireEnd(v);
          media::SoundManager::Music_Stop(1);
          vantor::util::AnimationUtility::UnloadClips();
          // An End begins a new round: the clear count, the restart id, the stats and the event
          // log are all changed before the auto save below, so that the saved game already holds
          // the new round.
          DataManager::SetClearCount(DataManager::ClearCount() + 1);
          DataManager::SetId(end.resetID);
          DataManager::ResetCharactersStat();
          DataManager::ResetEventLog();
          (void)DataManager::SaveGameDataToAutoSavedGameData();
          if (game && game->endUIComponent) game->endUIComponent->Show(v, kRouteEndingScene, nullptr);
          DataManager::SetBackgroundMusicHistory("");
          break;
        }
        case Parameter::Dream: {
          const ::End& end = RequireEnd(v);
          media::SoundManager::Music_Stop(1);
          vantor::util::AnimationUtility::UnloadClips();
          // Unlike an End, a Dream keeps the stats, the event log and the clear count. Only the id
          // moves before the save.
          DataManager::SetId(end.resetID);
          (void)DataManager::SaveGameDataToAutoSavedGameData();
          DataManager::SetRouteUpdated(true);
          if (game && game->endUIComponent) game->endUIComponent->Show(v, kDreamEndingScene, nullptr);
          DataManager::SetBackgroundMusicHistory("");
          m_SaveChatDataList.clear();
          // This count may not be larger than the list, so it goes to zero whenever the list is
          // emptied. ContinueToNextId clamps it for the same reason after removing a choice.
          unchangedCells_ = 0;
          break;
        }
        case Parameter::Death: {
          const ::End& end = RequireEnd(v);
          media::SoundManager::Music_Stop(1);
          DataManager::SetBackgroundMusicHistory("");
          vantor::util::AnimationUtility::UnloadClips();
          DataManager::SetId(end.resetID);
          (void)DataManager::SaveGameDataToAutoSavedGameData();
          // Emptied in memory too: the background save writes the in-memory list, and must not
          // put the conversation back before the death screen shows.
          m_SaveChatDataList.clear();
          unchangedCells_ = 0;
          (void)DataManager::SaveChatDataWithEmptyData();
          // The hand-over comes last, when the id, the saves and the list in memory already stand
          // for the restart.
          if (game && game->deathSceneMove) game->deathSceneMove->MoveToDeathScene(v);
          break;
        }
        case Parameter::Dream2:
          DataManager::SetBackgroundMusicHistory("");
          if (game && game->dream2UIComponent) game->dream2UIComponent->Show(v, kDreamInterludeScene, nullptr);
          OnComponentDisappears();
          break;
        case Parameter::PushAlram:
          // Here v is the id of a text in the string table. The text's content is the
          // notification, and without a notification list the command does nothing.
          if (auto* notifications = vantor::util::NotificationUtility::Ins())
            notifications->Append(Manager::StringTable().Lang(v).content);
          break;
        default: break;
      }
      break;
    }

    case Command::Set:
      if (parameter == Parameter::Event) {
        DataManager::SetEventContains(EventValue(value));
      } else if (parameter == Parameter::Route) {
        // Set, Add and Sub pass over a route or character value that cannot be read, where Unlock,
        // Show and Disable demand an integer. The route becomes the current one and is also marked
        // in the state that Contains asks about.
        if (auto v = ScriptValue::Int(value)) {
          DataManager::SetRoute(*v);
          DataManager::SetRouteState(*v, true);
        }
      } else if (parameter == Parameter::Character) {
        if (auto pair = ScriptValue::Pair(value)) DataManager::SetCharacterStat(pair->first, pair->second);
      } else if (parameter == Parameter::Background) {
        // The picture follows the story as it plays (the index of backgrounds restores the same
        // picture when the chat starts again at a later record).
        SetBackGroundImg(value, kBackgroundCrossFadeSeconds);
      }
      break;

    case Command::Add:
      if (parameter == Parameter::Event) {
        // An event is a flag, not a count, so Add does the same as Set here.
        DataManager::SetEventContains(EventValue(value));
      } else if (parameter == Parameter::Character) {
        // The pair is a character and an amount. For (3, 5), Add adjusts character 3 by 5 and Sub,
        // which negates the second number, by -5, while Set replaces the stat with 5.
        if (auto pair = ScriptValue::Pair(value)) DataManager::AdjustCharacterStat(pair->first, pair->second);
      }
      break;

    case Command::Sub:
      if (parameter == Parameter::Event) {
        DataManager::UnsetEventContains(EventValue(value));
      } else if (parameter == Parameter::Character) {
        if (auto pair = ScriptValue::Pair(value)) DataManager::AdjustCharacterStat(pair->first, -pair->second);
      }
      break;

    case Command::Play:
      if (parameter == Parameter::EFM) {
        media::SoundManager::EFM_Play(value);
        ShowSoundCaption();
      } else if (parameter == Parameter::BGM) {
        // The old music is stopped before the new one starts, and the history is written with it.
        // Every command here that starts or stops the music also updates the history, so the two
        // have to be changed together.
        media::SoundManager::Music_Stop(1);
        media::SoundManager::Music_Play(value);
        DataManager::SetBackgroundMusicHistory(value);
      }
      break;

    case Command::Stop:
      if (parameter == Parameter::BGM) {
        media::SoundManager::Music_Stop(1);
        DataManager::SetBackgroundMusicHistory("");
      }
      break;

    case Command::Disable: {
      const int v = ScriptValue::RequireInt(value, ScriptValue::kNotIntegerTypeUnlock);
      // Disabling a history raises its disabled flag and leaves its state alone. Contains then
      // answers false until an Unlock clears the flag.
      if (parameter == Parameter::Character) DataManager::SetCharacterLock(v);
      else if (parameter == Parameter::History) DataManager::SetHistoryDisableState(v, true);
      break;
    }

    case Command::Transite: {
      const int intValue = ScriptValue::RequireInt(value, ScriptValue::kNotIntegerValue);
      // The record is looked up by the current id. After a choice that id has already moved to the
      // chosen record, so the delay is taken from there and not from the record that holds the
      // command.
      const ChatData* r = Record(DataManager::Id());
      const float delay = r ? r->delay : 0.0f;
      if (parameter == Parameter::FadeOut) {
        // Input stays off from before the pause until a later FadeIn completes. FadeOut itself
        // never gives it back, so a script that fades out needs a FadeIn after it.
        if (auto* game = ChatHost::Get()) game->interactable = false;
        _isFadding = true;
        LockScroll();
        co_await WaitForSeconds(delay / DataManager::ChatAppearingSpeed());
        // The appearing speed shortens the pause but not the fade, which gets at least 1. With a
        // delay of 3 at speed 2 the pause is 1.5 seconds and the fade is asked for 3; with a delay
        // of 0.4 it is asked for 1. Waiting for the returned seconds holds back the next slot
        // until the fade is over.
        const float seconds = vantor::util::TransitionComponent::Get().FadeOut(intValue, std::max(delay, 1.0f), nullptr);
        co_await engine::Seconds{seconds};
      } else if (parameter == Parameter::FadeIn) {
        // The host is asked for again when the fade completes, since another one may be current by
        // then.
        auto onComplete = [this] {
          _isFadding = false;
          if (auto* game = ChatHost::Get()) game->interactable = true;
        };
        const float seconds =
            vantor::util::TransitionComponent::Get().FadeIn(intValue, std::max(delay, 1.0f), std::move(onComplete));
        co_await engine::Seconds{seconds};
      }
      break;
    }

    case Command::SnapToTop: {
      // Works out the empty space under the last message. In a view of 1000 with a last cell of
      // 120 and its name cell of 60, cells is 180: a Blank record gets a padding of 1180 and any
      // other type 1000.
      float h = scroller_->ViewHeight();
      _isSnaptoTopPoc = true;
      float cells = 0;
      const size_t n = m_SaveChatDataList.size();
      if (n > 0) {
        cells += m_SaveChatDataList[n - 1].height;
        // A name cell directly before the last message belongs to it, so the two are measured as
        // one.
        if (n >= 2 && m_SaveChatDataList[n - 2].isNameCell) cells += m_SaveChatDataList[n - 2].height;
      }
      h += cells;
      const ChatData* r = Record(DataManager::Id());
      if (r && TypeOf(*r) != NodeType::Blank) h -= cells;
      scroller_->SetBottomPadding(std::ceil(h));
      ResizeScrollRect(true);
      // The padding and scroll position are set first, and the record's delay then passes with the
      // view in its new place.
      co_await WaitForSeconds((r ? r->delay : 0.0f) / DataManager::ChatAppearingSpeed());
      break;
    }

    default:
      break;  // Insert and Param are read elsewhere or nowhere.
  }
  // Comes after the command's own waits, and also for commands and parameters that the switch
  // ignores.
  if (observer_) observer_->OnCommandDone(command, parameter, value);
}


}  // namespace vantor::ui
