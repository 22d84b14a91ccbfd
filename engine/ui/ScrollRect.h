#pragma once
// A vertical scroll view: drags move the content inside the viewport; when released it glides
// on (inertia) and springs back inside its bounds (elastic edges).
//
// The content is laid out top-anchored; the scroll position is the distance from the top of the
// content to the top of the viewport (0 at the top, ScrollSize() at the end), and the normalised
// position is position / ScrollSize() (0 top, 1 end). The scrolled event reports the position
// every time it changes, by drag, glide or code.
#include "engine/node/Node.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  // The content node (its parent is the viewport): made top-anchored, full width.
  void SetContent(Node* content);
  Node* Content() const { return content_.Get(); }
  // The clipping area; the scroll rect's own node when not set.
  void SetViewport(Node* viewport);
  Node* Viewport() const;

  bool Vertical() const { return vertical_; }
  void SetVertical(bool on);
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
  void StopMovement() { velocity_ = 0; }
  bool Dragging() const { return dragging_; }
  // Whether the content is still moving by itself (gliding or springing back).
  bool IsMoving() const;

  UIEvent<float>& OnScrolled() { return onScrolled_; }

  void OnBeginDrag(PointerEventData& event) override;
  void OnDrag(PointerEventData& event) override;
  void OnEndDrag(PointerEventData& event) override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  void Step();
  // Sets the raw position (may be outside the bounds while elastic) and reports it.
  void MoveTo(float position);
  float OverStretch(float position) const;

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
};

}  // namespace engine::ui
