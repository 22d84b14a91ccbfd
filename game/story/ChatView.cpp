/*
 * Builds the nodes that show the conversation and acts as the chat's scroller on top of the
 * engine's list view. The constructor hands the chat its callbacks for backgrounds, the reader's
 * hint and cell heights, and registers itself as scroller; the destructor takes these back.
 * Reloads flow from the chat through this view to the list, which asks the chat for its cells,
 * while scroll events go the other way. Heights come from hidden cells made from the same
 * templates as the shown ones, and these also serve to draw texts ahead of time.
 */
#include "game/story/ChatView.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "game/localisation/FontManager.h"
#include "game/story/TemplateManager.h"
#include "game/story/ChatCellView.h"
#include "game/story/ChatOverlays.h"
#include "game/story/ChatUIComponent.h"
#include "game/story/ImageCell.h"
#include "game/story/NormalDialogCell.h"
#include "game/story/SoundCaptions.h"
#include "game/tables/ChatData.h"
#include "game/tables/DataBaseManager.h"

namespace vantor::ui {

using engine::Node;
using engine::Vec2;
namespace eui = engine::ui;

namespace {

// Taps on the chat area go to the interpreter's tap rule.
class ChatTapArea : public engine::Component, public eui::IPointerClickHandler {
 public:
  explicit ChatTapArea(ChatUIComponent* chat) : chat_(chat) {}
  void OnPointerClick(eui::PointerEventData& event) override {
    chat_->OnPointerClick(static_cast<float>(event.clickTime), event.dragging);
  }

