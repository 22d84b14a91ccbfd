#pragma once
// One modal message box: a text, zero to two buttons, and a background that grows with them.
//
// The message lives in a pool (PopupMessageUtility made it); Dispose() hides it, hands it back to
// its pool and runs the close callback once. The fields point into the message's own subtree,
// which owns what they point at for the message's whole life.
//
// Sizes: the main text is mainTextMaxWidth wide and as high as it wants to be; a button is its
// label (buttonTextMaxWidth wide, as high as it wants) plus buttonPadding; the background keeps
// its width and is max(defaultMessageHeight, text + buttons + contentSpacing + contentPadding)
// high (text + contentPadding without buttons). Two buttons take the size of the higher one.
#include <functional>
#include <string>
#include <vector>
#include "engine/node/Component.h"
#include "engine/node/Geometry.h"
#include "engine/pool/ObjectPool.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Text.h"
#include "game/localisation/IChangeFont.h"
#include "game/ui/Button.h"

namespace vantor::UIExtension {

class TicketCostNotice;

class PopupMessage : public engine::Component, public engine::ui::IPointerClickHandler, public Manager::IChangeFont {
 public:
  using Action = std::function<void()>;

  float defaultMessageHeight = 420;
  float contentPadding = 120;  // top and bottom together
  float contentSpacing = 48;   // between the text and the buttons
  float mainTextMaxWidth = 760;
  float buttonTextMaxWidth = 260;
  engine::Vec2 buttonPadding{80, 48};
  float buttonSpacing = 40;    // between two buttons side by side
  engine::RectTransform* backgroundImageRect = nullptr;
  engine::ui::Text* mainText = nullptr;
  std::vector<Button*> buttons;
  TicketCostNotice* ticketCostNotice = nullptr;  // the ticket-cost message's speech bubble
  bool screenTouchClose = false;
  // The back key leaves this message alone (a waiting message that must not be dismissed);
  // cleared when the message is disposed, so a reused pool instance starts without it.
  bool ignoreBackKey = false;

  // Text only (no-button and ticket-cost messages).
  void SetupElement(const std::string& mainString, Action myOnCloseCallBack = {}, bool _screenTouchClose = false);
  // One button (one-button and notice messages).
  void SetupElement(const std::string& mainString, const std::string& buttonString, Action buttonOnClick,
                    Action myOnCloseCallBack);
  // Two buttons.
  void SetupElement(const std::string& mainString, const std::string& button1String, Action button1OnClick,
                    const std::string& button2String, Action button2OnClick, Action myOnCloseCallBack);

  // Hides the message, returns it to its pool and runs the close callback (once).
  void Dispose();
  // Showing: spawned and not yet disposed.
  bool IsShowing() const;
  // How many times this instance has been disposed. A holder that keeps the count seen when it
  // made the message can tell its own showing from a later reuse of the pooled instance.
  unsigned Disposals() const { return disposals_; }

  void ChangeFont(Manager::FontManager& myFontManager) override;
  void OnPointerClick(engine::ui::PointerEventData& event) override;

  // The pool the message goes back to (set by whoever spawned it).
  void SetPool(engine::pool::ObjectPool* pool) { pool_ = engine::ComponentHandle<engine::pool::ObjectPool>(pool); }

 private:
  float LayoutMainText(const std::string& mainString);
  void LayoutTextOnly(const std::string& mainString);
  // Labels button index, sizes it and replaces its click listeners; answers its size.
  engine::Vec2 LayoutButton(size_t index, const std::string& label, Action onClick);
  void PlaceContent(float textHeight, float buttonHeight);

  Action _onCloseCallBack;
  unsigned disposals_ = 0;
  engine::ComponentHandle<engine::pool::ObjectPool> pool_;
};

}  // namespace vantor::UIExtension
