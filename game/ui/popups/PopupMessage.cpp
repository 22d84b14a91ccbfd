/*
 * Fits a pooled message box to its text and buttons and ends its showing. A SetupElement call
 * measures the text first, then the buttons, then sizes the background from both; PlaceContent
 * comes last because it reads the finished background height. Button presses run only the action
 * the caller gave, so closing on a press is up to that action. Dispose takes the message off the
 * screen and runs the close callback, and the same instance can then be set up again for another
 * showing.
 */
#include "game/ui/popups/PopupMessage.h"

#include <algorithm>
#include "engine/core/Log.h"
#include "engine/node/Node.h"
#include "game/localisation/FontManager.h"
#include "game/ui/popups/TicketCostNotice.h"

namespace vantor::UIExtension {

using Axis = engine::RectTransform::Axis;

void PopupMessage::SetupElement(const std::string& mainString, Action myOnCloseCallBack, bool _screenTouchClose) {
  screenTouchClose = _screenTouchClose;
  _onCloseCallBack = std::move(myOnCloseCallBack);
  if (ticketCostNotice) ticketCostNotice->SetData(mainString);
  // A ticket-cost message is built without main text and background, so its setup ends once the
  // notice has the string.
  if (!mainText || !backgroundImageRect) return;
  LayoutTextOnly(mainString);
}

void PopupMessage::LayoutTextOnly(const std::string& mainString) {
  const float textHeight = LayoutMainText(mainString);
  // With the default sizes, a 200 high text needs 320 and the box stays at 420; a 400 high text
  // makes it 520.
  backgroundImageRect->SetSizeWithCurrentAnchors(Axis::Vertical,
                                                 std::max(defaultMessageHeight, textHeight + contentPadding));
  PlaceContent(textHeight, 0);
}

void PopupMessage::SetupElement(const std::string& mainString, const std::string& buttonString, Action buttonOnClick,
                                Action myOnCloseCallBack) {
  // Stored ahead of the early returns, so Dispose still runs the callback of a message that could
  // not be laid out in full.
  _onCloseCallBack = std::move(myOnCloseCallBack);
  if (!mainText || !backgroundImageRect) return;
  if (buttons.empty()) {
    engine::Log::Error("PopupMessage::SetupElement: message '", GetNode().Name(),
                       "' has no button for \"", buttonString, "\"; it shows its text only");
    LayoutTextOnly(mainString);
    return;
  }
  const float textHeight = LayoutMainText(mainString);
  const engine::Vec2 size = LayoutButton(0, buttonString, std::move(buttonOnClick));
  buttons[0]->Transform().SetAnchoredPositionX(0);
  // A 300 high text with an 88 high button gives 300 + 88 + 48 + 120 = 556.
  backgroundImageRect->SetSizeWithCurrentAnchors(
      Axis::Vertical, std::max(defaultMessageHeight, textHeight + size.y + contentSpacing + contentPadding));
  PlaceContent(textHeight, size.y);
}

void PopupMessage::SetupElement(const std::string& mainString, const std::string& button1String,
                                Action button1OnClick, const std::string& button2String, Action button2OnClick,
                                Action myOnCloseCallBack) {
  _onCloseCallBack = std::move(myOnCloseCallBack);
  if (!mainText || !backgroundImageRect) return;
  if (buttons.size() < 2) {
    engine::Log::Error("PopupMessage::SetupElement: message '", GetNode().Name(), "' has ", buttons.size(),
                       " button(s), not two; it shows its text only");
    LayoutTextOnly(mainString);
    return;
  }
  const float textHeight = LayoutMainText(mainString);
  const engine::Vec2 size0 = LayoutButton(0, button1String, std::move(button1OnClick));
  const engine::Vec2 size1 = LayoutButton(1, button2String, std::move(button2OnClick));
  // The lower button takes the other's size; with equal heights button 1 takes button 0's.
  const engine::Vec2 size = size0.y < size1.y ? size1 : size0;
  // Both widths are already equal, since each is buttonTextMaxWidth plus padding; only the heights
  // can differ.
  for (size_t i = 0; i < 2; ++i) buttons[i]->Transform().SetSize(size);
  // For a width of 340 and a spacing of 40 the offset is 190: the centres lie 380 apart, which
  // leaves the 40 between the buttons.
  const float offset = (size.x + buttonSpacing) / 2;
  buttons[0]->Transform().SetAnchoredPositionX(-offset);
  buttons[1]->Transform().SetAnchoredPositionX(offset);
  backgroundImageRect->SetSizeWithCurrentAnchors(
      Axis::Vertical, std::max(defaultMessageHeight, textHeight + size.y + contentSpacing + contentPadding));
  PlaceContent(textHeight, size.y);
}

float PopupMessage::LayoutMainText(const std::string& mainString) {
  mainText->SetText(mainString);
  engine::RectTransform& rect = mainText->Transform();
  // The width is fixed before the height is asked for, because the number of wrapped lines depends
  // on it.
  rect.SetSizeWithCurrentAnchors(Axis::Horizontal, mainTextMaxWidth);
  const float height = mainText->PreferredHeight();
  rect.SetSizeWithCurrentAnchors(Axis::Vertical, height);
  return height;
}

engine::Vec2 PopupMessage::LayoutButton(size_t index, const std::string& label, Action onClick) {
  Button& button = *buttons[index];
  engine::Vec2 labelSize{buttonTextMaxWidth, 0};
  if (button.text) {
    button.text->SetText(label);
    engine::RectTransform& rect = button.text->Transform();
    rect.SetSizeWithCurrentAnchors(Axis::Horizontal, buttonTextMaxWidth);
    labelSize.y = button.text->PreferredHeight();
    rect.SetSizeWithCurrentAnchors(Axis::Vertical, labelSize.y);
  }
  // A button without a text component keeps a label height of 0, so its height is the padding
  // alone.
  const engine::Vec2 size = labelSize + buttonPadding;
  button.Transform().SetSize(size);
  // A reused instance still carries the listener of its last showing, which would otherwise fire
  // together with the new one.
  button.OnClick().RemoveAllListeners();
  if (onClick) button.OnClick().AddListener(std::move(onClick));
  return size;
}

void PopupMessage::PlaceContent(float textHeight, float buttonHeight) {
  // The text sits in the middle of the room above the buttons; the buttons sit on the bottom
  // padding. Both are anchored to the background's top and bottom edges respectively.
  const float background = backgroundImageRect->Size().y;
  const float below = buttonHeight > 0 ? buttonHeight + contentSpacing : 0;
  const float room = background - contentPadding - below;
  // The y value is negative because the text hangs from the top edge. For a 420 high box, a 100
  // high text and no button, the room is 300, the spare 200, and the text starts 60 + 100 = 160
  // below the top.
  mainText->Transform().SetAnchoredPositionY(-(contentPadding / 2 + std::max(0.0f, room - textHeight) / 2));
  for (Button* b : buttons) b->Transform().SetAnchoredPositionY(contentPadding / 2);
}

void PopupMessage::Dispose() {
  ignoreBackKey = false;
  // A message that is already hidden is neither counted nor recycled again, but a callback still
  // stored on it does run.
  if (IsShowing()) {
    ++disposals_;
    engine::pool::ObjectPool* pool = pool_.Get();
    if (!pool || !pool->Recycle(GetNode())) GetNode().SetActive(false);
  }
  // Taken out before it runs: the callback may open a new message on this very instance.
  Action callback = std::move(_onCloseCallBack);
  // A moved-from std::function has no guaranteed state; clearing it makes sure a second Dispose
  // finds nothing to run.
  _onCloseCallBack = nullptr;
  if (callback) callback();
}

bool PopupMessage::IsShowing() const {
  const engine::Node& node = GetNode();
  if (!node.ActiveSelf()) return false;
  const engine::pool::ObjectPool* pool = pool_.Get();
  // A message waiting under the pool's node counts as not showing, even if its own active flag is
  // still set.
  return !(pool && node.Parent() == &pool->GetNode());
}

void PopupMessage::ChangeFont(Manager::FontManager& myFontManager) { myFontManager.ChangeTextFont(&GetNode()); }

void PopupMessage::OnPointerClick(engine::ui::PointerEventData&) {
  if (screenTouchClose) Dispose();
}

}  // namespace vantor::UIExtension
