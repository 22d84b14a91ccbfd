#include "game/story/ChatView.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/text/TextLayout.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "game/localisation/StringTable.h"
#include "game/story/ChatText.h"
#include "game/story/ChatUIComponent.h"
#include "game/story/ChoiceCost.h"
#include "game/story/ImageCell.h"
#include "game/story/NormalDialogCell.h"
#include "game/story/SelectCell.h"
#include "game/story/ThumbnailCell.h"
#include "game/startup/TemplateManager.h"
#include "game/localisation/FontManager.h"
#include "game/story/ChatOverlays.h"
#include "game/tables/ChatData.h"
#include "game/tables/DataBaseManager.h"

namespace vantor::ui {

using engine::Node;
using engine::Vec2;
using NodeType = TagManager::Table::Tag::NodeType;
namespace eui = engine::ui;
namespace text = engine::text;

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

// A rounded rectangle in white, sliced with 40-pixel borders, tinted per bubble.
engine::SpritePtr MakeBubble(engine::RenderDevice& device) {
  constexpr int kSize = 100;
  constexpr float kRadius = 38;
  std::vector<uint8_t> rgba(static_cast<size_t>(kSize * kSize * 4), 0);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const float px = static_cast<float>(x) + 0.5f;
      const float py = static_cast<float>(y) + 0.5f;
      const float cx = std::clamp(px, kRadius, kSize - kRadius);
      const float cy = std::clamp(py, kRadius, kSize - kRadius);
      const float outside = std::hypot(px - cx, py - cy) - kRadius;
      uint8_t* p = &rgba[static_cast<size_t>((y * kSize + x) * 4)];
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<uint8_t>(std::clamp(0.5f - outside, 0.0f, 1.0f) * 255);
    }
  }
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->name = "chat_bubble";
  sprite->texture = device.CreateTexture(kSize, kSize, rgba.data());
  sprite->source = {0, 0, kSize, kSize};
  sprite->width = sprite->height = kSize;
  sprite->border = {40, 40, 40, 40};
  return sprite;
}

}  // namespace

