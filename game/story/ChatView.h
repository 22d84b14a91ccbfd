#pragma once
// The chat as the player sees it: the engine's list view over the saved chat list. Each saved item
// gets a cell of the template its record's type and position name (eChatCellViewTemplate), made by
// the TemplateManager this view owns from the view's style: speech bubbles and system lines
// (NormalDialogCell), pictures (ImageCell), the speaker's name above a turn (ThumbnailCell), the
// choices with their cost badges (SelectCell) and blank cells.
//
// It is the interpreter's scroller (ChatScroller) and the list view's data source. A cell's height
// is what its SetData reports; it is measured with an unshown cell when the item is added, kept in
// the saved list (a restored chapter is laid out without measuring again) and written again
// whenever a shown cell is filled.
//
// Ownership: the view's nodes belong to the parent node given; the ChatView object must outlive
// them being shown (it is the list view's data source) and be destroyed before the chat.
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
#include "game/story/ChatScroller.h"
#include "game/story/eChatCellViewTemplate.h"

class TemplateManager;
namespace Manager {
class FontManager;
}

struct ChatData;

namespace vantor::ui {

using Vec2Size = engine::Vec2;

class ChatUIComponent;

// The tunable values of the chat cells, in canvas units.
struct ChatCellStyle {
  float bubbleTextWidth = 720;     // widest a bubble's text may be
  float bubblePadding = 44;        // around a bubble's text, each side
  float sideMargin = 40;           // between a bubble and the edge of the chat
  float nameHeight = 100;         // the speaker's name cell
  float imageMaxWidth = 600;      // a landscape picture's width
  float imageMaxHeight = 600;     // a portrait picture's height
  float pictureMissing = 100;     // both sides of a picture that is not there
  float contentPaddingHeight = 24;
  float systemTextWidth = 880;
  float systemPadding = 24;
  float buttonTextWidth = 800;
  float buttonPadding = 36;
  float buttonSpacing = 24;
  float fontSize = 40;
  float nameFontSize = 32;
  engine::Color otherBubble{255, 255, 255, 255};
  engine::Color ownBubble{255, 226, 92, 255};
  engine::Color systemPill{0, 0, 0, 90};
  engine::Color ink{34, 36, 48, 255};
  engine::Color nameInk{240, 242, 248, 255};
  engine::Color button{88, 118, 226, 255};
  engine::Color background{150, 172, 196, 255};
};

class ChatView : public ChatScroller, public engine::ui::IListViewDataSource {
 public:
  // Builds the view stretched over parent. device makes the bubble texture (null: plain boxes).
  ChatView(engine::Node& parent, ChatUIComponent& chat, engine::RenderDevice* device, ChatCellStyle style = {});
  ~ChatView() override;
  ChatView(const ChatView&) = delete;
  ChatView& operator=(const ChatView&) = delete;

  engine::ui::ListView& List() { return *list_; }
  engine::Node& Root() { return *root_; }
  const ChatCellStyle& Style() const { return style_; }

  // The height a saved item's cell takes (measured from its text).
  float Measure(int chatId, bool isNameCell) const;

  // Finds a picture by name (the chat text of a picture record, a background name); null when
  // there is none. Until the atlases are loaded by the game, none is found.
  using SpriteLookup = std::function<engine::SpritePtr(const std::string&)>;
  void SetSpriteLookup(SpriteLookup lookup);
  // The font applied to every cell filled from now on (null: cells keep the templates' font).
  void SetFontManager(Manager::FontManager* fonts) { fonts_ = fonts; }
  // A picture cell's size for a picture of w x h (missing: w or h 0).
  Vec2Size PictureSize(float w, float h) const;

  // ChatScroller
  void ReloadData(float scrollPositionFactor) override { list_->ReloadData(scrollPositionFactor); }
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
  bool VerticalScrolling() const override { return scroll_->Vertical(); }

  // IListViewDataSource
  int GetNumberOfCells(engine::ui::ListView& list) override;
  float GetCellViewSize(engine::ui::ListView& list, int dataIndex) override;
  engine::ui::CellView* GetCellView(engine::ui::ListView& list, int dataIndex, int cellIndex) override;

 private:
  // The cells report taps here; nothing listens to them.
  void OnChatCellCB(int, int) {}
  // A choice cell that comes into view pulses its buttons; one that leaves it stops them.
  void OnCellViewVisibilityChanged(engine::ui::CellView& cell);

  ChatUIComponent& chat_;
  ChatCellStyle style_;
  engine::SpritePtr bubble_;
  engine::Node* root_ = nullptr;
  engine::Node* view_ = nullptr;
  engine::ui::ScrollRect* scroll_ = nullptr;
  engine::ui::ListView* list_ = nullptr;
  engine::Node* overlays_ = nullptr;
  SpriteLookup sprites_;
  Manager::FontManager* fonts_ = nullptr;         // not owned
  std::unique_ptr<TemplateManager> templates_;
  // One unshown cell per template, filled to measure a record (Measure is logically const).
  mutable std::array<std::unique_ptr<engine::Node>, kChatCellViewTemplateCount> measureCells_;  // the cell templates, built with this view's style
};

}  // namespace vantor::ui
