#pragma once
// The chat as the player sees it: the background, the engine's list view over the saved chat list
// and the overlays. The chat (ChatUIComponent) is the list's data source: each saved item gets a
// cell of the template its record's type and position name (eChatCellViewTemplate), from the
// templates loaded at boot (TemplateManager::Ins): speech bubbles and system lines
// (NormalDialogCell), pictures (ImageCell), the speaker's name above a turn (ThumbnailCell), the
// choices with their cost badges (SelectCell) and blank cells.
//
// It is the interpreter's scroller (ChatScroller). A cell's height is what its SetData reports;
// it is measured with an unshown cell when the item is added, kept in the saved list (a restored
// chapter is laid out without measuring again) and written again whenever a shown cell is filled.
//
// Ownership: the view's nodes belong to the parent node given; the ChatView object must be
// destroyed before the chat and before the templates.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/node/Geometry.h"
#include "engine/node/Node.h"
#include "engine/node/NodeTemplate.h"
#include "engine/platform/RenderDevice.h"
#include "engine/resource/Sprite.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ScrollRect.h"
#include "game/story/ChatCellStyle.h"
#include "game/story/ChatScroller.h"
#include "game/progress/SavedChatData.h"
#include "game/story/ReaderHint.h"
#include "game/story/eChatCellViewTemplate.h"

namespace Manager {
class FontManager;
}
namespace engine::ui {
class Image;
}

struct ChatData;

namespace vantor::ui {

using Vec2Size = engine::Vec2;

class ChatUIComponent;

class ChatView : public ChatScroller {
 public:
  // Builds the view stretched over parent, with the cells of TemplateManager::Ins() (loaded
  // before; without templates no cell is shown, and that is logged).
  explicit ChatView(engine::Node& parent, ChatUIComponent& chat, ChatCellStyle style = {});
  ~ChatView() override;
  ChatView(const ChatView&) = delete;
  ChatView& operator=(const ChatView&) = delete;

  engine::ui::ListView& List() { return *list_; }
  engine::Node& Root() { return *root_; }
  const ReaderHint* GetReaderHint() const { return readerHint_.get(); }
  // The overlays' nodes (BuildChatOverlays): "Focused", "Monolog", "Picture", "Video".
  engine::Node& Overlays() { return *overlays_; }
  const ChatCellStyle& Style() const { return style_; }

  // The height a saved item's cell takes (measured from its text).
  float Measure(const vantor::data::SavedChatData& item) const;
  float Measure(int chatId, bool isNameCell) const { return Measure(vantor::data::SavedChatData(chatId, isNameCell)); }

  // Takes a new look (the player's text size or palette changed); the caller has made the cell
  // templates of that look (TemplateManager::Ins()) already. Every cell is measured again and
  // the list reloaded at the same record: at the end when the reader was there, else with the
  // first record in view at the top, as far into it as before. The overlays' texts follow the
  // look's text scale.
  void SetLook(const ChatCellStyle& style);
  // Measures every saved item again and reloads at the same record (as SetLook does).
  void Reflow();

  // Finds a picture by name (the chat text of a picture record, a background name); null when
  // there is none. Until the atlases are loaded by the game, none is found.
  using SpriteLookup = std::function<engine::SpritePtr(const std::string&)>;
  void SetSpriteLookup(SpriteLookup lookup);
  // The font applied to every cell filled from now on (null: cells keep the templates' font).
  void SetFontManager(Manager::FontManager* fonts);
  // A picture cell's size for a picture of w x h (missing: w or h 0).
  Vec2Size PictureSize(float w, float h) const;

  // ChatScroller
  void ReloadData(float scrollPositionFactor) override;
  void ReloadDataAt(float scrollPosition) override;
  void ClearAll() override { list_->ClearAll(); }
  float ScrollSize() const override { return list_->ScrollSize(); }
  float ScrollPosition() const override { return list_->ScrollPosition(); }
  void SetScrollPosition(float position) override { list_->SetScrollPosition(position); }
  float ContentHeight() const override { return list_->ContentHeight(); }
  float TopPadding() const override { return list_->TopPadding(); }
  void SetTopPadding(float v) override { list_->SetTopPadding(v); }
  float BottomPadding() const override { return list_->BottomPadding(); }
  void SetBottomPadding(float v) override { list_->SetBottomPadding(v); }
  float Spacing() const override { return list_->Spacing(); }
  int LastVisibleDataIndex() const override { return list_->LastVisibleDataIndex(); }
  float ViewHeight() const override;
  void SetViewExtraHeight(float extra) override;
  void SetVerticalScrolling(bool enabled) override { scroll_->SetVertical(enabled); }
  // Fills the record's unshown cell (as Measure does) and predraws its texts at the canvas's
  // scale (engine::ui::Text::Predraw): the shown cell's texts then take those pictures.
  void Predraw(int chatId, bool isNameCell) override;
  bool VerticalScrolling() const override { return scroll_->Vertical(); }


 private:
  // A choice cell that comes into view pulses its buttons; one that leaves it stops them.
  void OnCellViewVisibilityChanged(engine::ui::CellView& cell);
  // The unshown cell of the record's template, filled with the record; null when there is none.
  engine::Node* FillUnshownCell(const vantor::data::SavedChatData& item, float& height) const;

  ChatUIComponent& chat_;
  ChatCellStyle style_;
  engine::ui::Image* background_ = nullptr;
  engine::SpritePtr bubble_;
  engine::Node* root_ = nullptr;
  engine::Node* view_ = nullptr;
  engine::ui::ScrollRect* scroll_ = nullptr;
  engine::ui::ListView* list_ = nullptr;
  // The list as a checked handle: the nodes may go before the view when the parent's owner is
  // torn down with them, and the destructor must then leave the list alone.
  engine::ComponentHandle<engine::ui::ListView> listHandle_;
  engine::Node* overlays_ = nullptr;
  std::unique_ptr<ReaderHint> readerHint_;  // the reading mode's "tap to continue"
  SpriteLookup sprites_;
  Manager::FontManager* fonts_ = nullptr;  // not owned
  // One unshown cell per template, filled to measure a record (Measure is logically const).
  mutable std::array<std::unique_ptr<engine::Node>, kChatCellViewTemplateCount> measureCells_;
};

}  // namespace vantor::ui
