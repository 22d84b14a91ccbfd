/*
 * Replays a chapter's read chat entries in a list drawn with the live chat's cell templates. Show
 * puts up a loading message and starts the table read; its answer reaches OnTablesRead, and if the
 * tables are ready ShowEntries fills data and slides the panel in. The list then asks this panel,
 * its data source, for heights and cells. opening_ and openingId_ together tell a current answer
 * from one that comes after its opening was given up, so asynchronous callbacks have to check
 * both.
 */
#include "game/ui/playhistory/PlayHistoryUIComponent.h"

#include "engine/core/Log.h"
#include "engine/frame/Engine.h"
#include "engine/ui/Text.h"
#include "game/localisation/FontManager.h"
#include "game/progress/DataManager.h"
#include "game/story/ChatCellStyle.h"
#include "game/story/ChatCellView.h"
#include "game/story/ImageCell.h"
#include "game/story/NormalDialogCell.h"
#include "game/story/SoundCaptions.h"
#include "game/story/SpeakerGroup.h"
#include "game/story/TemplateManager.h"
#include "game/story/ThumbnailCell.h"
#include "game/story/eChatCellViewTemplate.h"
#include "game/tables/ChatData.h"
#include "game/tables/DataBaseManager.h"
#include "game/ui/Button.h"
#include "game/ui/collections/CollectionLook.h"
#include "game/ui/collections/CollectionWidgets.h"
#include "game/ui/popups/PopupMessageUtility.h"
#include "game/ui/shell/SidePanelSlide.h"

