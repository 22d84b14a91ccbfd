/*
 * Turns raw pointer calls into handler calls on components. A press raycasts the tree once, looks
 * up the press, click and drag handlers from the hit node upwards and stores them per pointer id;
 * later moves and the release work from that entry, not from what lies under the pointer. The
 * release raycasts again only to decide on a click. Handlers are held through component handles,
 * so one destroyed during the press is skipped.
 */
#include "engine/ui/PointerInput.h"

#include <cmath>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"

namespace engine::ui {

template <typename I>
Component* PointerInput::FindHandler(Node* from) {
  // Within a node the components are tried in their order, and a disabled handler is passed over
  // in favour of one further up.
  for (Node* n = from; n; n = n->Parent()) {
    for (size_t i = 0; i < n->ComponentCount(); ++i) {
      Component& c = n->ComponentAt(i);
      if (c.IsActiveAndEnabled() && dynamic_cast<I*>(&c)) return &c;
    }
  }
  return nullptr;
}

Node* PointerInput::Raycast(Vec2 position) const { return RaycastNode(root_, position); }

Node* PointerInput::RaycastNode(Node& node, Vec2 position) const {
  if (!node.ActiveInHierarchy() || node.DestroyPending()) return nullptr;
  bool masked = false;
  for (size_t i = 0; i < node.ComponentCount(); ++i) {
    Component& c = node.ComponentAt(i);
    if (!c.Enabled()) continue;
    // A group that lets raycasts through takes its whole subtree out, not just its own node.
    if (auto* group = dynamic_cast<CanvasGroup*>(&c); group && !group->BlocksRaycasts()) return nullptr;
    if (dynamic_cast<RectMask*>(&c)) masked = true;
  }
  const bool inside = node.Transform().WorldRect().Contains(position);
  if (masked && !inside) return nullptr;
  // Without a mask the children are tried even when the point is outside this node, since they may
  // reach beyond its rectangle.
  for (size_t i = node.ChildCount(); i-- > 0;) {
    if (Node* hit = RaycastNode(*node.Child(i), position)) return hit;
  }
  for (size_t i = 0; i < node.ComponentCount(); ++i) {
    auto* g = dynamic_cast<Graphic*>(&node.ComponentAt(i));
    if (g && g->Enabled() && g->RaycastTarget() && g->Raycast(position)) return &node;
  }
  return nullptr;
}

void PointerInput::PointerDown(int pointerId, Vec2 position, double time) {
  Pointer p;
  p.data.pointerId = pointerId;
  p.data.position = p.data.pressPosition = position;
  p.data.eligibleForClick = true;
  // The gap is measured from press to press: presses at 1.0, 1.2 and 1.6 seconds count 1, 2 and
  // then 1 again, as 0.4 is over the limit.
  clickCount_ = (lastClickTime_ >= 0 && time - lastClickTime_ < kDoubleClickTime) ? clickCount_ + 1 : 1;
  lastClickTime_ = time;
  p.data.clickTime = time;
  p.data.clickCount = clickCount_;
  Node* hit = Raycast(position);
  if (hit) p.data.pressedNode = hit->GetHandle();
  p.press = ComponentHandle<Component>(FindHandler<IPointerDownHandler>(hit));
  p.click = ComponentHandle<Component>(FindHandler<IPointerClickHandler>(hit));
  p.drag = ComponentHandle<Component>(FindHandler<IDragHandler>(hit));
  // Stored before the handler runs, so IsPressed is already true inside it and its changes to the
  // event data last for the whole press.
  Pointer& stored = pointers_[pointerId] = p;
  if (Component* c = stored.press.Get()) dynamic_cast<IPointerDownHandler*>(c)->OnPointerDown(stored.data);
}

void PointerInput::PointerMove(int pointerId, Vec2 position) {
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end()) return;  // hovering: nothing listens
  Pointer& p = it->second;
  p.data.delta = position - p.data.position;
  p.data.position = position;
  if (!p.data.dragging) {
    const Vec2 moved = position - p.data.pressPosition;
    // With the default threshold of 30, a move of (18, 24) is exactly 30 long and starts the drag;
    // that same move sends BeginDrag and then Drag.
    if (std::hypot(moved.x, moved.y) < dragThreshold_) return;
    p.data.dragging = true;
    p.data.eligibleForClick = false;
    if (Component* press = p.press.Get(); press && p.press != p.drag) {
      if (auto* up = dynamic_cast<IPointerUpHandler*>(press)) up->OnPointerUp(p.data);
      // Emptied so that PointerUp does not send this handler a second Up.
      p.press = {};
    }
    if (Component* drag = p.drag.Get()) {
      if (auto* begin = dynamic_cast<IBeginDragHandler*>(drag)) begin->OnBeginDrag(p.data);
    }
  }
  if (Component* drag = p.drag.Get()) dynamic_cast<IDragHandler*>(drag)->OnDrag(p.data);
}

void PointerInput::PointerUp(int pointerId, Vec2 position) {
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end()) return;
  // Copied and erased first, so the pointer no longer counts as pressed while the handlers run.
  Pointer p = it->second;
  pointers_.erase(it);
  p.data.delta = position - p.data.position;
  p.data.position = position;
  if (Component* press = p.press.Get()) {
    if (auto* up = dynamic_cast<IPointerUpHandler*>(press)) up->OnPointerUp(p.data);
  }
  if (p.data.eligibleForClick) {
    Component* click = p.click.Get();
    Component* releasedOver = FindHandler<IPointerClickHandler>(Raycast(position));
    if (click && click == releasedOver && click->IsActiveAndEnabled()) {
      dynamic_cast<IPointerClickHandler*>(click)->OnPointerClick(p.data);
    }
  }
  if (p.data.dragging) {
    if (Component* drag = p.drag.Get()) {
      if (auto* end = dynamic_cast<IEndDragHandler*>(drag)) end->OnEndDrag(p.data);
    }
  }
}

void PointerInput::Scroll(Vec2 position, float notches) {
  Component* handler = FindHandler<IScrollHandler>(Raycast(position));
  if (!handler) return;
  PointerEventData data;
  data.position = data.pressPosition = position;
  data.scrollNotches = notches;
  dynamic_cast<IScrollHandler*>(handler)->OnScroll(data);
}

}  // namespace engine::ui
