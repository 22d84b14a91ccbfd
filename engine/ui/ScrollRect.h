#pragma once
// A scroll view: drags move the content inside the viewport; when released it glides on
// (inertia) and springs back inside its bounds (elastic edges). Vertical by default; with
// SetHorizontal(true) it also pans sideways (a map wider than the screen), each axis with its own
// glide and spring.
//
// The content is laid out top-anchored; the scroll position is the distance from the top of the
// content to the top of the viewport (0 at the top, ScrollSize() at the end), and the normalised
// position is position / ScrollSize() (0 top, 1 end). The scrolled event reports the position
// every time it changes, by drag, glide or code. Vertical only, the content is as wide as the
// viewport; panning sideways, it keeps its own width (SetContentWidth), anchored at the top left,
// and the horizontal position is the distance from its left edge to the viewport's (0 at the
// left, HorizontalScrollSize() at the right), reported by the horizontally-scrolled event.
#include "engine/node/Node.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  // How far one notch of the mouse wheel moves the content.
  static constexpr float kWheelStep = 160;
  // The content node (its parent is the viewport): made top-anchored, full width.
  void SetContent(Node* content);
  Node* Content() const { return content_.Get(); }
  // The clipping area; the scroll rect's own node when not set.
  void SetViewport(Node* viewport);
  Node* Viewport() const;

  bool Vertical() const { return vertical_; }
  void SetVertical(bool on);
  bool Horizontal() const { return horizontal_; }
  // On: the content keeps its width and pans sideways; off: it is as wide as the viewport again.
  void SetHorizontal(bool on);
  bool Inertia() const { return inertia_; }
  void SetInertia(bool on) { inertia_ = on; }
  bool Elastic() const { return elastic_; }
  void SetElastic(bool on) { elastic_ = on; }
  // Seconds (roughly) the content takes to spring back.
  void SetElasticity(float seconds) { elasticity_ = seconds; }
  // Fraction of the velocity left after one second of gliding.
  void SetDecelerationRate(float rate) { decelerationRate_ = rate; }

  float ContentHeight() const;
  void SetContentHeight(float height);
  float ViewportHeight() const;
  // Content height minus viewport height (never below 0).
  float ScrollSize() const;
  float ScrollPosition() const;
  // Moves to a position, clamped to 0..ScrollSize(); stops any glide.
  void SetScrollPosition(float position);
  float NormalizedPosition() const;
  void SetNormalizedPosition(float normalized);
  float Velocity() const { return velocity_; }
  void StopMovement() { velocity_ = horizontalMotion_.velocity = 0; }

  // --- sideways (with SetHorizontal(true)) ---
  float ContentWidth() const;
  void SetContentWidth(float width);
  float ViewportWidth() const;
  float HorizontalScrollSize() const;
  float HorizontalScrollPosition() const;
  void SetHorizontalScrollPosition(float position);
  float HorizontalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float normalized);
  UIEvent<float>& OnScrolledHorizontally() { return onScrolledHorizontally_; }
  bool Dragging() const { return dragging_; }
  // Whether the content is still moving by itself (gliding or springing back).
  bool IsMoving() const;

  UIEvent<float>& OnScrolled() { return onScrolled_; }

  void OnBeginDrag(PointerEventData& event) override;
  void OnDrag(PointerEventData& event) override;
  void OnEndDrag(PointerEventData& event) override;
  // The wheel moves the content kWheelStep a notch (sideways when it only pans sideways).
  void OnScroll(PointerEventData& event) override;
  // Moves the content by a distance (positive towards the end), clamped, as a drag would; false
  // when scrolling that way is switched off or there is nothing to scroll.
  bool ScrollBy(float units);
  bool ScrollSidewaysBy(float units);
  void LateUpdate() override;
  void OnDisable() override;

 private:
  void AnchorContent(RectTransform& t) const;
  void Step();
  // Sets the raw position (may be outside the bounds while elastic) and reports it.
  void MoveTo(float position);
  float OverStretch(float position) const;
  // The sideways counterparts: position, bounds, glide and spring of the x axis.
  struct AxisMotion {
    float velocity = 0;
    float springVelocity = 0;
    float dragStart = 0;
    float last = 0;
  };
  void MoveHorizontallyTo(float position);
  float HorizontalOverStretch(float position) const;
  void StepHorizontal(float dt);

  NodeHandle content_;
  NodeHandle viewport_;
  bool vertical_ = true;
  bool inertia_ = true;
  bool elastic_ = true;
  float elasticity_ = 0.1f;
  float decelerationRate_ = 0.135f;
  bool dragging_ = false;
  float dragStartPosition_ = 0;
  Vec2 dragStartPointer_;
  float velocity_ = 0;        // units per second, positive towards the end
  float springVelocity_ = 0;  // state of the spring back
  float lastPosition_ = 0;
  UIEvent<float> onScrolled_;
  bool horizontal_ = false;
  AxisMotion horizontalMotion_;
  UIEvent<float> onScrolledHorizontally_;
};

}  // namespace engine::ui