namespace vantor::ui {

namespace look = collection_look;
namespace eui = engine::ui;
using vantor::UIExtension::PopupMessage;
using vantor::UIExtension::PopupMessageUtility;

namespace {

constexpr float kTitleMargin = 60;
constexpr float kListTopPadding = 40;
constexpr float kListBottomPadding = 80;
constexpr float kCellSpacing = 16;  // the live chat's

// The live chat's template for an entry, except that a choice is never drawn: it was not read
// (the choice made shows as the player's line that follows it) and its buttons must not press.
eChatCellViewTemplate HistoryTemplateFor(const ChatData& r, bool isNameCell) {
  using T = eChatCellViewTemplate;
  const T t = ChatCellViewTemplateFor(r, isNameCell);
  const int v = static_cast<int>(t);
  // The range test relies on the choice templates 1 to 4 standing together in the enum; a template
  // inserted between them would be blanked too.
  if (v >= static_cast<int>(T::ChatCell_Select_1) && v <= static_cast<int>(T::ChatCell_Select_4)) return T::ChatCell_Blank;
  return t;
}

}  // namespace

PlayHistoryUIComponent& PlayHistoryUIComponent::Build(engine::Node& parent, const ScreenContext& context) {
  DetailPanelFrame frame = BuildDetailPanelFrame(parent, "PlayHistoryUIComponent");
  auto& panel = frame.root->AddComponent<PlayHistoryUIComponent>(context);
  panel.slide_ = frame.slide;
  panel.closeButton = frame.closeButton;
  panel.closeButton->OnClick().AddListener([&panel] { panel.Close(); });

  engine::Node& title = frame.root->CreateChild("Title");
  PlaceTopRow(title, 0, look::kPanelBarHeight, kTitleMargin, 190);
  panel.titleText = &AddCollectionLabel(title, look::kTitleSize, look::kOnBar, engine::text::TextAlignment::MiddleLeft);

  // The chat's own backdrop under the chat's cells, so the replay reads like the chat.
  AddPicture(*frame.body, ChatCellStyle{}.background);
  panel.scroller = &BuildTabList(*frame.body, kListTopPadding, kListBottomPadding, kCellSpacing);
  panel.scroller->SetDataSource(&panel);

  engine::Node& empty = frame.body->CreateChild("EmptyText");
  PlaceTopRow(empty, 200, 300, 90, 90);
  panel.emptyText = &AddCollectionLabel(empty, look::kBodySize, look::kOnBar, engine::text::TextAlignment::MiddleCenter);
  empty.SetActive(false);
  // The entry source gets a default here. If readTables stays unset, DoRead takes the tables as
  // ready at once.
  panel.hooks_.entries = [](int chapter) { return vantor::util::DataManager::PlayHistory(chapter); };
  return panel;
}

void PlayHistoryUIComponent::Initialize(GameUIComponent&) {
  // Comes first so that a read still under way can't open the panel after this reset.
  EndOpening();
  data.clear();
  scroller->SetDataSource(this);
  scroller->ClearAll();
  chapter_ = 0;
  slide_->HideNow();
}

bool PlayHistoryUIComponent::IsOpen() const { return slide_->IsOpen(); }

void PlayHistoryUIComponent::Close() {
  if (!slide_->IsVisible()) return;
  UIExtension::Button::PlayClickSound();
  // The entries stay until the slide-out has ended, because the list is still on screen and reads
  // its heights and cells from them. The cells are then cleared before the data behind them.
  slide_->SlideOut([this] {
    scroller->ClearAll();
    data.clear();
  });
}

bool PlayHistoryUIComponent::OnEscClick() {
  if (!slide_->IsVisible()) return false;
  Close();
  return true;
}

// ---- opening --------------------------------------------------------------------------------

void PlayHistoryUIComponent::Show(int, int chapterId) {
  // A second request during an opening, or with the panel open, is ignored: it doesn't switch to
  // the other chapter.
  if (opening_ || slide_->IsOpen()) return;
  // The table loader answers one read at a time, and a chapter load ends in the game screen's
  // entry, which starts every panel afresh: while one runs, the history is not opened.
  if (hooks_.chapterLoadRuns && hooks_.chapterLoadRuns()) {
    engine::Log::Warning("play history: a chapter load runs; chapter ", chapterId, "'s history is not opened");
    return;
  }
  opening_ = true;
  chapter_ = chapterId;
  // Each opening has its own number. If this one is 5, ending it makes the counter 6 and the next
  // opening takes 7, so a callback that holds 5 matches neither.
  const unsigned id = ++openingId_;
  if (PopupMessageUtility* popups = PopupMessageUtility::Get()) {
    if (PopupMessage* message = popups->CreateMessage(PopupMessageUtility::MessageType::NoButton)) {
      // Closed by the player (the back key): the opening is given up and the panel stays shut.
      const engine::ComponentHandle<PlayHistoryUIComponent> self(this);
      message->SetupElement(LangText(kLoadingText), [self, id] {
        PlayHistoryUIComponent* panel = self.Get();
        if (!panel || !panel->opening_ || panel->openingId_ != id) return;
        panel->loading_ = {};  // it is closing already
        panel->EndOpening();
      });
      loading_ = engine::ComponentHandle<PopupMessage>(message);
      loadingDisposals_ = message->Disposals();
    }
  }
  DoRead(chapterId);
}

void PlayHistoryUIComponent::DoRead(int chapter) {
  const unsigned id = openingId_;
  // Without a reader the answer is given at once, on the same path as a real one, so the loading
  // message is still taken down.
  if (!hooks_.readTables) {
    OnTablesRead(chapter, TablesRead::Ready);
    return;
  }
  const engine::ComponentHandle<PlayHistoryUIComponent> self(this);
  auto done = [self, id, chapter](TablesRead result) {
    PlayHistoryUIComponent* panel = self.Get();
    if (panel && panel->opening_ && panel->openingId_ == id) panel->OnTablesRead(chapter, result);
  };
  // readTables may call done before it returns, which ends this opening. A refusal is therefore
  // acted on only if the same opening is still running.
  if (!hooks_.readTables(chapter, std::move(done)) && opening_ && openingId_ == id) {
    engine::Log::Warning("play history: chapter ", chapter, "'s tables cannot be read now");
    EndOpening();
  }
}

void PlayHistoryUIComponent::OnTablesRead(int chapter, TablesRead result) {
  // Done for every result, so the loading message goes even when no history follows.
  EndOpening();
  switch (result) {
    case TablesRead::Superseded: return;  // the story changed chapter first
    case TablesRead::NoTables:
      engine::Log::Warning("play history: chapter ", chapter, " has no tables");
      if (hooks_.tell) hooks_.tell(kNoTablesText);
      return;
    case TablesRead::Ready: break;
  }
  chapter_ = chapter;
  ShowEntries();
}

void PlayHistoryUIComponent::EndOpening() {
  // The state is reset before the message is disposed: if disposing runs the message's close
  // callback, that finds opening_ false and returns.
  opening_ = false;
  ++openingId_;  // a read still under way answers nobody
  PopupMessage* message = loading_.Get();
  loading_ = {};
  // The disposal count must still be the one noted in Show. If it has moved on, the message was
  // disposed of in the meantime and may now be showing something else, which must not be closed
  // from here.
  if (message && message->IsShowing() && message->Disposals() == loadingDisposals_) message->Dispose();
}

void PlayHistoryUIComponent::ShowEntries() {
  RefreshFont(context_, GetNode(), appliedFont_);
  // Chapter titles lie ten text ids apart: chapter 3 uses kTitleBase + 30.
  titleText->SetText(LangText(kTitleBase + chapter_ * 10));
  data = hooks_.entries ? hooks_.entries(chapter_) : std::vector<vantor::data::SavedChatData>{};
  emptyText->SetText(LangText(kEmptyText));
  emptyText->GetNode().SetActive(data.empty());
  slide_->SlideIn();
  // Cleared before the reload and not after it, since cells made by the reload may ask for a new
  // layout themselves.
  relayout_ = false;
  scroller->ReloadData(0);
}

// ---- the list -------------------------------------------------------------------------------

float PlayHistoryUIComponent::GetCellViewSize(eui::ListView&, int dataIndex) {
  // The stored height, which can be out of date until the entry's cell has been filled;
  // GetCellView notices a correction and LateUpdate lays the list out again.
  return data.at(static_cast<size_t>(dataIndex)).height;
}

eui::CellView* PlayHistoryUIComponent::GetCellView(eui::ListView& list, int dataIndex, int) {
  vantor::data::SavedChatData& entry = data.at(static_cast<size_t>(dataIndex));
  const ChatData* r = DataBaseManager::Ins().GetChatData(entry.id);
  TemplateManager* templates = TemplateManager::Ins();
  // An entry whose chat record is not in the tables yields no cell, and so does one whose template
  // is missing or of another kind.
  if (!r || !templates) return nullptr;
  const eChatCellViewTemplate kind =
      entry.isCaption ? eChatCellViewTemplate::ChatCell_SystemMessage_1 : HistoryTemplateFor(*r, entry.isNameCell);
  const engine::NodeTemplate* found = templates->Find(ChatCellViewTemplateName(kind));
  auto* cell = found ? dynamic_cast<ChatCellView*>(list.GetCellView(*found)) : nullptr;
  if (!cell) return nullptr;
  cell->Initialize(nullptr);  // no chat behind it: nothing the cell reports goes anywhere
  if (auto* picture = dynamic_cast<ImageCell*>(cell)) picture->SetSpriteLookup(context_.sprites);
  if (auto* speaker = dynamic_cast<ThumbnailCell*>(cell)) speaker->SetSpriteLookup(context_.sprites);
  // The font goes on before the text, because the height a cell needs for its text depends on it.
  if (context_.fonts) context_.fonts->ChangeFont(&cell->GetNode());
  if (auto* talk = dynamic_cast<NormalDialogCell*>(cell)) talk->ShowTail(StartsSpeakerGroup(data, dataIndex));
  // Filling the cell may write a new height into the entry, so the old one is kept to compare. If
  // 120 was stored and the cell sets 150, the rows are laid out again.
  const float laidOut = entry.height;
  auto* line = dynamic_cast<NormalDialogCell*>(cell);
  // A caption whose cell is not a NormalDialogCell falls through to SetData like an ordinary
  // entry.
  if (entry.isCaption && line) {
    line->SetCaption(entry.id, SoundCaptions::ForRecord(*r), entry.height);  // a sound's caption line
  } else {
    cell->SetData(entry.id, entry.height);
  }
  // Heights were measured when the entry was read, perhaps in another language or font.
  if (entry.height != laidOut) relayout_ = true;
  return cell;
}

void PlayHistoryUIComponent::LateUpdate() {
  // The list calls GetCellView while it builds its rows, so a reload from there would re-enter it;
  // the flag puts it off until now. It is cleared before the reload, so new cells can ask for one
  // more pass, and the current scroll position is passed on to keep the reader's place.
  if (!relayout_) return;
  relayout_ = false;
  scroller->ReloadDataAt(scroller->ScrollPosition());
}

}  // namespace vantor::ui
