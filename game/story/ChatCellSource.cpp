// The chat as the list view's data source: sizes from the saved list, cells from the templates.
#include <algorithm>

#include "engine/core/Log.h"
#include "game/localisation/FontManager.h"
#include "game/story/TemplateManager.h"
#include "game/story/ChatUIComponent.h"
#include "game/story/ImageCell.h"
#include "game/story/NormalDialogCell.h"
#include "game/story/SelectCell.h"
#include "game/story/SoundCaptions.h"
#include "game/story/ThumbnailCell.h"
#include "game/story/eChatCellViewTemplate.h"
#include "game/tables/ChatData.h"
#include "game/tables/DataBaseManager.h"

namespace vantor::ui {

namespace eui = engine::ui;

namespace {

enum class CellKind { Name, Talk, System, Picture, Empty, Choice };

CellKind KindOf(eChatCellViewTemplate t) {
  using T = eChatCellViewTemplate;
  const int v = static_cast<int>(t);
  if (t == T::ChatCell_Blank) return CellKind::Empty;
  if (v >= static_cast<int>(T::ChatCell_Thumbnail_Center) && v <= static_cast<int>(T::ChatCell_Thumbnail_Right))
    return CellKind::Name;
  if (v >= static_cast<int>(T::ChatCell_MonologDialog_Center) && v <= static_cast<int>(T::ChatCell_NormalDialog_Right))
    return CellKind::Talk;
  if (v >= static_cast<int>(T::ChatCell_Select_1) && v <= static_cast<int>(T::ChatCell_Select_4)) return CellKind::Choice;
  if (t == T::ChatCell_SystemMessage_1 || t == T::ChatCell_SystemMessage_2) return CellKind::System;
  return CellKind::Picture;  // animation, artifact and image cells
}

// Whether a cell is of the class its template needs (a template registered under a wrong name
// must not be filled as something it is not).
bool IsOfKind(CellKind kind, ChatCellView* cell) {
  switch (kind) {
    case CellKind::Talk:
    case CellKind::System: return dynamic_cast<NormalDialogCell*>(cell) != nullptr;
    case CellKind::Picture: return dynamic_cast<ImageCell*>(cell) != nullptr;
    case CellKind::Choice: return dynamic_cast<SelectCell*>(cell) != nullptr;
    case CellKind::Name:
    case CellKind::Empty: return cell != nullptr;
  }
  return false;
}

}  // namespace

void ChatUIComponent::SetCellResources(SpriteLookup sprites, Manager::FontManager* fonts) {
  cellSprites_ = std::move(sprites);
  cellFonts_ = fonts;
}

float ChatUIComponent::GetCellViewSize(int dataIndex) {
  SavedChatData& item = m_SaveChatDataList.at(static_cast<size_t>(dataIndex));
  if (item.height == 0 && cellMeasure_) item.height = cellMeasure_(item);
  return item.height;
}

int ChatUIComponent::TakeUnchangedCellCount() {
  const int unchanged = unchangedCells_;
  unchangedCells_ = static_cast<int>(m_SaveChatDataList.size());
  return unchanged;
}

bool ChatUIComponent::StartsSpeakerGroup(int dataIndex) const {
  if (dataIndex <= 0 || static_cast<size_t>(dataIndex) >= m_SaveChatDataList.size()) return dataIndex == 0;
  const SavedChatData& previous = m_SaveChatDataList[static_cast<size_t>(dataIndex) - 1];
  if (previous.isNameCell) return true;  // the name rule starts every group with a name cell
  if (previous.isCaption) return true;   // a caption line is a system line between the turns
  // Without a name cell (the player's side, a speaker without a picture) a group goes on while
  // the same speaker talks on the same side.
  const ChatData* r = DataBaseManager::Ins().GetChatData(m_SaveChatDataList[static_cast<size_t>(dataIndex)].id);
  const ChatData* p = DataBaseManager::Ins().GetChatData(previous.id);
  if (!r || !p) return true;
  using NodeType = TagManager::Table::Tag::NodeType;
  auto talks = [](const ChatData& d) {
    const auto t = static_cast<NodeType>(d.type);
    return t == NodeType::NormalDialog || t == NodeType::NormalDialog_Focused || t == NodeType::Image ||
           t == NodeType::Image_ForcePopup || t == NodeType::Artifact;
  };
  return !talks(*p) || p->position != r->position || p->nameCode != r->nameCode || r->position == 0;
}

eui::CellView* ChatUIComponent::GetCellView(eui::ListView& list, int dataIndex, int) {
  SavedChatData& item = m_SaveChatDataList.at(static_cast<size_t>(dataIndex));
  const ChatData* r = DataBaseManager::Ins().GetChatData(item.id);
  TemplateManager* templates = TemplateManager::Ins();
  if (!r) return nullptr;
  if (!templates) {
    engine::Log::Error("Chat cell ", dataIndex, " (chat id ", item.id, "): no cell templates are loaded");
    return nullptr;
  }
  const eChatCellViewTemplate t = item.isCaption ? eChatCellViewTemplate::ChatCell_SystemMessage_1
                                                 : ChatCellViewTemplateFor(*r, item.isNameCell);
  ChatCellView* cell = templates->GetChatCellView(*this, list, static_cast<int>(t), 0);
  if (!IsOfKind(KindOf(t), cell)) return nullptr;
  if (auto* picture = dynamic_cast<ImageCell*>(cell)) picture->SetSpriteLookup(cellSprites_);
  if (auto* speaker = dynamic_cast<ThumbnailCell*>(cell)) speaker->SetSpriteLookup(cellSprites_);
  // The language's font first: the cell sizes its bubble by the text in the font it shows.
  if (cellFonts_) cellFonts_->ChangeFont(&cell->GetNode());
  if (auto* talk = dynamic_cast<NormalDialogCell*>(cell)) talk->ShowTail(StartsSpeakerGroup(dataIndex));
  const float laidOut = item.height;
  if (item.isCaption) {
    static_cast<NormalDialogCell*>(cell)->SetCaption(item.id, SoundCaptions::ForRecord(*r), item.height);
  } else {
    cell->SetData(item.id, item.height);
  }
  // A height the fill changed is laid out by the next reload.
  if (item.height != laidOut) unchangedCells_ = std::min(unchangedCells_, dataIndex);
  auto callback = [this](int a, int b) { OnChatCellCB(a, b); };
  cell->SetEventCallBack(std::move(callback));
  return cell;
}

}  // namespace vantor::ui
