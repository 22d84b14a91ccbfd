#pragma once
// Keyboard navigation over one canvas: a focus ring that Tab moves over the controls the player
// could use now (buttons, drop-downs, sliders), and the scroll keys.
//
// The controls of the current screen are found, not registered: every active, interactable
// selectable whose centre is on the canvas and is not covered there (a raycast at its centre
// reaches the control's own node), in reading order (top to bottom, then left to right). So a
// popup's blocker hides the screen under it, a hidden panel drops out, and a list's rows scrolled
// out of its mask cannot be reached until they are scrolled in. Enter presses a button or opens a
// drop-down as a click would; Left and Right move a slider with the ring by a twentieth of its range.
//
// The ring shows from the first Tab and hides when the pointer is used; it is drawn by the
// canvas after its tree, and only while its control can still be reached.
#include <vector>

#include "engine/node/Component.h"
#include "engine/node/Node.h"
#include "engine/platform/PlatformEvent.h"
#include "engine/platform/RenderDevice.h"
#include "engine/ui/DrawContext.h"

namespace engine::ui {

class PointerInput;
class ScrollRect;
class Selectable;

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

  static constexpr int kSliderSteps = 20;

  // The controls that can be used now, in reading order.
  std::vector<Selectable*> Reachable() const;
  // Moves the ring to the next reachable control (the previous one when backwards) and shows it;
  // from the first (last) when nothing reachable has the focus. False when nothing is reachable.
  bool Move(bool backwards);
  // The focused control, when the ring shows and it can still be reached; otherwise null.
  Selectable* Current() const;
  // Clicks the focused control (a button presses, a drop-down opens); false, doing nothing,
  // without one or when it takes no clicks (a slider).
  bool PressCurrent();
  void Hide();
  bool Visible() const { return visible_; }
  // Taps a surface that takes a tap anywhere (a title screen, a story scene, the backdrop of an
  // open list): the click handler at the canvas's centre when its node covers the canvas (such a
  // backdrop is no stop of the ring). False when the screen has none.
  bool TapScreen(double time);

  // Scrolls for Up, Down, Page Up, Page Down (and Left, Right in a view that pans sideways):
  // the view around the focused control, else the largest view that can be reached; Left and
  // Right move a focused slider instead. False when the key is no scroll key or nothing moved.
  bool Scroll(Key key);
  // The view those keys scroll, or null.
  ScrollRect* ScrollTarget() const;

  void SetStyle(const Style& style) { style_ = style; }
  // Draws the ring around the focused control (the canvas calls it after its tree).
  void Draw(DrawContext& context) const;

 private:
  bool Reaches(const Node& node) const;

  Node& root_;
  const PointerInput& input_;
  ComponentHandle<Selectable> current_;
  bool visible_ = false;
  Style style_;
};

}  // namespace engine::ui
