/*
 * Builds the node trees of the five message types from the sizes, colours and sprites of a
 * PopupMessageLook. The four box messages share one path: a backdrop root, then a panel with its
 * text, then as many buttons as the type needs; the notice adds a badge to that. The ticket-cost
 * message has a bubble of its own in place of the box. Each builder stores pointers to the parts
 * in the PopupMessage on the root, and the caller owns the returned tree. Text, button and panel
 * heights set here are starting values that PopupMessage replaces when it is set up.
 */
#include "game/ui/popups/PopupTemplates.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/SkinPicture.h"
#include "game/ui/Button.h"
#include "game/ui/popups/PopupMessage.h"
#include "game/ui/popups/TicketCostNotice.h"

namespace vantor::UIExtension {

namespace {

using engine::Node;
using engine::Vec2;
namespace ui = engine::ui;

void Place(Node& n, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
  engine::RectTransform& t = n.Transform();
  // Both anchors are the same point, so the size delta is the node's real size and the position is
  // an offset from that point.
  t.SetAnchors(anchor, anchor);
  t.SetPivot(pivot);
  t.SetAnchoredPosition(position);
  t.SetSizeDelta(size);
}

ui::Text& MakeText(Node& node, float fontSize, engine::Color colour) { return ui::AddLabel(node, fontSize, colour); }

// The root of every message: stretched over the popup root, a dim backdrop that takes taps.
std::unique_ptr<Node> MakeRoot(const std::string& name, engine::Color backdrop) {
  auto root = std::make_unique<Node>(name);
  root->Transform().SetStretch();
  // The image covers the same node that later gets the PopupMessage, so a tap on the backdrop
  // arrives at its OnPointerClick.
  root->AddComponent<ui::Image>().SetColor(backdrop);
  return root;
}

Button& MakeButton(Node& parent, const std::string& name, const PopupMessageLook& look) {
  Node& n = parent.CreateChild(name);
  // Anchor and pivot are at the bottom centre, which PopupMessage relies on when it lifts the
  // button by half the content padding.
  Place(n, {0.5f, 0}, {0.5f, 0}, {0, look.contentPadding / 2},
        {look.buttonTextMaxWidth + look.buttonPadding.x, look.buttonPadding.y + look.buttonFontSize});
  // Whether the sprite exists decides which set of colours the button gets below.
  const bool skinned = SkinSprite(look.buttonSprite) != nullptr;
  SkinPicture(n, look.buttonSprite, look.buttonNormal, look.buttonFallback);
  auto& button = n.AddComponent<Button>();
  button.transitionDuration = look.buttonTransition;
  if (!skinned) {
    // A plain rectangle shows its colour through the button's colours.
    button.colorOnNormal = look.buttonFallback;
    // Pressed is four fifths of the fallback colour with the alpha kept: 200 becomes 160. The
    // product is computed as int, so 255 * 4 does not overflow before the division.
    button.colorOnPressed = {static_cast<uint8_t>(look.buttonFallback.r * 4 / 5),
                             static_cast<uint8_t>(look.buttonFallback.g * 4 / 5),
                             static_cast<uint8_t>(look.buttonFallback.b * 4 / 5), look.buttonFallback.a};
  } else {
    button.colorOnNormal = look.buttonNormal;
    button.colorOnPressed = look.buttonPressed;
  }
  button.colorOnDisabled = look.buttonDisabled;
  Node& label = n.CreateChild("Label");
  Place(label, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {look.buttonTextMaxWidth, look.buttonFontSize});
  button.text = &MakeText(label, look.buttonFontSize, look.buttonText);
  return button;
}

// Background and main text, wired into the message.
PopupMessage& MakeBox(Node& root, const PopupMessageLook& look) {
  auto& message = root.AddComponent<PopupMessage>();
  // The layout code reads these fields from the message, so the look's values must replace the
  // class defaults before the first setup.
  message.defaultMessageHeight = look.defaultMessageHeight;
  message.contentPadding = look.contentPadding;
  message.contentSpacing = look.contentSpacing;
  message.mainTextMaxWidth = look.mainTextMaxWidth;
  message.buttonTextMaxWidth = look.buttonTextMaxWidth;
  message.buttonPadding = look.buttonPadding;
  message.buttonSpacing = look.buttonSpacing;

  Node& background = root.CreateChild("Background");
  // With a centred pivot the box grows evenly both ways: from 420 to 556 it gains 68 above and 68
  // below.
  Place(background, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {look.width, look.defaultMessageHeight});
  SkinPicture(background, look.panelSprite, look.panel, look.panelFallback);
  message.backgroundImageRect = &background.Transform();

  Node& text = background.CreateChild("MainText");
  // The text hangs from the top edge by its own top, so a negative y moves it down; PlaceContent
  // counts on this anchoring.
  Place(text, {0.5f, 1}, {0.5f, 1}, {0, -look.contentPadding / 2}, {look.mainTextMaxWidth, look.mainFontSize});
  message.mainText = &MakeText(text, look.mainFontSize, look.text);
  return message;
}

std::unique_ptr<Node> BuildWithButtons(const std::string& name, const PopupMessageLook& look, int count) {
  auto root = MakeRoot(name, look.backdrop);
  PopupMessage& message = MakeBox(*root, look);
  // MakeBox names this node, and the result is used unchecked, so the two names must stay the
  // same.
  Node& background = *root->Find("Background");
  for (int i = 0; i < count; ++i) {
    // The order fixes the index PopupMessage uses: in a two-button message, Button0 goes to the
    // left and Button1 to the right.
    message.buttons.push_back(&MakeButton(background, "Button" + std::to_string(i), look));
  }
  return root;
}

}  // namespace

std::unique_ptr<engine::Node> BuildNoButtonMessage(const PopupMessageLook& look) {
  return BuildWithButtons("NoButtonMessage", look, 0);
}

std::unique_ptr<engine::Node> BuildOneButtonMessage(const PopupMessageLook& look) {
  return BuildWithButtons("OneButtonMessage", look, 1);
}

std::unique_ptr<engine::Node> BuildTwoButtonMessage(const PopupMessageLook& look) {
  return BuildWithButtons("TwoButtonMessage", look, 2);
}

std::unique_ptr<engine::Node> BuildNoticeMessage(const PopupMessageLook& look) {
  // Built as a one-button box, so the one-button SetupElement serves it unchanged.
  auto root = BuildWithButtons("NoticeMessage", look, 1);
  // The notice wears an information badge on the top edge of its box: a white sign on a dot.
  Node& background = *root->Find("Background");
  Node& badge = background.CreateChild("NoticeBadge");
  // The badge's centre is tied to the middle of the top edge, so half of it stands above the box
  // and it follows the edge when the box grows.
  Place(badge, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {look.noticeIconSize, look.noticeIconSize});
  auto& dot = SkinPicture(badge, look.noticeBadgeSprite, {255, 255, 255, 255}, look.buttonFallback);
  dot.SetPreserveAspect(true);
  // The badge is decoration and must not catch taps.
  dot.SetRaycastTarget(false);
  Node& icon = badge.CreateChild("NoticeIcon");
  icon.Transform().SetStretch();
  // On a stretched node a negative size delta is an inset: for a badge of 90 the sign is 60 wide,
  // with 15 free on each side. It has to follow SetStretch, which sets up the anchors it is
  // measured against.
  icon.Transform().SetSizeDelta({-look.noticeIconSize / 3, -look.noticeIconSize / 3});
  auto& sign = SkinPicture(icon, look.noticeIconSprite, {255, 255, 255, 255}, {255, 255, 255, 255});
  sign.SetPreserveAspect(true);
  sign.SetRaycastTarget(false);
  return root;
}

std::unique_ptr<engine::Node> BuildTicketCostNoticeMessage(const PopupMessageLook& look) {
  // A light backdrop: the bubble explains a cost, it does not interrupt like a box does.
  engine::Color backdrop = look.backdrop;
  // Integer division: an alpha of 180 becomes 60.
  backdrop.a = static_cast<uint8_t>(backdrop.a / 3);
  auto root = MakeRoot("TicketCostNoticeMessage", backdrop);
  // Main text, background and buttons stay unset here, so only the text-only SetupElement can show
  // a string in this message.
  auto& message = root->AddComponent<PopupMessage>();

  Node& holder = root->CreateChild("MessageBubble");
  Place(holder, {0.5f, 0.5f}, {0.5f, 0.5f}, look.bubblePosition, look.bubbleBaseSize);
  Node& bubble = holder.CreateChild("BubbleImage");
  Place(bubble, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, look.bubbleBaseSize);
  SkinPicture(bubble, look.bubbleSprite, look.bubble, look.panelFallback);

  Node& icon = bubble.CreateChild("TicketIcon");
  const float iconRoom = look.ticketIconSize + look.bubbleTextPadding;  // the icon left of the text
  Place(icon, {0, 0.5f}, {0, 0.5f}, {look.bubbleTextPadding * 2, 0}, {look.ticketIconSize, look.ticketIconSize});
  auto& iconImage = SkinPicture(icon, look.ticketIconSprite, {255, 255, 255, 255}, look.buttonFallback);
  iconImage.SetPreserveAspect(true);
  iconImage.SetRaycastTarget(false);

  Node& textNode = bubble.CreateChild("Text");
  // Half the icon's room shifts the text to the middle of what remains beside it: an icon of 60
  // with a padding of 20 takes 80, so the text moves 40 to the right.
  Place(textNode, {0.5f, 0.5f}, {0.5f, 0.5f}, {iconRoom / 2, 0}, {look.bubbleTextMaxWidth, look.bubbleFontSize});

  auto& notice = holder.AddComponent<TicketCostNotice>();
  notice.m_MessageBubble = &holder;
  notice.m_MessageBubblePosition = look.bubblePosition;
  notice.m_BubbleImgRect = &bubble.Transform();
  // The same base size the bubble was placed with, so the notice starts from the dimensions
  // already on screen.
  notice.m_BubbleImgBaseSize = look.bubbleBaseSize;
  notice.m_TextMaxWidth = look.bubbleTextMaxWidth;
  notice.textPadding = look.bubbleTextPadding;
  notice.text = &MakeText(textNode, look.bubbleFontSize, look.text);
  // Through this link SetupElement hands the string to the bubble.
  message.ticketCostNotice = &notice;
  return root;
}

}  // namespace vantor::UIExtension
