#include "game/story/ChatUIComponent.h"
#include "game/story/AnimationUtility.h"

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
#include "game/ui/GameUIComponent.h"
#include "game/ui/NotificationUtility.h"

namespace vantor::ui {

using vantor::util::DataManager;
using NodeType = TagManager::Table::Tag::NodeType;
using Command = TagManager::Table::Tag::Command;
using Parameter = TagManager::Table::Tag::Parameter;

namespace {


const ChatData* Record(int id) { return DataBaseManager::Ins().GetChatData(id); }

NodeType TypeOf(const ChatData& r) { return static_cast<NodeType>(r.type); }

// The next id at index k of a record, or a clear error naming the record when there is none.
int NextAt(const ChatData& r, size_t k) {
  if (k >= r.nextIndices.size())
    throw std::out_of_range(engine::Format("Chat record {0}: next id index {1} is outside its {2} next ids", r.num,
                                           k, r.nextIndices.size()));
  return static_cast<int>(r.nextIndices[k]);
}

// The Event forms: a value that is not an integer stands for the current chat id.
int EventValue(const std::string& value) {
  auto v = ScriptValue::Int(value);
  return v ? *v : DataManager::Id();
}

const ::End& RequireEnd(int v) {
  const ::End* end = DataBaseManager::Ins().GetEnd(v);
  if (!end) throw ScriptError(engine::Format("The End record {0} does not exist", v));
  return *end;
}

}  // namespace

ChatUIComponent::ChatUIComponent() : random_(std::random_device{}()) {}

ChatUIComponent::~ChatUIComponent() {
  StopAllRoutines();
  CancelInvoke();
  if (scroller_) {
    scroller_->SetDataSource(nullptr);
    scroller_->onScrolled = nullptr;
  }
}

// ---- life cycle ---------------------------------------------------------------

void ChatUIComponent::Initialize() {
  m_state = eChatUIState::INIT;
  if (!scroller_) throw std::logic_error("ChatUIComponent has no list view to show the chat in");
  scroller_->SetDataSource(this);
  auto onScrolled = [this] { OnscrollerScrolled(); };
  scroller_->onScrolled = std::move(onScrolled);
  scroller_->SetBottomPadding(_defaultScrollerBottomPadding);
  scroller_->SetTopPadding(m_defaultScrollerTopPadding);
  m_SaveChatDataList.clear();
  unchangedCells_ = 0;
  if (backgroundView_) backgroundView_("");
  _continuousChatDataProcessRequired = false;
  m_isRunningOn = true;
  focusedChatPopoverUIComponent.Initialize(this);
  animationPopoverUIComponent.Initialize(this);
  animationPopoverUIComponent2.Initialize(this);
  imagePopoverUIComponent.Initialize(this);
  monologPopoverUIComponent.Initialize(this);
}

void ChatUIComponent::SetOnRunning() {
  m_isRunningOn = true;
  if (_continuousChatDataProcessRequired) {
    _continuousChatDataProcessRequired = false;
    StartContinueToNextId();
  }
}

void ChatUIComponent::OnComponentAppears() {
  if (IsScrolled()) return;
  SetOnRunning();
}

void ChatUIComponent::OnComponentDisappears() { m_isRunningOn = false; }

void ChatUIComponent::Play_Pause_Toggle(bool _setPlay) {
  if (_setPlay && !m_isRunningOn) {
    ResizeScrollRect(true);
    SetOnRunning();
  } else if (!_setPlay && m_isRunningOn) {
    OnComponentDisappears();
  }
}

void ChatUIComponent::StartProcessChatData(bool skipDelay) { StartRoutine(ProcessChatData(skipDelay)); }
void ChatUIComponent::StartContinueToNextId() { StartRoutine(ContinueToNextId()); }
void ChatUIComponent::StartContinueToNextId(int selectIndex) { StartRoutine(ContinueToNextId(selectIndex)); }

void ChatUIComponent::StopChat() {
  StopAllRoutines();
  CancelInvoke();
  engine::CancelInvoke(&animationPopoverUIComponent);
}

// ---- showing a record ------------------------------------------------------

engine::Routine ChatUIComponent::ProcessChatData(bool skipDelay) {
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
  const float d = r->delay / t;

  switch (TypeOf(*r)) {
    case NodeType::Blank:
      SetPopoverUIComponent(ePopoverUI::BLANK, r, false, true);
      if (!skipDelay) co_await WaitForSeconds(d);
      StartContinueToNextId();
      break;

    case NodeType::NormalDialog:
    case NodeType::SystemMessage:
    case NodeType::Image:
    case NodeType::Artifact:
    case NodeType::Stat:
    case NodeType::SystemMessage2:
      SetPopoverUIComponent(ePopoverUI::CHAT_CELL, r, false, true);
      if (!skipDelay) co_await WaitForSeconds(d);
      AppendWithNameRule(*r);
      ResizeScrollRect(true);
      if (observer_) observer_->OnRecordShown(*r);
      co_await engine::EndOfFrame{};
      StartContinueToNextId();
      break;

    case NodeType::Monolog:
      if (!skipDelay) co_await WaitForSeconds(d);
      if (!m_isRunningOn) SetOnRunning();
      SetPopoverUIComponent(ePopoverUI::monologPopoverUIComponent, r, false, true);
      co_await WaitForSeconds(d);
      scroller_->ReloadData(1);
      StartContinueToNextId();
      break;

    case NodeType::Animation:
      if (!skipDelay) co_await WaitForSeconds(d);
      SetPopoverUIComponent(ePopoverUI::animationPopoverUIComponent, r, false, true);
      AppendWithNameRule(*r);
      ResizeScrollRect(true);
      // The overlay continues the chain when the clip has played.
      break;

    case NodeType::Select:
    case NodeType::Select3:
    case NodeType::Select4:
    case NodeType::Select1: {
      if (!skipDelay) co_await WaitForSeconds(d);
      const bool atEnd = AtEnd();
      SetPopoverUIComponent(ePopoverUI::NONE, r, false, true);
      AddSaveChatDataList(SavedChatData(r->num, false));
      ResizeScrollRect(atEnd);
      if (auto* game = GameUIComponent::Get()) game->SetPlayPauseBtnEnable(false);
      if (observer_) observer_->OnChoiceOffered(*r);
      // A choice button continues the chain.
      break;
    }

    case NodeType::Image_ForcePopup: {
      if (!skipDelay) co_await WaitForSeconds(d);
      const bool atEnd = AtEnd();
      SetPopoverUIComponent(ePopoverUI::imagePopoverUIComponent, r, atEnd, true);
      co_await WaitForSeconds(d);
      AppendWithNameRule(*r);
      if (observer_) observer_->OnRecordShown(*r);
      StartContinueToNextId();
      break;
    }

    case NodeType::Blank_Playsound:
      StartContinueToNextId();
      break;

    case NodeType::NormalDialog_Focused: {
      if (focusedChatPopoverUIComponent.IsShowing()) skipDelay = true;
      if (!skipDelay) co_await WaitForSeconds(d);
      scroller_->SetBottomPadding(std::ceil(focusedChatPopoverUIComponent.imageFixedHeight +
                                            focusedChatPopoverUIComponent.contentPadding));
      const bool atEnd = AtEnd();
      ResizeScrollRect(atEnd);
      SetPopoverUIComponent(ePopoverUI::focusedChatPopoverUIComponent, r, atEnd, true);
      co_await WaitForSeconds(d);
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
  if (r->selectIndexRandom) {
    if (r->nextIndices.empty())
      throw std::out_of_range(engine::Format("Chat record {0}: a random branch without next ids", r->num));
    next = NextAt(*r, static_cast<size_t>(RandomIndex(static_cast<int>(r->nextIndices.size()))));
  } else {
    bool all = true;
    for (int slot = 1; slot <= 4 && all; ++slot) all = CheckSlot(*r, slot);
    const size_t s = all ? 0 : 1;
    next = r->nextIndices.empty() ? 0 : NextAt(*r, s);
  }

  for (int slot = 1; slot <= 4; ++slot) co_await ProcessCommand(CommandOf(*r, slot), ParameterOf(*r, slot), ValueOf(*r, slot));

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
  if (!resetChatDataPoc_) {
    engine::Log::Error("Chat id ", next, " is in another chapter and no chapter loader is set; the chat stops");
    return;
  }
  resetChatDataPoc_(next);
}

engine::Routine ChatUIComponent::ContinueToNextId(int selectIndex) {
  if (auto* game = GameUIComponent::Get()) game->SetPlayPauseBtnEnable(true);
  const int id = DataManager::Id();
  const ChatData* r = Record(id);
  if (!r) {
    engine::Log::Error("Chat record ", id, " is not in the loaded chapter; the choice is ignored");
    co_return;
  }

  // Remove the choice cell without moving the view.
  const float h = m_SaveChatDataList.empty() ? 0.0f : m_SaveChatDataList.back().height;
  scroller_->SetBottomPadding(std::ceil(std::min(h + scroller_->BottomPadding(), scroller_->ViewHeight())));
  if (!m_SaveChatDataList.empty()) m_SaveChatDataList.pop_back();
  unchangedCells_ = std::min(unchangedCells_, static_cast<int>(m_SaveChatDataList.size()));

  const size_t count = r->nextIndices.size();
  if (selectIndex == 0) {
    const size_t s = (CheckSlot(*r, 1) && CheckSlot(*r, 2)) ? 0 : 1;
    if (count > 1) DataManager::SetId(static_cast<int>(r->nextIndices[s]));
    co_await ProcessCommand(CommandOf(*r, 1), ParameterOf(*r, 1), ValueOf(*r, 1));
    co_await ProcessCommand(CommandOf(*r, 2), ParameterOf(*r, 2), ValueOf(*r, 2));
  } else if (selectIndex == 1) {
    const size_t s = (CheckSlot(*r, 3) && CheckSlot(*r, 4)) ? 2 : 3;
    if (count > 3) DataManager::SetId(static_cast<int>(r->nextIndices[s]));
    co_await ProcessCommand(CommandOf(*r, 3), ParameterOf(*r, 3), ValueOf(*r, 3));
    co_await ProcessCommand(CommandOf(*r, 4), ParameterOf(*r, 4), ValueOf(*r, 4));
  } else if (selectIndex >= 2 && selectIndex <= 5) {
    const size_t k = static_cast<size_t>(selectIndex - 2);
    if (count > k) DataManager::SetId(static_cast<int>(r->nextIndices[k]));
    const int slot = static_cast<int>(k) + 1;
    co_await ProcessCommand(CommandOf(*r, slot), ParameterOf(*r, slot), ValueOf(*r, slot));
  }

  ResizeScrollRect(true);
  m_isRunningOn = true;
  StartProcessChatData(true);
}

engine::Routine ChatUIComponent::WaitForSeconds(float delay) {
  _timer = 0;
  _timerOriginal = delay;
  const int64_t original = static_cast<int64_t>(std::llround(static_cast<double>(delay) * 1e9));
  int64_t waited = 0;
  while (original >= waited && !_click_skip) {
    waited += engine::Time::Current().scaledDelta;
    _timer = static_cast<float>(static_cast<double>(waited) / 1e9);
    co_await engine::NextFrame{};
  }
  _click_skip = false;
}

// ---- conditions ----------------------------------------------------------------

bool ChatUIComponent::CheckCondition(Command command, Parameter parameter, const std::string& value) const {
  switch (command) {
    case Command::Contains: {
      const int v = ScriptValue::ConditionInt(value);
      switch (parameter) {
        case Parameter::Event: return DataManager::GetEventContains(v);
        case Parameter::Achievement: return DataManager::GetAchievementState(v);
        case Parameter::History: return DataManager::GetHistoryState(v) && !DataManager::GetHistoryDisableState(v);
        case Parameter::Route: return DataManager::GetRouteState(v);
        case Parameter::Character: return DataManager::GetCharacterActivate(v);
        default: return true;
      }
    }
    case Command::Is:
    case Command::Bigger:
    case Command::BiggerOrEqual:
    case Command::Less:
    case Command::LessOrEqual: {
      const auto [a, b] = ScriptValue::ConditionPair(value);
      int left = 0;
      int right = 0;
      if (parameter == Parameter::Character) {
        left = DataManager::GetCharacterStat(a);
        right = b;
      } else if (parameter == Parameter::CharToChar) {
        left = DataManager::GetCharacterStat(a);
        right = DataManager::GetCharacterStat(b);
      } else {
        return true;
      }
      switch (command) {
        case Command::Is: return left == right;
        case Command::Bigger: return left > right;
        case Command::BiggerOrEqual: return left >= right;
        case Command::Less: return left < right;
        default: return left <= right;
      }
    }
    default:
      return true;
  }
}

bool ChatUIComponent::CheckSlot(const ChatData& r, int slot) const {
  return CheckCondition(CommandOf(r, slot), ParameterOf(r, slot), ValueOf(r, slot));
}

// ---- commands ------------------------------------------------------------------

engine::Routine ChatUIComponent::ProcessCommand(Command command, Parameter parameter, std::string value) {
  m_state = eChatUIState::ProcessCommand;
  if (command == Command::None || Tag::IsCondition(command)) co_return;
  if (observer_) observer_->OnCommand(command, parameter, value);

  switch (command) {
    case Command::Unlock: {
      const int v = ScriptValue::RequireInt(value, ScriptValue::kNotIntegerTypeUnlock);
      switch (parameter) {
        case Parameter::Achievement: DataManager::SetAchievementState(v, true); break;
        case Parameter::History:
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
      GameUIComponent* game = GameUIComponent::Get();
      switch (parameter) {
        case Parameter::End: {
          const ::End& end = RequireEnd(v);
          media::SoundManager::Music_Stop(1);
          vantor::util::AnimationUtility::UnloadClips();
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
          DataManager::SetId(end.resetID);
          (void)DataManager::SaveGameDataToAutoSavedGameData();
          DataManager::SetRouteUpdated(true);
          if (game && game->endUIComponent) game->endUIComponent->Show(v, kDreamEndingScene, nullptr);
          DataManager::SetBackgroundMusicHistory("");
          m_SaveChatDataList.clear();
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
          (void)DataManager::SaveChatDataWithEmptyData();
          if (game && game->deathSceneMove) game->deathSceneMove->MoveToDeathScene(v);
          break;
        }
        case Parameter::Dream2:
          DataManager::SetBackgroundMusicHistory("");
          if (game && game->dream2UIComponent) game->dream2UIComponent->Show(v, kDreamInterludeScene, nullptr);
          OnComponentDisappears();
          break;
        case Parameter::PushAlram:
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
        if (auto v = ScriptValue::Int(value)) {
          DataManager::SetRoute(*v);
          DataManager::SetRouteState(*v, true);
        }
      } else if (parameter == Parameter::Character) {
        if (auto pair = ScriptValue::Pair(value)) DataManager::SetCharacterStat(pair->first, pair->second);
      }
      break;

    case Command::Add:
      if (parameter == Parameter::Event) {
        DataManager::SetEventContains(EventValue(value));
      } else if (parameter == Parameter::Character) {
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
      } else if (parameter == Parameter::BGM) {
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
      if (parameter == Parameter::Character) DataManager::SetCharacterLock(v);
      else if (parameter == Parameter::History) DataManager::SetHistoryDisableState(v, true);
      break;
    }

    case Command::Transite: {
      const int intValue = ScriptValue::RequireInt(value, ScriptValue::kNotIntegerValue);
      const ChatData* r = Record(DataManager::Id());
      const float delay = r ? r->delay : 0.0f;
      if (parameter == Parameter::FadeOut) {
        if (auto* game = GameUIComponent::Get()) game->interactable = false;
        _isFadding = true;
        LockScroll();
        co_await WaitForSeconds(delay / DataManager::ChatAppearingSpeed());
        const float seconds = vantor::util::TransitionComponent::Get().FadeOut(intValue, std::max(delay, 1.0f), nullptr);
        co_await engine::Seconds{seconds};
      } else if (parameter == Parameter::FadeIn) {
        auto onComplete = [this] {
          _isFadding = false;
          if (auto* game = GameUIComponent::Get()) game->interactable = true;
        };
        const float seconds =
            vantor::util::TransitionComponent::Get().FadeIn(intValue, std::max(delay, 1.0f), std::move(onComplete));
        co_await engine::Seconds{seconds};
      }
      break;
    }

    case Command::SnapToTop: {
      float h = scroller_->ViewHeight();
      _isSnaptoTopPoc = true;
      float cells = 0;
      const size_t n = m_SaveChatDataList.size();
      if (n > 0) {
        cells += m_SaveChatDataList[n - 1].height;
        if (n >= 2 && m_SaveChatDataList[n - 2].isNameCell) cells += m_SaveChatDataList[n - 2].height;
      }
      h += cells;
      const ChatData* r = Record(DataManager::Id());
      if (r && TypeOf(*r) != NodeType::Blank) h -= cells;
      scroller_->SetBottomPadding(std::ceil(h));
      ResizeScrollRect(true);
      co_await WaitForSeconds((r ? r->delay : 0.0f) / DataManager::ChatAppearingSpeed());
      break;
    }

    default:
      break;  // Insert and Param are read elsewhere or nowhere.
  }
  if (observer_) observer_->OnCommandDone(command, parameter, value);
}

// ---- cells ---------------------------------------------------------------------

bool ChatUIComponent::CheckNameCellIsRequired(int index) const {
  const ChatData* r = Record(index);
  if (!r || r->thumbnail == 0 || r->nameCode == 0) return false;
  switch (TypeOf(*r)) {
    case NodeType::NormalDialog:
    case NodeType::Monolog:
    case NodeType::Image:
    case NodeType::Artifact:
    case NodeType::Stat:
    case NodeType::Image_ForcePopup:
    case NodeType::NormalDialog_Focused: break;
    default: return false;
  }
  if (m_SaveChatDataList.empty()) return true;
  if (r->position == 0) return false;
  const ChatData* p = Record(m_SaveChatDataList.back().id);
  if (!p) return true;
  if (p->nameCode != r->nameCode || p->thumbnail != r->thumbnail) return true;
  const NodeType previous = TypeOf(*p);
  return previous == NodeType::Monolog || Tag::IsSelect(previous);
}

void ChatUIComponent::AppendWithNameRule(const ChatData& record) {
  if (CheckNameCellIsRequired(record.num)) AddSaveChatDataList(SavedChatData(record.num, true));
  AddSaveChatDataList(SavedChatData(record.num, false));
}

void ChatUIComponent::CellClear() {
  if (scroller_) scroller_->ClearAll();
}

// ---- overlays and the view's mechanics -------------------------------------------

bool ChatUIComponent::AtEnd() const { return ChatDataLastIndex() == scroller_->LastVisibleDataIndex(); }

void ChatUIComponent::SetPopoverUIComponent(ePopoverUI _tap, const ChatData* _data, bool _snapToBottom,
                                            bool _scrollLock) {
  m_popoverUI = _tap;
  const int num = _data ? _data->num : 0;
  switch (_tap) {
    case ePopoverUI::NONE:
    case ePopoverUI::BLANK:
    case ePopoverUI::CHAT_CELL:
      focusedChatPopoverUIComponent.Inactivate();
      animationPopoverUIComponent.Inactivate();
      imagePopoverUIComponent.Inactivate();
      monologPopoverUIComponent.Inactivate();
      break;
    case ePopoverUI::SELECT: break;
    case ePopoverUI::focusedChatPopoverUIComponent:
      animationPopoverUIComponent.Inactivate();
      imagePopoverUIComponent.Inactivate();
      monologPopoverUIComponent.Inactivate();
      focusedChatPopoverUIComponent.Activate(num, AtEnd());
      break;
    case ePopoverUI::animationPopoverUIComponent:
      focusedChatPopoverUIComponent.Inactivate();
      animationPopoverUIComponent.Inactivate();
      imagePopoverUIComponent.Inactivate();
      monologPopoverUIComponent.Inactivate();
      animationPopoverUIComponent.Activate(num, AtEnd());
      break;
    case ePopoverUI::imagePopoverUIComponent:
      focusedChatPopoverUIComponent.Inactivate();
      animationPopoverUIComponent.Inactivate();
      monologPopoverUIComponent.Inactivate();
      imagePopoverUIComponent.Activate(num, _snapToBottom);
      break;
    case ePopoverUI::monologPopoverUIComponent:
      focusedChatPopoverUIComponent.Inactivate();
      animationPopoverUIComponent.Inactivate();
      imagePopoverUIComponent.Inactivate();
      monologPopoverUIComponent.Activate(num);
      break;
  }
  if (_data && observer_ && _tap >= ePopoverUI::focusedChatPopoverUIComponent) observer_->OnOverlay(_tap, *_data);
  if (_scrollLock) LockScroll();
}

void ChatUIComponent::LockScroll() {
  const bool locked = m_popoverUI == ePopoverUI::animationPopoverUIComponent ||
                      m_popoverUI == ePopoverUI::imagePopoverUIComponent ||
                      m_popoverUI == ePopoverUI::monologPopoverUIComponent || _isFadding;
  scroller_->SetVerticalScrolling(!locked);
}

void ChatUIComponent::SetBackGroundImg(const std::string& _imgFileName) {
  if (_imgFileName.empty() || !backgroundView_) return;
  backgroundView_(_imgFileName);
}

void ChatUIComponent::Shrink() {
  const float spacing = scroller_->Spacing();
  const size_t n = m_SaveChatDataList.size();
  if (scroller_->BottomPadding() <= _defaultScrollerBottomPadding || n == 0) return;
  float b = scroller_->BottomPadding() - m_SaveChatDataList[n - 1].height - spacing;
  if (n >= 2 && m_SaveChatDataList[n - 2].isNameCell) b -= m_SaveChatDataList[n - 2].height + spacing;
  scroller_->SetBottomPadding(std::ceil(std::max(b, _defaultScrollerBottomPadding)));
}

void ChatUIComponent::ResizeScrollRect(bool snapToBottom) {
  if (snapToBottom) {
    scroller_->ReloadData(1);
    Shrink();
    scroller_->ReloadData(1);
    return;
  }
  // The reloads pass through the top of the list on the way; only where the view ends up may
  // count as the player having scrolled away.
  const float position = scroller_->ScrollPosition();
  _isRelayouting = true;
  scroller_->SetViewExtraHeight(scroller_->ContentHeight() + 1000);
  scroller_->ReloadData(0);
  scroller_->SetViewExtraHeight(0);
  Shrink();
  scroller_->ReloadData(0);
  _isRelayouting = false;
  scroller_->SetScrollPosition(position);
}

bool ChatUIComponent::IsScrolled() const {
  return scroller_ && scroller_->ScrollSize() - scroller_->ScrollPosition() > SCROLLED_THRESHOLD;
}

void ChatUIComponent::OnPointerClick(float T, bool isDrag) {
  if (auto* game = GameUIComponent::Get(); game && !game->interactable) return;
  if (m_isRunningOn && std::fabs(T - m_last_click_time) <= minimumTimeToSkip) return;
  if (isDrag) return;
  switch (m_popoverUI) {
    case ePopoverUI::NONE:
    case ePopoverUI::BLANK:
    case ePopoverUI::SELECT:
    case ePopoverUI::CHAT_CELL:
      if (m_isRunningOn) {
        _click_skip = true;
      } else if (std::fabs(T - m_last_click_time) < DOUBLE_CLICK_DELTA) {
        if (IsScrolled()) ResizeScrollRect(true);
      } else if (IsScrolled()) {
        _click_skip = true;
      } else {
        SetOnRunning();
      }
      break;
    case ePopoverUI::animationPopoverUIComponent: break;
    case ePopoverUI::imagePopoverUIComponent:
      ResizeScrollRect(true);
      _click_skip = true;
      break;
    case ePopoverUI::focusedChatPopoverUIComponent:
    case ePopoverUI::monologPopoverUIComponent:
      _click_skip = true;
      break;
  }
  m_last_click_time = T;
}

void ChatUIComponent::OnscrollerScrolled() {
  if (!_isRelayouting && !_isSnaptoTopPoc && m_isRunningOn && IsScrolled()) OnComponentDisappears();
}

// ---- slots ---------------------------------------------------------------------

ChatUIComponent::Tag::Command ChatUIComponent::CommandOf(const ChatData& r, int slot) {
  const int values[] = {r.command1, r.command2, r.command3, r.command4};
  return static_cast<Command>(values[slot - 1]);
}

ChatUIComponent::Tag::Parameter ChatUIComponent::ParameterOf(const ChatData& r, int slot) {
  const int values[] = {r.param1, r.param2, r.param3, r.param4};
  return static_cast<Parameter>(values[slot - 1]);
}

const std::string& ChatUIComponent::ValueOf(const ChatData& r, int slot) {
  const std::string* values[] = {&r.value1, &r.value2, &r.value3, &r.value4};
  return *values[slot - 1];
}

int ChatUIComponent::RandomIndex(int count) {
  if (randomIndex_) return randomIndex_(count);
  std::uniform_int_distribution<int> pick(0, count - 1);
  return pick(random_);
}

}  // namespace vantor::ui
