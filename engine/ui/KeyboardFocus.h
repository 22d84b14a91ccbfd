#pragma once
// Keyboard navigation over one canvas: a focus ring that Tab moves over the buttons the player
// could press now, and the scroll keys.
//
// The buttons of the current screen are found, not registered: every active, interactable
// button whose centre is on the canvas and is not covered there (a raycast at its centre reaches
// the button's own node), in reading order (top to bottom, then left to right). So a popup's
// blocker hides the screen under it, a hidden panel drops out, and a list's rows scrolled out of
// its mask cannot be reached until they are scrolled in.
//
// The ring shows from the first Tab and hides when the pointer is used; it is drawn by the
// canvas after its tree, and only while its button can still be reached.
#include <vector>

#include "engine/node/Component.h"
#include "engine/node/Node.h"
#include "engine/platform/PlatformEvent.h"
#include "engine/platform/RenderDevice.h"
#include "engine/ui/DrawContext.h"

namespace engine::ui {

class Button;
class PointerInput;
class ScrollRect;

class KeyboardFocus {
 public:
  struct Style {
    Color ring{255, 184, 28, 255};  // amber: reads on white bubbles and on the dark panels
    Color edge{20, 20, 20, 255};    // a dark edge outside it, for light backgrounds
    float thickness = 8;            // canvas units
    float edgeThickness = 4;
    float gap = 6;                  // between the button and the ring
  };
  // Up and Down move a line, Page Up and Page Down this fraction of the view.
  static constexpr float kLineStep = 160;
  static constexpr float kPageFraction = 0.9f;

  KeyboardFocus(Node& root, const PointerInput& input) : root_(root), input_(input) {}

  // The buttons that can be pressed now, in reading order.
  std::vector<Button*> Reachable() const;
  // Moves the ring to the next reachable button (the previous one when backwards) and shows it;
  // from the first (last) when nothing reachable has the focus. False when nothing is reachable.
  bool Move(bool backwards);
  // The focused button, when the ring shows and it can still be reached; otherwise null.
  Button* Current() const;
  // Presses the focused button (as a click would); false, doing nothing, without one.
  bool PressCurrent();
  void Hide();
  bool Visible() const { return visible_; }
  // Taps a surface that takes a tap anywhere (a title screen, a story scene): the click handler
  // at the canvas's centre when it is no button and its node covers the canvas. False when the
  // screen has none.
  bool TapScreen(double time);

  // Scrolls for Up, Down, Page Up, Page Down (and Left, Right in a view that pans sideways):
  // the view around the focused button, else the largest view that can be reached. False when
  // the key is no scroll key or nothing scrolled.
  bool Scroll(Key key);
  // The view those keys scroll, or null.
  ScrollRect* ScrollTarget() const;

  void SetStyle(const Style& style) { style_ = style; }
  // Draws the ring around the focused button (the canvas calls it after its tree).
  void Draw(DrawContext& context) const;

 private:
  bool Reaches(const Node& node) const;

  Node& root_;
  const PointerInput& input_;
  ComponentHandle<Button> current_;
  bool visible_ = false;
  Style style_;
};

}  // namespace engine::ui
