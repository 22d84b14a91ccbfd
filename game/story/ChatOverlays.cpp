#include "game/story/ChatOverlays.h"

#include <string>
#include <utility>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/story/ChatUIComponent.h"
#include "game/story/FocusedChatPopoverUIComponent.h"
#include "game/story/ImagePopoverUIComponent.h"
#include "game/story/MonologPopoverUIComponent.h"

namespace vantor::ui {

using engine::Node;
using engine::Vec2;
namespace eui = engine::ui;
namespace text = engine::text;

namespace {

constexpr engine::Color kWhite{255, 255, 255, 255};

// A hidden overlay over the whole chat, its backdrop dimming the conversation.
Node& OverlayPanel(Node& parent, const char* name, engine::Color backdrop) {
  Node& n = parent.CreateChild(name);
  n.Transform().SetStretch();
  auto& image = n.AddComponent<eui::Image>();
  image.SetColor(backdrop);
  image.SetRaycastTarget(false);  // taps go through to the chat's tap rule
  n.SetActive(false);
  return n;
}

// A node placed by one anchor point of its parent (the pivot at the same point).
Node& Placed(Node& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size) {
  Node& n = parent.CreateChild(name);
  n.Transform().SetAnchors(anchor, anchor);
  n.Transform().SetPivot(anchor);
  n.Transform().SetAnchoredPosition(position);
  n.Transform().SetSizeDelta(size);
  return n;
}

eui::Image& Picture(Node& node, engine::Color color) {
  auto& image = node.AddComponent<eui::Image>();
  image.SetColor(color);
  image.SetRaycastTarget(false);
  return image;
}

eui::Image& Bubble(Node& node, engine::Color color, const engine::SpritePtr& bubble) {
  auto& image = Picture(node, color);
  if (bubble) {
    image.SetSprite(bubble);
    image.SetType(eui::Image::Type::Sliced);
  }
  return image;
}

}  // namespace

Node& BuildChatOverlays(Node& root, ChatUIComponent& chat, const ChatCellStyle& style, const engine::SpritePtr& bubble,
                        const ChatOverlayStyle& look) {
  Node& overlays = root.CreateChild("Overlays");
  overlays.Transform().SetStretch();

  // The focused dialog: the portrait stands at the left on the reserved strip at the bottom of
  // the chat (imageFixedHeight + contentPadding high); the enlarged bubble lies across its lower
  // part, the speaker's name in a tag on the bubble's upper edge.
  FocusedChatPopoverUIComponent& focused = chat.focusedChatPopoverUIComponent;
  Node& f = OverlayPanel(overlays, "Focused", look.focusedBackdrop);
  Node& portrait = Placed(f, "Portrait", {0, 0}, {look.portraitLeft, focused.contentPadding},
                          focused.PortraitSize(1, 2));
  focused.profileImage = engine::ComponentHandle<eui::Image>(&Picture(portrait, kWhite));
  portrait.SetActive(false);
  Node& fb = Placed(f, "Bubble", {0.5f, 0}, {0, look.bubbleBottom}, focused.textPadding);
  focused.chatBackground = engine::ComponentHandle<eui::Image>(&Bubble(fb, style.otherBubble, bubble));
  Node& fbText = Placed(fb, "Text", {0.5f, 0.5f}, {0, 0}, {focused.textMaxWidth, 0});
  focused.text = engine::ComponentHandle<eui::Text>(
      &eui::AddLabel(fbText, style.fontSize * look.focusedFontScale, style.ink, text::TextAlignment::UpperLeft));
  Node& tag = Placed(fb, "Speaker", {0, 1}, {focused.textPadding.x / 2, -look.speakerTagHeight / 2},
                     {200, look.speakerTagHeight});
  tag.Transform().SetPivot({0, 0});
  Bubble(tag, style.button, bubble);
  Node& tagText = tag.CreateChild("Name");
  tagText.Transform().SetStretch();
  focused.speakerTag = tag.GetHandle();
  focused.speakerName = engine::ComponentHandle<eui::Text>(
      &eui::AddLabel(tagText, style.nameFontSize * 1.25f, style.nameInk, text::TextAlignment::MiddleCenter));
  focused.SetView(&f, nullptr);

  // The monologue: a panel in the middle, the speaker's picture at its top and the words below
  // it (or in its middle when there is no picture).
  MonologPopoverUIComponent& monolog = chat.monologPopoverUIComponent;
  monolog.animateOnActive = look.monologPulse;
  Node& m = OverlayPanel(overlays, "Monolog", look.monologBackdrop);
  monolog.thumbnailBlock = look.thumbnailTop + look.thumbnailSize + monolog.contentSpace / 2;
  Node& panel = Placed(m, "Panel", {0.5f, 0.5f}, {0, 0}, monolog.PanelSize(0, false));
  Bubble(panel, look.monologPanel, bubble);
  monolog.backgroundImageRectTransform = panel.GetHandle();
  Node& thumb = Placed(panel, "Thumbnail", {0.5f, 1}, {0, -look.thumbnailTop}, {look.thumbnailSize, look.thumbnailSize});
  auto& thumbImage = Picture(thumb, kWhite);
  thumbImage.SetPreserveAspect(true);
  monolog.thumbnailImage = engine::ComponentHandle<eui::Image>(&thumbImage);
  Node& words = Placed(panel, "Words", {0.5f, 1}, {0, -monolog.TextTop(true)}, monolog.defaultTextRectSize);
  monolog.text = engine::ComponentHandle<eui::Text>(
      &eui::AddLabel(words, style.fontSize * look.monologFontScale, style.nameInk, text::TextAlignment::UpperCenter));
  monolog.SetView(&m, nullptr);

  // The forced picture: across the overlay's width, in the picture's proportion.
  ImagePopoverUIComponent& picture = chat.imagePopoverUIComponent;
  Node& p = OverlayPanel(overlays, "Picture", look.pictureBackdrop);
  Node& content = Placed(p, "Content", {0.5f, 0.5f}, {0, 0}, {1080, 540});
  auto& contentImage = Picture(content, kWhite);
  contentImage.SetPreserveAspect(true);
  picture.contentImage = engine::ComponentHandle<eui::Image>(&contentImage);
  picture.SetView(&p, nullptr);

  // The video clip: a dark frame. The clip's picture (a RawImage the presenter is given with
  // SetRawImage) goes inside "Frame", stretched over it, by whoever owns the clip player's
  // lifetime (the game's window).
  Node& v = OverlayPanel(overlays, "Video", look.videoBackdrop);
  Node& frame = Placed(v, "Frame", {0.5f, 0.5f}, {0, 0}, look.videoFrameSize);
  Picture(frame, look.videoFrame);
  chat.animationPopoverUIComponent.SetView(&v, nullptr);

  return overlays;
}

void ConnectOverlaySprites(ChatUIComponent& chat, const OverlaySprites& sprites) {
  chat.focusedChatPopoverUIComponent.SetSpriteLookup(sprites);
  chat.monologPopoverUIComponent.SetSpriteLookup(sprites);
  chat.imagePopoverUIComponent.SetSpriteLookup(sprites);
}

}  // namespace vantor::ui
