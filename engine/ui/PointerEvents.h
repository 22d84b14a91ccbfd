#pragma once
// Pointer events as components receive them, and the interfaces that receive them. A component
// implements the interfaces it cares about; the input dispatch finds, from the node that was
// hit upwards, the first enabled component implementing each one.
#include "engine/node/Geometry.h"
#include "engine/node/Node.h"

namespace engine::ui {

struct PointerEventData {
  int pointerId = 0;
  Vec2 position;            // canvas units, y-up
  Vec2 pressPosition;       // where the pointer went down
  Vec2 delta;               // movement since the last event
  double clickTime = 0;     // unscaled seconds of the last press (the tap time)
  int clickCount = 0;       // presses in a row less than the double-click time apart
  bool dragging = false;    // moved beyond the drag threshold since it went down
  bool eligibleForClick = false;
  NodeHandle pressedNode;   // the node that was hit on the press
  float scrollNotches = 0;  // a wheel event: notches, positive towards the top
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& event) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& event) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& event) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& event) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& event) = 0;
};
// The mouse wheel over the component (the first one from the hit node upwards).
class IScrollHandler {
 public:
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(PointerEventData& event) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& event) = 0;
};

}  // namespace engine::ui
