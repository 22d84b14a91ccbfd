#include "game/story/ChatOverlays.h"

#include <algorithm>
#include <string>

#include "engine/text/TextLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/localisation/StringTable.h"
#include "game/story/ChatText.h"
#include "game/story/ChatUIComponent.h"
#include "game/story/FocusedChatPopoverUIComponent.h"
#include "game/story/ImagePopoverUIComponent.h"
#include "game/story/MonologPopoverUIComponent.h"
#include "game/tables/ChatData.h"
#include "game/tables/DataBaseManager.h"

namespace vantor::ui {

using engine::Node;
using engine::Vec2;
namespace eui = engine::ui;
namespace text = engine::text;

namespace {

text::TextStyle TextStyleOf(float size, engine::Color color, text::TextAlignment align) {
  text::TextStyle style;
  style.fontSize = size;
  style.color = color;
  style.alignment = align;
  return style;
}

Node& OverlayPanel(Node& parent, const char* name, engine::Color backdrop) {
  Node& n = parent.CreateChild(name);
  n.Transform().SetStretch();
  auto& image = n.AddComponent<eui::Image>();
  image.SetColor(backdrop);
  image.SetRaycastTarget(false);  // taps go through to the chat's tap rule
  n.SetActive(false);
  return n;
}

Node& Centered(Node& parent, const char* name, Vec2 position, Vec2 size) {
  Node& n = parent.CreateChild(name);
  n.Transform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  n.Transform().SetPivot({0.5f, 0.5f});
  n.Transform().SetAnchoredPosition(position);
  n.Transform().SetSizeDelta(size);
  return n;
}

eui::Text& TextIn(Node& parent, const text::TextStyle& style) {
  Node& n = parent.CreateChild("Text");
  n.Transform().SetStretch();
  auto& t = n.AddComponent<eui::Text>();
  t.SetStyle(style);
  t.SetRaycastTarget(false);
  return t;
}

}  // namespace

Node& BuildChatOverlays(Node& root, ChatUIComponent& chat_, const ChatCellStyle& style_, const engine::SpritePtr& bubble_) {
  Node* overlays_ = &root.CreateChild("Overlays");
  overlays_->Transform().SetStretch();

  // The focused dialog: a large portrait and an enlarged bubble at the bottom.
  FocusedChatPopoverUIComponent& focused = chat_.focusedChatPopoverUIComponent;
  Node& f = OverlayPanel(*overlays_, "Focused", {10, 12, 24, 150});
  Node& portrait = f.CreateChild("Portrait");
  portrait.Transform().SetAnchors({0, 0}, {0, 0});
  portrait.Transform().SetPivot({0, 0});
  portrait.Transform().SetAnchoredPosition({40, 260});
  const Vec2 portraitSize = focused.PortraitSize(500, 1000);
  portrait.Transform().SetSizeDelta(portraitSize);
  portrait.AddComponent<eui::Image>().SetColor({120, 132, 170, 255});
  auto& portraitName = TextIn(portrait, TextStyleOf(48, style_.nameInk, text::TextAlignment::UpperCenter));
  Node& fb = f.CreateChild("Bubble");
  fb.Transform().SetAnchors({0.5f, 0}, {0.5f, 0});
  fb.Transform().SetPivot({0.5f, 0});
  fb.Transform().SetAnchoredPosition({0, 60});
  auto& fbImage = fb.AddComponent<eui::Image>();
  fbImage.SetColor(style_.otherBubble);
  if (bubble_) {
    fbImage.SetSprite(bubble_);
    fbImage.SetType(eui::Image::Type::Sliced);
  }
  auto& fbText = TextIn(fb, TextStyleOf(style_.fontSize * 1.2f, style_.ink, text::TextAlignment::MiddleLeft));
  fbText.GetNode().Transform().SetSizeDelta({-100, -100});
  auto fillFocused = [&portraitName, &fb, &fbText](int id) {
    const ChatData* r = DataBaseManager::Ins().GetChatData(id);
    if (!r) return;
    portraitName.SetText(ChatText::Speaker(*r));
    const std::string shown = Manager::StringTable().ChatLang(id).content;
    const float width = 880;
    const auto metrics = text::TextSystem::Instance().Measure(shown, fbText.Style(), width);
    fb.Transform().SetSizeDelta({width + 100, metrics.preferredHeight + 100});
    fbText.SetText(shown);
  };
  focused.SetView(&f, std::move(fillFocused));

  // The monologue: a panel with the speaker's thumbnail and the text.
  MonologPopoverUIComponent& monolog = chat_.monologPopoverUIComponent;
  Node& m = OverlayPanel(*overlays_, "Monolog", {0, 0, 0, 90});
  Node& panel = Centered(m, "Panel", {0, 0}, monolog.PanelSize(0));
  auto& panelImage = panel.AddComponent<eui::Image>();
  panelImage.SetColor({24, 28, 44, 230});
  if (bubble_) {
    panelImage.SetSprite(bubble_);
    panelImage.SetType(eui::Image::Type::Sliced);
  }
  Node& thumb = panel.CreateChild("Thumbnail");
  thumb.Transform().SetAnchors({0.5f, 1}, {0.5f, 1});
  thumb.Transform().SetPivot({0.5f, 1});
  thumb.Transform().SetAnchoredPosition({0, -60});
  thumb.Transform().SetSizeDelta({200, 200});
  auto& thumbImage = thumb.AddComponent<eui::Image>();
  thumbImage.SetColor({120, 132, 170, 255});
  if (bubble_) {
    thumbImage.SetSprite(bubble_);
    thumbImage.SetType(eui::Image::Type::Sliced);
  }
  Node& mt = Centered(panel, "Words", {0, -140}, monolog.defaultTextRectSize);
  auto& mText = TextIn(mt, TextStyleOf(style_.fontSize * 1.1f, style_.nameInk, text::TextAlignment::UpperCenter));
  auto fillMonolog = [&monolog, &panel, &thumb, &mt, &mText](int id) {
    const ChatData* r = DataBaseManager::Ins().GetChatData(id);
    if (!r) return;
    const bool hasThumbnail = r->thumbnail != 0;
    thumb.SetActive(hasThumbnail);
    mt.Transform().SetAnchoredPosition({0, hasThumbnail ? -140.0f : 0.0f});
    mText.SetAlignment(hasThumbnail ? text::TextAlignment::UpperCenter : text::TextAlignment::MiddleLeft);
    const std::string shown = ChatText::ForRecord(*r);
    mText.SetText(shown);
    const auto metrics = text::TextSystem::Instance().Measure(shown, mText.Style(), monolog.defaultTextRectSize.x);
    const float hh = std::max(metrics.preferredHeight, monolog.defaultTextRectSize.y);
    mt.Transform().SetSizeDelta({std::min(metrics.preferredWidth, monolog.defaultTextRectSize.x), hh});
    panel.Transform().SetSizeDelta(monolog.PanelSize(metrics.preferredHeight));
  };
  monolog.SetView(&m, std::move(fillMonolog));

  // The forced picture: across the overlay's width, in the picture's proportion.
  ImagePopoverUIComponent& picture = chat_.imagePopoverUIComponent;
  Node& p = OverlayPanel(*overlays_, "Picture", {0, 0, 0, 170});
  Node& content = Centered(p, "Content", {0, 0}, {1080, 540});
  content.AddComponent<eui::Image>().SetColor({200, 206, 222, 255});
  auto& pictureName = TextIn(content, TextStyleOf(style_.fontSize, style_.ink, text::TextAlignment::MiddleCenter));
  auto fillPicture = [&picture, &content, &pictureName](int id) {
    content.Transform().SetSizeDelta(picture.LastContentSize());
    pictureName.SetText(Manager::StringTable().ChatLang(id).content);
  };
  picture.SetView(&p, std::move(fillPicture));

  // The video clip: a dark frame while the clip would play.
  Node& v = OverlayPanel(*overlays_, "Video", {0, 0, 0, 220});
  Node& frame = Centered(v, "Frame", {0, 0}, {1080, 720});
  frame.AddComponent<eui::Image>().SetColor({30, 30, 36, 255});
  TextIn(frame, TextStyleOf(style_.fontSize, style_.nameInk, text::TextAlignment::MiddleCenter)).SetText("video clip");
  chat_.animationPopoverUIComponent.SetView(&v, nullptr);
  return *overlays_;
}

}  // namespace vantor::ui
