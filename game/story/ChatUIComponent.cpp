// The chat interpreter's life cycle, play and pause, and the slots of a record.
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


ChatUIComponent::ChatUIComponent() : random_(std::random_device{}()) {}

// The scroller is not owned and can outlive the component, so its data source and callback, which
// both point here, are taken back. A chat view that goes first has already unset scroller_.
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
  // Cleared through the member, not SaveChatDataList(), so the count of laid-out cells has to be
  // reset by hand on the next line.
  m_SaveChatDataList.clear();
  unchangedCells_ = 0;
  if (backgroundView_) backgroundView_("", 0);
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
  // The flag says the chain stopped at a record boundary while paused. It is cleared before the
  // restart, so calling this twice starts one chain, not two.
  if (_continuousChatDataProcessRequired) {
    _continuousChatDataProcessRequired = false;
    StartContinueToNextId();
  }
}

void ChatUIComponent::OnComponentAppears() {
  // While the list is scrolled away from its end the chat stays as it was; Play_Pause_Toggle(true)
  // is the way to resume it, because it snaps to the end first.
  if (IsScrolled()) return;
  SetOnRunning();
}

void ChatUIComponent::OnComponentDisappears() { m_isRunningOn = false; }

// Acts only on a change of state: playing while running, or pausing while paused, does nothing. A
// pause only drops the running flag; no routine is stopped.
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
  // The video overlay's delayed calls are registered under the overlay itself, so the CancelInvoke
  // above does not reach them.
  engine::CancelInvoke(&animationPopoverUIComponent);
}

// ---- slots ---------------------------------------------------------------------

ChatUIComponent::Tag::Command ChatUIComponent::CommandOf(const ChatData& r, int slot) {
  // Slots count from 1, so slot 2 reads index 1. The caller must pass 1 to 4; the index is not
  // checked here or in the two lookups below.
  const int values[] = {r.command1, r.command2, r.command3, r.command4};
  return static_cast<Command>(values[slot - 1]);
}

ChatUIComponent::Tag::Parameter ChatUIComponent::ParameterOf(const ChatData& r, int slot) {
  const int values[] = {r.param1, r.param2, r.param3, r.param4};
  return static_cast<Parameter>(values[slot - 1]);
}

const std::string& ChatUIComponent::ValueOf(const ChatData& r, int slot) {
  const std::string* values[] = {&r.value1, &r.value2, &r.value3, &r.value4};
  // The reference points into the record, so it lasts only as long as the record does.
  return *values[slot - 1];
}

int ChatUIComponent::RandomIndex(int count) {
  // An injected source wins, and its answer is returned unchecked. The default needs count to be
  // at least 1, as its range is 0 to count - 1: a count of 3 gives 0, 1 or 2.
  if (randomIndex_) return randomIndex_(count);
  std::uniform_int_distribution<int> pick(0, count - 1);
  return pick(random_);
}


}  // namespace vantor::ui