ChatView::ChatView(Node& parent, ChatUIComponent& chat, engine::RenderDevice* device, ChatCellStyle style)
    : chat_(chat), style_(style) {
  if (device) bubble_ = MakeBubble(*device);

  root_ = &parent.CreateChild("Chat");
  root_->Transform().SetStretch();
  auto& background = root_->AddComponent<eui::Image>();  // the background picture
  background.SetColor(style_.background);
  auto showBackground = [this, &background](const std::string& name) {
    if (name.empty()) {
      background.SetSprite(nullptr);
      background.SetColor(style_.background);  // no picture: the chat's own colour shows
      return;
    }
    engine::SpritePtr sprite = sprites_ ? sprites_(name) : nullptr;
    background.SetSprite(sprite);
    background.SetColor(sprite ? engine::Color{255, 255, 255, 255} : style_.background);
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
  list_->SetDataSource(this);
  list_->SetSpacing(16);
  auto scrolled = [this](eui::ListView&, float) {
    if (onScrolled) onScrolled();
  };
  list_->OnScrolled().AddListener(std::move(scrolled));
  auto visibility = [this](eui::CellView& cell) { OnCellViewVisibilityChanged(cell); };
  list_->OnCellViewVisibilityChanged().AddListener(std::move(visibility));

  // The cell templates with this view's sizes and colours.
  NormalDialogTemplate dialog;
  dialog.maxWidth = style_.bubbleTextWidth;
  dialog.textPadding = {2 * style_.bubblePadding, 2 * style_.bubblePadding};
  dialog.fontSize = style_.fontSize;
  dialog.sideMargin = style_.sideMargin;
  dialog.ink = style_.ink;
  dialog.bubble = style_.otherBubble;
  dialog.ownBubble = style_.ownBubble;
  NormalDialogTemplate system = dialog;
  system.maxWidth = style_.systemTextWidth;
  system.textPadding = {4 * style_.systemPadding, 2 * style_.systemPadding};
  system.fontSize = style_.fontSize * 0.85f;
  system.bubble = system.ownBubble = style_.systemPill;
  system.ink = style_.nameInk;
  ImageTemplate image;
  image.imageMaxWidth = style_.imageMaxWidth;
  image.imageMaxHeight = style_.imageMaxHeight;
  image.contentPaddingHeight = style_.contentPaddingHeight;
  image.sideMargin = style_.sideMargin;
  ThumbnailTemplate thumbnail;
  thumbnail.nameFontSize = style_.nameFontSize;
  thumbnail.nameWidth = style_.bubbleTextWidth;
  thumbnail.sideMargin = style_.sideMargin + 12;
  thumbnail.nameInk = style_.nameInk;
  SelectTemplate select;
  select.maxTextWidth = style_.buttonTextWidth;
  select.textPadding = {2 * style_.buttonPadding + 120, 2 * style_.buttonPadding};
  select.contentPaddingHeight = 2 * style_.buttonSpacing;
  select.fontSize = style_.fontSize;
  select.badgeFontSize = style_.nameFontSize;
  select.button = style_.button;
  select.ink = style_.nameInk;
  templates_ = std::make_unique<TemplateManager>(bubble_, dialog, system, image, thumbnail, select);

  overlays_ = &BuildChatOverlays(*root_, chat_, style_, bubble_);

  auto measure = [this](const vantor::data::SavedChatData& item) { return Measure(item.id, item.isNameCell); };
  chat_.SetCellMeasure(measure);
  chat_.SetScroller(this);
}

ChatView::~ChatView() {
  chat_.SetBackgroundView(nullptr);
  chat_.imagePopoverUIComponent.SetPictureLookup(nullptr);
  chat_.focusedChatPopoverUIComponent.SetView(nullptr, nullptr);
  chat_.monologPopoverUIComponent.SetView(nullptr, nullptr);
  chat_.imagePopoverUIComponent.SetView(nullptr, nullptr);
  chat_.animationPopoverUIComponent.SetView(nullptr, nullptr);
  if (list_) list_->SetDataSource(nullptr);
  chat_.SetCellMeasure(nullptr);
  if (chat_.GetScroller() == this) {
    chat_.StopChat();
    chat_.SetScroller(nullptr);
  }
}

void ChatView::SetSpriteLookup(SpriteLookup lookup) {
  sprites_ = std::move(lookup);
  auto size = [this](const std::string& name) -> std::optional<Vec2> {
    engine::SpritePtr sprite = sprites_ ? sprites_(name) : nullptr;
    if (!sprite) return std::nullopt;
    return Vec2{sprite->width, sprite->height};
  };
  chat_.imagePopoverUIComponent.SetPictureLookup(std::move(size));
}

Vec2 ChatView::PictureSize(float w, float h) const {
  if (w <= 0 || h <= 0) return {style_.pictureMissing, style_.pictureMissing};
  if (w > h) return {style_.imageMaxWidth, h / w * style_.imageMaxWidth};
  return {w / h * style_.imageMaxHeight, style_.imageMaxHeight};
}

float ChatView::ViewHeight() const { return scroll_->ViewportHeight(); }

void ChatView::SetViewExtraHeight(float extra) { view_->Transform().SetSizeDelta({0, extra}); }

float ChatView::Measure(int chatId, bool isNameCell) const {
  const ChatData* r = DataBaseManager::Ins().GetChatData(chatId);
  if (!r) return 1;
  // A cell of the record's template that is never shown fills itself and reports the height, so
  // the height kept in the saved list is the one the shown cell will report.
  const eChatCellViewTemplate t = ChatCellViewTemplateFor(*r, isNameCell);
  std::unique_ptr<Node>& scratch = measureCells_[static_cast<size_t>(t)];
  if (!scratch) {
    const engine::NodeTemplate* found = templates_->Find(ChatCellViewTemplateName(t));
    if (found) scratch = found->Instantiate();
  }
  ChatCellView* cell = scratch ? scratch->GetComponent<ChatCellView>() : nullptr;
  if (!cell) return 1;
  if (auto* picture = dynamic_cast<ImageCell*>(cell)) picture->SetSpriteLookup(sprites_);
  float height = 0;
  cell->SetData(chatId, height);
  return height;
}

int ChatView::GetNumberOfCells(eui::ListView&) { return chat_.GetNumberOfCells(); }

float ChatView::GetCellViewSize(eui::ListView&, int dataIndex) { return chat_.GetCellViewSize(dataIndex); }

eui::CellView* ChatView::GetCellView(eui::ListView& list, int dataIndex, int) {
  auto& item = chat_.SaveChatDataList().at(static_cast<size_t>(dataIndex));
  const ChatData* r = DataBaseManager::Ins().GetChatData(item.id);
  if (!r) return nullptr;
  const eChatCellViewTemplate t = ChatCellViewTemplateFor(*r, item.isNameCell);
  ChatCellView* cell = templates_->GetChatCellView(chat_, list, static_cast<int>(t), 0);
  // The cell must be of the class its record needs (a template registered under a wrong name is not shown).
  bool right = false;
  switch (KindOf(t)) {
    case CellKind::Name: right = cell != nullptr; break;
    case CellKind::Talk:
    case CellKind::System: right = dynamic_cast<NormalDialogCell*>(cell) != nullptr; break;
    case CellKind::Picture: right = dynamic_cast<ImageCell*>(cell) != nullptr; break;
    case CellKind::Choice: right = dynamic_cast<SelectCell*>(cell) != nullptr; break;
    case CellKind::Empty: right = cell != nullptr; break;
  }
  if (!right) return nullptr;
  if (auto* picture = dynamic_cast<ImageCell*>(cell)) picture->SetSpriteLookup(sprites_);
  if (auto* speaker = dynamic_cast<ThumbnailCell*>(cell)) speaker->SetSpriteLookup(sprites_);
  cell->SetData(item.id, item.height);
  auto callback = [this](int a, int b) { OnChatCellCB(a, b); };
  cell->SetEventCallBack(std::move(callback));
  if (fonts_) fonts_->ChangeFont(&cell->GetNode());
  return cell;
}

void ChatView::OnCellViewVisibilityChanged(eui::CellView& cell) {
  if (auto* chatCell = dynamic_cast<ChatCellView*>(&cell)) chatCell->OnVisibilityChanged();
}

}  // namespace vantor::ui
