/*
 * Works the interface from the keyboard by standing in for a pointer. A control counts as
 * reachable when a raycast at its centre lands on it, and a press is a click event built here and
 * handed to the control's click handler. Reachability is worked out from the tree on each call, so
 * a control that has since been covered, disabled or destroyed drops out by itself. Move and Hide
 * change the remembered control and the ring's visibility together and mark the root, because the
 * ring is drawn from them.
 */
#include "engine/ui/KeyboardFocus.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/PointerInput.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"

namespace engine::ui {
namespace {

Vec2 CentreOf(const Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

bool IsInside(const Node& node, const Node& ancestor) {
  for (const Node* n = &node; n; n = n->Parent()) {
    if (n == &ancestor) return true;
  }
  return false;
}

// Rows whose tops lie this close together read as one row, left to right.
constexpr float kRowTolerance = 12;
// A tap-anywhere surface covers at least this share of the canvas each way.
constexpr float kSurfaceShare = 0.9f;

// Compares sizes only, and both directions must pass: on a 1000 x 2000 canvas a node needs 900 x
// 1800, so a full-width bar doesn't count.
bool CoversCanvas(const Node& node, const Rect& canvas) {
  const Rect& r = node.Transform().WorldRect();
  return r.width >= canvas.width * kSurfaceShare && r.height >= canvas.height * kSurfaceShare;
}

}  // namespace

bool KeyboardFocus::Reaches(const Node& node) const {
  if (!node.ActiveInHierarchy() || node.DestroyPending()) return false;
  const Vec2 centre = CentreOf(node.Transform().WorldRect());
  // A control whose centre has been scrolled off the canvas can't take the ring.
  if (!root_.Transform().WorldRect().Contains(centre)) return false;
  const Node* hit = input_.Raycast(centre);
  // The hit may be a child, such as a button's label, so being inside the node is enough. While a
  // drop-down is open its blocker takes the hit for the controls beneath, which makes them
  // unreachable.
  return hit && IsInside(*hit, node);
}

std::vector<Selectable*> KeyboardFocus::Reachable() const {
  std::vector<Selectable*> buttons;
  const Rect& canvas = root_.Transform().WorldRect();
  for (Selectable* b : root_.GetComponentsInChildren<Selectable>(false)) {
    // A control over the whole canvas is a backdrop (a list's closer): Space taps it instead.
    if (b->IsActiveAndEnabled() && b->IsInteractable() && !CoversCanvas(b->GetNode(), canvas) && Reaches(b->GetNode()))
      buttons.push_back(b);
  }
  std::stable_sort(buttons.begin(), buttons.end(), [](Selectable* a, Selectable* b) {
    const Rect& ra = a->GetNode().Transform().WorldRect();
    const Rect& rb = b->GetNode().Transform().WorldRect();
    if (std::fabs(ra.YMax() - rb.YMax()) > kRowTolerance) return ra.YMax() > rb.YMax();  // y-up: higher first
    return ra.x < rb.x;
  });
  return buttons;
}

bool KeyboardFocus::Move(bool backwards) {
  const std::vector<Selectable*> buttons = Reachable();
  if (buttons.empty()) {
    Hide();
    return false;
  }
  // A hidden ring looks for null, which is never in the list, so it starts at the first control,
  // or at the last when going backwards. The same happens when the remembered control is no longer
  // reachable.
  const auto at = std::find(buttons.begin(), buttons.end(), visible_ ? current_.Get() : nullptr);
  size_t next;
  if (at == buttons.end()) {
    next = backwards ? buttons.size() - 1 : 0;
  } else {
    const size_t i = static_cast<size_t>(at - buttons.begin());
    // The size is added before subtracting so the unsigned index can't wrap below zero: with four
    // controls, going back from 0 gives (0 + 4 - 1) % 4 = 3.
    next = backwards ? (i + buttons.size() - 1) % buttons.size() : (i + 1) % buttons.size();
  }
  current_ = ComponentHandle<Selectable>(buttons[next]);
  visible_ = true;
  root_.MarkChanged();
  return true;
}

Selectable* KeyboardFocus::Current() const {
  if (!visible_) return nullptr;
  Selectable* b = current_.Get();
  // The remembered control is kept when it fails these tests, so the ring returns to it if it
  // becomes reachable again before Move or Hide is called.
  if (!b || !b->IsActiveAndEnabled() || !b->IsInteractable() || !Reaches(b->GetNode())) return nullptr;
  return b;
}

bool KeyboardFocus::PressCurrent() {
  Selectable* b = Current();
  // Casting a null pointer yields null, so the one test below covers both no current control and a
  // control that takes no clicks.
  auto* click = dynamic_cast<IPointerClickHandler*>(b);
  if (!click) return false;
  const Rect& r = b->GetNode().Transform().WorldRect();
  PointerEventData data;
  data.position = data.pressPosition = CentreOf(r);
  data.clickCount = 1;
  data.eligibleForClick = true;
  data.pressedNode = b->GetNode().GetHandle();
  click->OnPointerClick(data);
  return true;
}

void KeyboardFocus::Hide() {
  if (!visible_) return;
  visible_ = false;
  current_ = {};
  root_.MarkChanged();
}

bool KeyboardFocus::TapScreen(double time) {
  const Rect& canvas = root_.Transform().WorldRect();
  const Node* hit = input_.Raycast(CentreOf(canvas));
  // Climbs from what was hit at the canvas's centre. The first active click handler decides the
  // outcome; disabled ones are passed over.
  for (const Node* n = hit; n; n = n->Parent()) {
    for (size_t i = 0; i < n->ComponentCount(); ++i) {
      Component& c = n->ComponentAt(i);
      auto* click = dynamic_cast<IPointerClickHandler*>(&c);
      if (!click || !c.IsActiveAndEnabled()) continue;
      // Anything smaller is a control that only Enter on the ring presses.
      if (!CoversCanvas(*n, canvas)) return false;
      PointerEventData data;
      data.position = data.pressPosition = CentreOf(canvas);
      data.clickTime = time;
      data.clickCount = 1;
      data.eligibleForClick = true;
      data.pressedNode = n->GetHandle();
      click->OnPointerClick(data);
      return true;
    }
  }
  return false;
}

ScrollRect* KeyboardFocus::ScrollTarget() const {
  // The nearest active scroll area around the ringed control wins, even if a larger one is on
  // screen. The search starts at the control's parent.
  if (Selectable* b = Current()) {
    for (Node* n = b->GetNode().Parent(); n; n = n->Parent()) {
      if (auto* s = n->GetComponent<ScrollRect>(); s && s->IsActiveAndEnabled()) return s;
    }
  }
  ScrollRect* best = nullptr;
  float bestArea = 0;
  for (ScrollRect* s : root_.GetComponentsInChildren<ScrollRect>(false)) {
    if (!s->IsActiveAndEnabled()) continue;
    const Node* view = s->Viewport();
    // Testing the viewport's centre leaves out areas that lie behind something else, such as an
    // open list.
    if (!view || !Reaches(*view)) continue;
    const Rect& r = view->Transform().WorldRect();
    // Strictly greater, so of two equal areas the earlier one stays, and a viewport without area
    // is never chosen.
    if (r.width * r.height > bestArea) {
      bestArea = r.width * r.height;
      best = s;
    }
  }
  return best;
}

bool KeyboardFocus::Scroll(Key key) {
  // A ringed slider keeps Left and Right for itself, even when it can't move further; the other
  // keys go on to the scroll area.
  if (auto* slider = dynamic_cast<Slider*>(Current()); slider && (key == Key::Left || key == Key::Right)) {
    const float step = (slider->MaxValue() - slider->MinValue()) / kSliderSteps;
    const float before = slider->Value();
    slider->SetValue(before + (key == Key::Right ? step : -step));
    // On a whole-number slider at 3, a step of 0.25 would round back to 3, so a full 1 is tried
    // instead. A slider whose ends are equal has step 0 and is left alone.
    if (slider->Value() == before && step > 0) {  // whole numbers round a small step away
      slider->SetValue(before + (key == Key::Right ? 1.0f : -1.0f));
    }
    return slider->Value() != before;
  }
  ScrollRect* s = ScrollTarget();
  if (!s) return false;
  const float page = s->ViewportHeight() * kPageFraction;
  switch (key) {
    case Key::Up: return s->ScrollBy(-kLineStep);
    case Key::Down: return s->ScrollBy(kLineStep);
    case Key::PageUp: return s->ScrollBy(-page);
    case Key::PageDown: return s->ScrollBy(page);
    case Key::Left: return s->ScrollSidewaysBy(-kLineStep);
    case Key::Right: return s->ScrollSidewaysBy(kLineStep);
    default: return false;
  }
}

void KeyboardFocus::Draw(DrawContext& context) const {
  const Selectable* b = Current();
  if (!b || !context.device) return;
  const Rect r = b->GetNode().Transform().WorldRect();
  auto frame = [&context](Rect outer, float width, Color color) {
    // The side bars are shortened by both widths so that no corner is painted twice, which would
    // show with a translucent colour.
    const Rect edges[] = {{outer.x, outer.YMax() - width, outer.width, width},
                          {outer.x, outer.y, outer.width, width},
                          {outer.x, outer.y + width, width, outer.height - 2 * width},
                          {outer.XMax() - width, outer.y + width, width, outer.height - 2 * width}};
    for (const Rect& e : edges) context.device->FillRect(context.ToPixels(e), color);
  };
  // Distances are measured outwards from the control. With gap 4, thickness 3 and edge thickness
  // 2, the ring covers 4 to 7 and the edge 7 to 9, so the two frames meet without overlapping.
  const float ring = style_.gap + style_.thickness;
  const float edge = ring + style_.edgeThickness;
  frame({r.x - edge, r.y - edge, r.width + 2 * edge, r.height + 2 * edge}, style_.edgeThickness, style_.edge);
  frame({r.x - ring, r.y - ring, r.width + 2 * ring, r.height + 2 * ring}, style_.thickness, style_.ring);
}

}  // namespace engine::ui
