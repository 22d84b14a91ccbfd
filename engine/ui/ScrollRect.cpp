#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/frame/Engine.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {
namespace {

float DeltaSeconds() {
  Engine* e = Engine::Current();
  return e ? static_cast<float>(NanosToSeconds(e->Time().unscaledDelta)) : 0.0f;
}

// Critically damped spring towards target (the usual smooth-damp step).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float result = target + (change + temp) * e;
  if ((target - current > 0) == (result > target)) {
    result = target;
    velocity = 0;
  }
  return result;
}

// How far a drag beyond the edge moves the content: less and less the further it goes.
float RubberDelta(float overStretch, float viewSize) {
  if (viewSize <= 0) return 0;
  const float sign = overStretch < 0 ? -1.0f : 1.0f;
  return (1 - 1 / (std::fabs(overStretch) * 0.55f / viewSize + 1)) * viewSize * sign;
}

}  // namespace

void ScrollRect::SetContent(Node* content) {
  content_ = content ? content->GetHandle() : NodeHandle{};
  if (!content) return;
  RectTransform& t = content->Transform();
  const float height = t.Size().y;
  t.SetAnchors({0, 1}, {1, 1});
  t.SetPivot({0.5f, 1});
  t.SetSizeDelta({0, height});
  t.SetAnchoredPosition({0, 0});
}

void ScrollRect::SetViewport(Node* viewport) { viewport_ = viewport ? viewport->GetHandle() : NodeHandle{}; }

Node* ScrollRect::Viewport() const {
  Node* v = viewport_.Get();
  return v ? v : &GetNode();
}

void ScrollRect::SetVertical(bool on) {
  vertical_ = on;
  if (!on) velocity_ = 0;
}

float ScrollRect::ContentHeight() const {
  Node* c = content_.Get();
  return c ? c->Transform().Size().y : 0;
}

void ScrollRect::SetContentHeight(float height) {
  if (Node* c = content_.Get()) c->Transform().SetSizeDelta({c->Transform().SizeDelta().x, height});
}

float ScrollRect::ViewportHeight() const { return Viewport()->Transform().Size().y; }

float ScrollRect::ScrollSize() const { return std::max(0.0f, ContentHeight() - ViewportHeight()); }

float ScrollRect::ScrollPosition() const {
  Node* c = content_.Get();
  return c ? c->Transform().AnchoredPosition().y : 0;
}

void ScrollRect::SetScrollPosition(float position) {
  velocity_ = 0;
  springVelocity_ = 0;
  MoveTo(std::clamp(position, 0.0f, ScrollSize()));
}

float ScrollRect::NormalizedPosition() const {
  const float size = ScrollSize();
  return size > 0 ? std::clamp(ScrollPosition() / size, 0.0f, 1.0f) : 0.0f;
}

void ScrollRect::SetNormalizedPosition(float normalized) { SetScrollPosition(std::clamp(normalized, 0.0f, 1.0f) * ScrollSize()); }

bool ScrollRect::IsMoving() const { return !dragging_ && (velocity_ != 0 || OverStretch(ScrollPosition()) != 0); }

float ScrollRect::OverStretch(float position) const {
  if (position < 0) return position;
  const float size = ScrollSize();
  if (position > size) return position - size;
  return 0;
}

void ScrollRect::MoveTo(float position) {
  Node* c = content_.Get();
  if (!c) return;
  if (position == c->Transform().AnchoredPosition().y) return;
  c->Transform().SetAnchoredPositionY(position);
  onScrolled_.Invoke(position);
}

void ScrollRect::OnBeginDrag(PointerEventData& event) {
  if (!vertical_ || !IsActiveAndEnabled()) return;
  dragging_ = true;
  velocity_ = 0;
  springVelocity_ = 0;
  dragStartPosition_ = ScrollPosition();
  dragStartPointer_ = event.position;
  lastPosition_ = dragStartPosition_;
}

void ScrollRect::OnDrag(PointerEventData& event) {
  if (!dragging_) return;
  const float unitScale = Viewport()->Transform().ChildScale().y;
  // Dragging up (pointer y grows) moves towards the end of the content.
  float target = dragStartPosition_ + (event.position.y - dragStartPointer_.y) / (unitScale > 0 ? unitScale : 1);
  const float over = OverStretch(target);
  if (over != 0) {
    target -= over;
    if (elastic_) target += RubberDelta(over, ViewportHeight());
  }
  MoveTo(target);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = 0;
}

void ScrollRect::LateUpdate() {
  Step();
  if (dragging_ || IsMoving()) {
    if (Canvas* canvas = CanvasOf(GetNode())) canvas->RequestNextFrame();
  }
}

void ScrollRect::Step() {
  const float dt = DeltaSeconds();
  if (dt <= 0) return;
  const float position = ScrollPosition();
  if (dragging_) {
    // Follow the pointer's speed, smoothed, so a release glides on at that speed.
    const float instant = (position - lastPosition_) / dt;
    velocity_ = velocity_ + (instant - velocity_) * std::min(1.0f, dt * 10);
    lastPosition_ = position;
    return;
  }
  const float over = OverStretch(position);
  if (over != 0 && elastic_) {
    const float target = position - over;
    float next = SmoothDamp(position, target, springVelocity_, elasticity_, dt);
    if (std::fabs(next - target) < 0.5f) {
      next = target;
      springVelocity_ = 0;
    }
    velocity_ = 0;
    MoveTo(next);
    return;
  }
  if (over != 0) {
    velocity_ = 0;
    MoveTo(position - over);
    return;
  }
  if (inertia_ && velocity_ != 0) {
    velocity_ *= std::pow(decelerationRate_, dt);
    if (std::fabs(velocity_) < 1) velocity_ = 0;
    float next = position + velocity_ * dt;
    if (!elastic_) next = std::clamp(next, 0.0f, ScrollSize());
    MoveTo(next);
  } else {
    velocity_ = 0;
  }
}

}  // namespace engine::ui