 private:
  ChatUIComponent* chat_;
};

}  // namespace

// Children are created in drawing order: background, incoming picture, scroll view, overlays,
// reader's hint. Without templates the view is still built, and the error is logged.
ChatView::ChatView(Node& parent, ChatUIComponent& chat, ChatCellStyle style) : chat_(chat), style_(style) {
  if (TemplateManager* templates = TemplateManager::Ins()) {
    bubble_ = templates->Bubble();
  } else {
    engine::Log::Error("The chat view is built before the chat cell templates are loaded; no cell will show");
  }

  root_ = &parent.CreateChild("Chat");
  root_->Transform().SetStretch();
  auto& background = root_->AddComponent<eui::Image>();  // the background picture
  background.SetColor(style_.background);
  background_ = &background;
  // The incoming picture of a cross-fade, drawn over the old one until it is opaque.
  Node& incomingNode = root_->CreateChild("Background Incoming");
  incomingNode.Transform().SetStretch();
  auto& incoming = incomingNode.AddComponent<eui::Image>();
  incoming.SetRaycastTarget(false);
  incomingNode.SetActive(false);
  auto showBackground = [this, &background, &incoming](const std::string& name, float crossFadeSeconds) {
    // This comes before the sprite comparison below, so the background already holds the earlier
    // fade's target when the new picture is compared with it.
    engine::tween::Kill(incoming, true);  // a fade under way ends where it was going
    engine::SpritePtr sprite = name.empty() || !sprites_ ? nullptr : sprites_(name);
    const engine::Color colour = sprite ? style_.pictureTint : style_.background;
    // Asking for the picture already shown does not fade; it only sets the colour again.
    if (crossFadeSeconds <= 0 || sprite == background.GetSprite()) {
      background.SetSprite(sprite);
      background.SetColor(colour);  // no picture: the chat's own colour shows
      return;
    }
    incoming.SetSprite(sprite);
    // The incoming picture starts transparent in its final tint and only its alpha is animated. At
    // the end settle moves sprite and colour to the background and hides the upper image, ready
    // for the next fade.
    incoming.SetColor({colour.r, colour.g, colour.b, 0});
    incoming.GetNode().SetActive(true);
    auto settle = [&background, &incoming, sprite, colour] {
      background.SetSprite(sprite);
      background.SetColor(colour);
      incoming.GetNode().SetActive(false);
    };
    engine::tween::Fade(incoming, 1.0f, crossFadeSeconds).SetEase(engine::tween::Ease::InOutQuad).OnComplete(std::move(settle));
  };
  chat_.SetBackgroundView(std::move(showBackground));

  view_ = &root_->CreateChild("Scroll View");
  view_->Transform().SetAnchors({0, 0}, {1, 1});
  view_->Transform().SetPivot({0.5f, 1});
  view_->Transform().SetSizeDelta({0, 0});
  auto& catcher = view_->AddComponent<eui::Image>();
  catcher.SetColor({0, 0, 0, 0});  // takes the taps between the cells
  view_->AddComponent<eui::RectMask>();
  scroll_ = &view_->AddComponent<eui::ScrollRect>();
  scroll_->SetContent(&view_->CreateChild("Content"));
  view_->AddComponent<ChatTapArea>(&chat_);
  list_ = &view_->AddComponent<eui::ListView>();
  // The nodes belong to the parent and may be destroyed before this view; the handle lets the
  // destructor find out whether the list still exists, which the plain pointer cannot tell.
  listHandle_ = engine::ComponentHandle<eui::ListView>(list_);
  list_->SetDataSource(&chat_);
  list_->SetSpacing(16);
  auto scrolled = [this](eui::ListView&, float) {
    // Checked at each event, because the chat sets the callback in Initialize, after this
    // constructor, and clears it when it is destroyed.
    if (onScrolled) onScrolled();
  };
  list_->OnScrolled().AddListener(std::move(scrolled));
  auto visibility = [this](eui::CellView& cell) { OnCellViewVisibilityChanged(cell); };
  list_->OnCellViewVisibilityChanged().AddListener(std::move(visibility));


  overlays_ = &BuildChatOverlays(*root_, chat_, style_, bubble_);
  readerHint_ = std::make_unique<ReaderHint>(*root_, style_);
  auto readerWait = [this](bool waiting) { readerHint_->Show(waiting, fonts_); };
  chat_.SetReaderWaitView(std::move(readerWait));

  auto measure = [this](const vantor::data::SavedChatData& item) { return Measure(item); };
  chat_.SetCellMeasure(measure);
  chat_.SetScroller(this);
}

// The callbacks given to the chat capture this view, so each must be unset before the view goes,
// or the chat would call into a destroyed object.
ChatView::~ChatView() {
  chat_.SetBackgroundView(nullptr);
  chat_.SetReaderWaitView(nullptr);
  chat_.focusedChatPopoverUIComponent.SetView(nullptr, nullptr);
  chat_.monologPopoverUIComponent.SetView(nullptr, nullptr);
  chat_.imagePopoverUIComponent.SetView(nullptr, nullptr);
  chat_.animationPopoverUIComponent.SetView(nullptr, nullptr);
  if (engine::ui::ListView* list = listHandle_.Get()) list->SetDataSource(nullptr);
  chat_.SetCellResources(nullptr, nullptr);
  ConnectOverlaySprites(chat_, nullptr);
  chat_.SetCellMeasure(nullptr);
  // The chat is stopped only while this view is still its scroller; its routines need one to show
  // records in. A chat that was given another scroller keeps running.
  if (chat_.GetScroller() == this) {
    chat_.StopChat();
    chat_.SetScroller(nullptr);
  }
}

// SetCellResources replaces pictures and fonts together, so this and SetSpriteLookup each pass
// both, and they can be called in either order.
void ChatView::SetFontManager(Manager::FontManager* fonts) {
  fonts_ = fonts;
  chat_.SetCellResources(sprites_, fonts_);
}

void ChatView::SetSpriteLookup(SpriteLookup lookup) {
  sprites_ = std::move(lookup);
  chat_.SetCellResources(sprites_, fonts_);
  ConnectOverlaySprites(chat_, sprites_);  // the forced picture finds its picture and size there
}

Vec2 ChatView::PictureSize(float w, float h) const {
  // A picture of unknown size gets a square placeholder instead of a fitted size.
  if (w <= 0 || h <= 0) return {style_.pictureMissing, style_.pictureMissing};
  return ImageCell::FitSize(w, h, style_.imageMaxWidth, style_.imageMaxHeight);
}

void ChatView::ReloadData(float scrollPositionFactor) {
  // The source may be asked once per reload only, since its answer restarts the count of unchanged
  // cells. With no source, 0 lays everything out again.
  list_->ReloadData(scrollPositionFactor, source_ ? source_->TakeUnchangedCellCount() : 0);
}

void ChatView::ReloadDataAt(float scrollPosition) {
  list_->ReloadDataAt(scrollPosition, source_ ? source_->TakeUnchangedCellCount() : 0);
}

float ChatView::ViewHeight() const { return scroll_->ViewportHeight(); }

// The view is stretched over its parent, so extra is added to the parent's height and 0 restores
// the plain fit.
void ChatView::SetViewExtraHeight(float extra) { view_->Transform().SetSizeDelta({0, extra}); }

// Fills the hidden cell for an item and returns its node, or null with height 1 when the record,
// template or cell component is missing. The node stays owned by measureCells_ and is refilled by
// the next item of the same template, so use it before calling this again.
engine::Node* ChatView::FillUnshownCell(const vantor::data::SavedChatData& item, float& height) const {
  height = 1;
  const int chatId = item.id;
  const ChatData* r = DataBaseManager::Ins().GetChatData(chatId);
  if (!r) return nullptr;
  // A cell of the record's template that is never shown fills itself and reports the height, so
  // the height kept in the saved list is the one the shown cell will report.
  const eChatCellViewTemplate t =
      item.isCaption ? eChatCellViewTemplate::ChatCell_SystemMessage_1 : ChatCellViewTemplateFor(*r, item.isNameCell);
  // One hidden cell is kept per template and created on first use, so measuring many items does
  // not instantiate a node for each.
  std::unique_ptr<Node>& scratch = measureCells_[static_cast<size_t>(t)];
  if (!scratch) {
    TemplateManager* templates = TemplateManager::Ins();
    const engine::NodeTemplate* found = templates ? templates->Find(ChatCellViewTemplateName(t)) : nullptr;
    if (found) scratch = found->Instantiate();
  }
  ChatCellView* cell = scratch ? scratch->GetComponent<ChatCellView>() : nullptr;
  if (!cell) return nullptr;
  // Pictures and font are set before the data, because the height reported by the fill depends on
  // them.
  if (auto* picture = dynamic_cast<ImageCell*>(cell)) picture->SetSpriteLookup(sprites_);
  if (fonts_) fonts_->ChangeFont(scratch.get());  // measured in the font it will be shown in
  height = 0;
  // A caption shares its record's id, so its words come from SoundCaptions and not from the
  // record's own text.
  auto* line = item.isCaption ? dynamic_cast<NormalDialogCell*>(cell) : nullptr;
  if (line) {
    line->SetCaption(chatId, SoundCaptions::ForRecord(*r), height);
  } else {
    cell->SetData(chatId, height);
  }
  return scratch.get();
}

float ChatView::Measure(const vantor::data::SavedChatData& item) const {
  // The fallback is 1 and not 0, since a saved height of 0 marks an item that has not been laid
  // out yet.
  float height = 1;
  FillUnshownCell(item, height);
  return height;
}

void ChatView::Predraw(int chatId, bool isNameCell) {
  const eui::Canvas* canvas = eui::CanvasOf(*root_);
  const float scale = canvas ? canvas->DrawScale() : 0.0f;
  // Without a canvas, or before it has a scale, there is no size to draw the texts at, so nothing
  // is prepared.
  if (scale <= 0) return;
  float height = 0;
  // The item is a temporary: the record is not in the saved list yet, and this call does not add
  // it.
  engine::Node* cell = FillUnshownCell(vantor::data::SavedChatData(chatId, isNameCell), height);
  if (!cell) return;
  for (eui::Text* text : cell->GetComponentsInChildren<eui::Text>()) text->Predraw(scale);
}

void ChatView::SetLook(const ChatCellStyle& style) {
  style_ = style;
  background_->SetColor(background_->GetSprite() ? style_.pictureTint : style_.background);
  // The true argument includes inactive overlays, so one that is closed now opens with the new
  // text size.
  for (eui::Text* text : overlays_->GetComponentsInChildren<eui::Text>(true)) text->SetSizeScale(style_.textScale);
  // The focused dialog is a bubble of the chat with a speaker tag of the choices' colour.
  auto paint = [this](const char* path, engine::Color colour) {
    if (Node* node = overlays_->Find(path)) {
      if (auto* image = node->GetComponent<eui::Image>()) image->SetColor(colour);
    }
  };
  paint("Focused/Bubble", style_.otherBubble);
  paint("Focused/Bubble/Speaker", style_.button);
  if (Node* words = overlays_->Find("Focused/Bubble/Text")) {
    if (auto* text = words->GetComponent<eui::Text>()) text->SetColor(style_.ink);
  }
  Reflow();
}

// Measures every item again after a change of look while keeping the reader's place. The first
// visible index, the fraction scrolled into it and whether the list is at its end must be read
// before ClearAll drops the layout they come from.
void ChatView::Reflow() {
  std::vector<vantor::data::SavedChatData>& items = chat_.SaveChatDataList();  // every cell laid out again
  const int first = list_->FirstVisibleDataIndex();
  const bool atEnd = !chat_.IsScrolled();
  float into = 0;  // how far into the first record in view the view's top is, as a fraction of it
  if (first >= 0 && first < list_->NumberOfCells() && static_cast<size_t>(first) < items.size() &&
      items[static_cast<size_t>(first)].height > 0) {
    into = (list_->ScrollPosition() - list_->CellOffset(first)) / items[static_cast<size_t>(first)].height;
  }
  // Cells made from the templates before are dropped: the next fills come from the current ones.
  list_->ClearAll();
  for (auto& scratch : measureCells_) scratch.reset();
  // Items out of view are measured too, because the offset of the first visible one depends on the
  // heights of all those before it.
  for (auto& item : items) item.height = Measure(item);
  // A reader at the end stays at the end; the same path serves a list with no visible item to hold
  // on to.
  if (atEnd || first < 0 || static_cast<size_t>(first) >= items.size()) {
    chat_.ResizeScrollRect(true);
    return;
  }
  ReloadDataAt(list_->ScrollPosition());
  // With the first item at offset 1000, height 200 and the view at 1050, into is 0.25. If the item
  // now lies at 1400 and is 300 high, the view goes to 1400 + 75 = 1475, the same spot in the
  // message.
  const float at = list_->CellOffset(first) + into * items[static_cast<size_t>(first)].height;
  ReloadDataAt(at);  // a second reload lays out the heights the shown cells reported
  list_->SetScrollPosition(at);
}

void ChatView::OnCellViewVisibilityChanged(eui::CellView& cell) {
  // The list reports cells by their base type; one that is not a chat cell is passed over.
  if (auto* chatCell = dynamic_cast<ChatCellView*>(&cell)) chatCell->OnVisibilityChanged();
}

}  // namespace vantor::ui
