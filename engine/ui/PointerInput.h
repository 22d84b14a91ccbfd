#pragma once
// Input dispatch over a node tree, in canvas units.
//
// Rules:
// - The topmost raycast target under the pointer is hit: later siblings before earlier ones,
//   children before their parent; inactive nodes, disabled graphics, groups that do not block
//   raycasts and points outside a RectMask are skipped.
// - Down goes to the first IPointerDownHandler from the hit node upwards; the same search finds
//   the click handler and the drag handler, all fixed at the press.
// - Moving further than the drag threshold from the press starts a drag: the drag handler gets
//   BeginDrag and Drag; the press handler gets Up at once (if it is not the drag handler) and the
//   press is no longer a click. So a ScrollRect takes drags that start on a button inside it.
// - Up goes to the press handler; a click follows only when the press was not a drag and the
//   pointer is released over the same click handler.
#include <functional>
#include <unordered_map>

#include "engine/node/Component.h"
#include "engine/node/Node.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {

class PointerInput {
 public:
  static constexpr float kDefaultDragThreshold = 30;  // canvas units (10 px on a 360-wide phone)
  static constexpr double kDoubleClickTime = 0.3;

  explicit PointerInput(Node& root) : root_(root) {}

  void SetDragThreshold(float units) { dragThreshold_ = units; }
  float DragThreshold() const { return dragThreshold_; }

  // Pointer events at canvas points; time is unscaled seconds.
  void PointerDown(int pointerId, Vec2 position, double time);
  void PointerMove(int pointerId, Vec2 position);
  void PointerUp(int pointerId, Vec2 position);
  // The mouse wheel at a canvas point: the first IScrollHandler from the hit node upwards.
  void Scroll(Vec2 position, float notches);

  // The topmost raycast target's node at a canvas point, or null.
  Node* Raycast(Vec2 position) const;
  bool IsPressed(int pointerId) const { return pointers_.count(pointerId) != 0; }

 private:
  struct Pointer {
    PointerEventData data;
    ComponentHandle<Component> press;
    ComponentHandle<Component> click;
    ComponentHandle<Component> drag;
  };
  Node* RaycastNode(Node& node, Vec2 position) const;
  template <typename I>
  static Component* FindHandler(Node* from);

  Node& root_;
  float dragThreshold_ = kDefaultDragThreshold;
  std::unordered_map<int, Pointer> pointers_;
  double lastClickTime_ = -1;
  int clickCount_ = 0;
};

}  // namespace engine::ui
