// The chat list's cells, its overlays and the view's mechanics: scrolling, taps, the background.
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
#include "game/story/SoundCaptions.h"
#include "game/tables/DataBaseManager.h"
#include "game/story/ChatHost.h"
#include "game/ui/notifications/NotificationUtility.h"

namespace vantor::ui {

using vantor::util::DataManager;
using NodeType = TagManager::Table::Tag::NodeType;
using Command = TagManager::Table::Tag::Command;
using Parameter = TagManager::Table::Tag::Parameter;
using namespace chat_records;

// ---- cells ---------------------------------------------------------------------

bool ChatUIComponent::CheckNameCellIsRequired(int index) const {
  // Decides whether a speaker's name cell goes above this record's own cell. The answer depends on
  // the last entry of m_SaveChatDataList, so it has to be asked before the record's cell is
  // appended.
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
  // An empty list is tested before position, so the first cell on screen gets its name even when
  // its position is 0.
  if (m_SaveChatDataList.empty()) return true;
  if (r->position == 0) return false;
  if (m_SaveChatDataList.back().isCaption) return true;  // a caption line ended the speaker's run
  const ChatData* p = Record(m_SaveChatDataList.back().id);
  if (!p) return true;
  // A run continues while both name and picture stay the same: with nameCode 5 and thumbnail 7
  // twice in a row the second record gets no name cell, but a change to thumbnail 8 brings the
  // name back.
  if (p->nameCode != r->nameCode || p->thumbnail != r->thumbnail) return true;
  const NodeType previous = TypeOf(*p);
  // A monologue or a choice breaks the run even for the same speaker, so the name is shown again
  // after it.
  return previous == NodeType::Monolog || Tag::IsSelect(previous);
}

void ChatUIComponent::AppendWithNameRule(const ChatData& record) {
  // The name cell goes in first and carries the same id as the cell below it. Shrink counts on
  // this order when it looks for a name cell just before the last entry.
  if (CheckNameCellIsRequired(record.num)) AddSaveChatDataList(SavedChatData(record.num, true));
  AddSaveChatDataList(SavedChatData(record.num, false));
}

void ChatUIComponent::PredrawSoon(const ChatData& record) {
  if (!scroller_) return;
  const int id = record.num;
  // The list does not change during the delay, so the name rule answers now what it will then.
  const bool nameCell = CheckNameCellIsRequired(id);
  // Captures the id by value rather than the record reference, so the delayed call does not depend
  // on how long the record lives.
  auto predraw = [this, id, nameCell] {
    // A tap may have ended the delay first: the cells are on screen already.
    if (!scroller_ || (!m_SaveChatDataList.empty() && !m_SaveChatDataList.back().isCaption && m_SaveChatDataList.back().id == id)) return;
    if (nameCell) scroller_->Predraw(id, true);
    scroller_->Predraw(id, false);
  };
  engine::Invoke(this, std::move(predraw), 0);
}

void ChatUIComponent::ShowSoundCaption() {
  if (!soundCaptions_ || !scroller_) return;
  // The caption belongs to the chat's current record and shares its id; isCaption is what tells
  // the two entries apart.
  const int id = DataManager::Id();
  const ChatData* r = Record(id);
  if (!r || SoundCaptions::ForRecord(*r).empty()) return;
  // One line per record, however many effects it plays: the line names them all.
  if (!m_SaveChatDataList.empty() && m_SaveChatDataList.back().isCaption && m_SaveChatDataList.back().id == id) return;
  // Read before the caption is appended, because the added height would itself count as distance
  // from the end and a view at the bottom would no longer follow.
  const bool atEnd = !IsScrolled();
  AddSaveChatDataList(SavedChatData::Caption(id));
  ResizeScrollRect(atEnd);
}

void ChatUIComponent::CellClear() {
  if (scroller_) scroller_->ClearAll();
}

// ---- overlays and the view's mechanics -------------------------------------------

bool ChatUIComponent::AtEnd() const { return ChatDataLastIndex() == scroller_->LastVisibleDataIndex(); }

void ChatUIComponent::SetPopoverUIComponent(ePopoverUI _tap, const ChatData* _data, bool _snapToBottom,
                                            bool _scrollLock) {
  // Stored before anything else, since LockScroll at the end derives the lock from m_popoverUI.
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
    // A choice closes nothing: an overlay that is already open stays as it is.
    case ePopoverUI::SELECT: break;
    case ePopoverUI::focusedChatPopoverUIComponent:
      animationPopoverUIComponent.Inactivate();
      imagePopoverUIComponent.Inactivate();
      monologPopoverUIComponent.Inactivate();
      focusedChatPopoverUIComponent.Activate(num, AtEnd());
      break;
    case ePopoverUI::animationPopoverUIComponent:
      focusedChatPopoverUIComponent.Inactivate();
      // Unlike the other overlays, this one is also closed before it is opened, so a second clip
      // in a row starts from the inactive state.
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
  // Relies on the order of ePopoverUI: values from focusedChatPopoverUIComponent upwards are
  // reported as overlays, so a new plain state has to be placed below it.
  if (_data && observer_ && _tap >= ePopoverUI::focusedChatPopoverUIComponent) observer_->OnOverlay(_tap, *_data);
  if (_scrollLock) LockScroll();
}

void ChatUIComponent::LockScroll() {
  // The focused dialog is not in this list, so the conversation can still be scrolled behind it; a
  // fade locks scrolling whatever overlay is set.
  const bool locked = m_popoverUI == ePopoverUI::animationPopoverUIComponent ||
                      m_popoverUI == ePopoverUI::imagePopoverUIComponent ||
                      m_popoverUI == ePopoverUI::monologPopoverUIComponent || _isFadding;
  scroller_->SetVerticalScrolling(!locked);
}

void ChatUIComponent::SetBackGroundImg(const std::string& _imgFileName, float crossFadeSeconds) {
  if (_imgFileName.empty() || !backgroundView_) return;
  backgroundView_(_imgFileName, crossFadeSeconds);
}

// Gives back bottom padding as new cells take up its room, never going below the default. With
// padding 500, default 100, spacing 10, a last cell of 120 and a name cell of 60 above it, 500 -
// 130 - 70 leaves 300; a last cell of 450 would end at 100.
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
    // Runs between two reloads: the second one lays the list out again with the padding changed
    // here.
    Shrink();
    scroller_->ReloadData(1);
    return;
  }
  // The view stays where it is: only the cells in view there are filled, so a re-layout costs
  // O(visible cells) whatever the chat's length. Only where the view ends up may count as the
  // player having scrolled away.
  const float position = scroller_->ScrollPosition();
  // Keeps OnscrollerScrolled from taking the positions passed through during the reloads for a
  // scroll by the player.
  _isRelayouting = true;
  scroller_->ReloadDataAt(position);
  Shrink();
  scroller_->ReloadDataAt(position);
  _isRelayouting = false;
  scroller_->SetScrollPosition(position);
}

bool ChatUIComponent::IsScrolled() const {
  // Exactly SCROLLED_THRESHOLD from the end still counts as being at the end, and so does a
  // missing scroller.
  return scroller_ && scroller_->ScrollSize() - scroller_->ScrollPosition() > SCROLLED_THRESHOLD;
}

void ChatUIComponent::OnPointerClick(float T, bool isDrag) {
  if (auto* game = ChatHost::Get(); game && !game->interactable) return;
  // A dropped tap does not update m_last_click_time, so the gap is measured from the last accepted
  // one. If minimumTimeToSkip were 0.5, then after a tap at 10.0 one at 10.3 is ignored and one at
  // 10.6 passes.
  if (m_isRunningOn && std::fabs(T - m_last_click_time) <= minimumTimeToSkip) return;
  if (isDrag) return;
  switch (m_popoverUI) {
    case ePopoverUI::NONE:
    case ePopoverUI::BLANK:
    case ePopoverUI::SELECT:
    case ePopoverUI::CHAT_CELL:
      if (m_isRunningOn) {
        SkipWait();
      } else if (std::fabs(T - m_last_click_time) < DOUBLE_CLICK_DELTA) {
        // A quick second tap while the chat is stopped only brings a scrolled view back to the
        // end; it never starts the chat.
        if (IsScrolled()) ResizeScrollRect(true);
      } else if (IsScrolled()) {
        SkipWait();
      } else {
        SetOnRunning();
      }
      break;
    // A tap does not end a clip, though its time is still stored below for the next comparison.
    case ePopoverUI::animationPopoverUIComponent: break;
    case ePopoverUI::imagePopoverUIComponent:
      ResizeScrollRect(true);
      SkipWait();
      break;
    case ePopoverUI::focusedChatPopoverUIComponent:
    case ePopoverUI::monologPopoverUIComponent:
      SkipWait();
      break;
  }
  m_last_click_time = T;
}

void ChatUIComponent::OnscrollerScrolled() {
  // Movement caused by a re-layout or a snap is left out, and a stopped chat has nothing to
  // interrupt, so only leaving the end while the chat runs gets through.
  if (!_isRelayouting && !_isSnaptoTopPoc && m_isRunningOn && IsScrolled()) OnComponentDisappears();
}


}  // namespace vantor::ui
