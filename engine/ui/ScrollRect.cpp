/*
 * Scrolls a content node inside a viewport by moving its anchored position, which is itself the
 * scroll state of both axes. Drag events set the position directly, with a rubber band past the
 * edges; each late update then steps the motion, measuring speed during a drag and gliding or
 * springing back after it. Every change of position made by dragging, stepping or a position
 * setter passes through MoveTo or MoveHorizontallyTo, which raise the scrolled events. Setting a
 * position from code stops the motion of that axis.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/frame/Engine.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {
namespace {

// Unscaled, so scrolling goes on when game time is slowed; 0 without an engine, which makes Step
// do nothing.
float DeltaSeconds() {
  Engine* e = Engine::Current();
  return e ? static_cast<float>(NanosToSeconds(e->Time().unscaledDelta)) : 0.0f;
}

// Critically damped spring towards target (the usual smooth-damp step).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // Keeps the division below finite when the smooth time is zero.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  // A cheap approximation of exp(-x), which stays between 0 and 1 for a long frame, so the spring
  // does not blow up.
  const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float result = target + (change + temp) * e;
  // True when the step reached or passed the target; it then stops there instead of swinging to
  // the other side.
  if ((target - current > 0) == (result > target)) {
    result = target;
    velocity = 0;
  }
  return result;
}

// How far a drag beyond the edge moves the content: less and less the further it goes.
float RubberDelta(float overStretch, float viewSize) {
  // The result nears the view size but does not reach it: in a view of 1000, going 100 too far
  // shows about 52 and going 1000 too far about 355.
  if (viewSize <= 0) return 0;
  const float sign = overStretch < 0 ? -1.0f : 1.0f;
  return (1 - 1 / (std::fabs(overStretch) * 0.55f / viewSize + 1)) * viewSize * sign;
}

// The scrolling behaviour both axes share.
struct AxisSettings {
  bool inertia;
  bool elastic;
  float elasticity;
  float decelerationRate;
};

// One frame of one axis: while dragging, follow the pointer's speed (smoothed, so a release
// glides on at that speed); past an edge, spring back (or snap back without elasticity);
// otherwise glide and slow down. Returns the axis's next position.
float StepAxis(const AxisSettings& s, float position, float over, float scrollSize, bool dragging, float dt,
               float& velocity, float& springVelocity, float& lastPosition) {
  if (dragging) {
    // Step returns early on a zero dt, so this division is defined.
    const float instant = (position - lastPosition) / dt;
    // A frame of 0.02 s takes a fifth of the new speed, one of 0.1 s or more all of it. A pointer
    // held still before release thus lets the speed fade.
    velocity = velocity + (instant - velocity) * std::min(1.0f, dt * 10);
    lastPosition = position;
    return position;
  }
  if (over != 0 && s.elastic) {
    // The overshoot is signed, so subtracting it gives the nearest edge: position -30 leads to 0,
    // and 650 with a scroll size of 600 leads to 600.
    const float target = position - over;
    float next = SmoothDamp(position, target, springVelocity, s.elasticity, dt);
    // The spring only creeps towards its target; ending it within half a unit lets IsMoving become
    // false.
    if (std::fabs(next - target) < 0.5f) {
      next = target;
      springVelocity = 0;
    }
    velocity = 0;
    return next;
  }
  if (over != 0) {
    velocity = 0;
    return position - over;
  }
  if (s.inertia && velocity != 0) {
    // The rate is the share of speed left after one second, whatever the frame rate: at 0.1, a
    // speed of 1000 falls to 100.
    velocity *= std::pow(s.decelerationRate, dt);
    if (std::fabs(velocity) < 1) velocity = 0;
    float next = position + velocity * dt;
    // An elastic view may glide past the edge; the next frame then sees the overshoot and springs
    // back.
    if (!s.elastic) next = std::clamp(next, 0.0f, scrollSize);
    return next;
  }
  velocity = 0;
  return position;
}

}  // namespace

// Panning sideways the content keeps its own width, anchored at the top left; otherwise it
// spans the viewport's width, anchored at the top. Its current size is kept either way.
void ScrollRect::AnchorContent(RectTransform& t) const {
  // Read before the anchors change, because the size depends on them.
  const Vec2 size = t.Size();
  if (horizontal_) {
    t.SetAnchors({0, 1}, {0, 1});
    t.SetPivot({0, 1});
    t.SetSizeDelta(size);
  } else {
    t.SetAnchors({0, 1}, {1, 1});
    t.SetPivot({0.5f, 1});
    t.SetSizeDelta({0, size.y});
  }
}

// The position is reset on the transform itself, so no scrolled event is raised.
void ScrollRect::SetContent(Node* content) {
  content_ = content ? content->GetHandle() : NodeHandle{};
  if (!content) return;
  RectTransform& t = content->Transform();
  AnchorContent(t);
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
  // The content's top and bottom anchors coincide, so its size delta in y is its height.
  if (Node* c = content_.Get()) c->Transform().SetSizeDelta({c->Transform().SizeDelta().x, height});
}

float ScrollRect::ViewportHeight() const { return Viewport()->Transform().Size().y; }

float ScrollRect::ScrollSize() const { return std::max(0.0f, ContentHeight() - ViewportHeight()); }

float ScrollRect::ScrollPosition() const {
  Node* c = content_.Get();
  // With the pivot at the top and y pointing up, raising the content by 200 shows what lies 200
  // further down, so its y is the scroll position.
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

// True means the view could take the scroll, even if it already rests at that edge. OnScroll
// therefore does not turn sideways at the end of a view that scrolls vertically.
bool ScrollRect::ScrollBy(float units) {
  if (!vertical_ || ScrollSize() <= 0 || dragging_) return false;
  SetScrollPosition(ScrollPosition() + units);
  return true;
}

bool ScrollRect::ScrollSidewaysBy(float units) {
  if (!horizontal_ || HorizontalScrollSize() <= 0 || dragging_) return false;
  SetHorizontalScrollPosition(HorizontalScrollPosition() + units);
  return true;
}

void ScrollRect::OnScroll(PointerEventData& event) {
  // Notches are positive towards the top, while positions grow towards the end.
  const float units = -event.scrollNotches * kWheelStep;
  if (!ScrollBy(units)) ScrollSidewaysBy(units);
}

void ScrollRect::SetNormalizedPosition(float normalized) { SetScrollPosition(std::clamp(normalized, 0.0f, 1.0f) * ScrollSize()); }

bool ScrollRect::IsMoving() const {
  if (dragging_) return false;
  if (velocity_ != 0 || OverStretch(ScrollPosition()) != 0) return true;
  return horizontal_ &&
         (horizontalMotion_.velocity != 0 || HorizontalOverStretch(HorizontalScrollPosition()) != 0);
}

float ScrollRect::OverStretch(float position) const {
  if (position < 0) return position;
  const float size = ScrollSize();
  if (position > size) return position - size;
  return 0;
}

void ScrollRect::MoveTo(float position) {
  Node* c = content_.Get();
  if (!c) return;
  // Listeners hear only of real changes, so setting the same position again is silent.
  if (position == c->Transform().AnchoredPosition().y) return;
  c->Transform().SetAnchoredPositionY(position);
  onScrolled_.Invoke(position);
}

void ScrollRect::OnBeginDrag(PointerEventData& event) {
  if ((!vertical_ && !horizontal_) || !IsActiveAndEnabled()) return;
  dragging_ = true;
  velocity_ = 0;
  springVelocity_ = 0;
  dragStartPosition_ = ScrollPosition();
  dragStartPointer_ = event.position;
  // Starts the speed measurement at the current position; an old value would read as a sudden jump
  // in the first frame.
  lastPosition_ = dragStartPosition_;
  horizontalMotion_.velocity = horizontalMotion_.springVelocity = 0;
  horizontalMotion_.dragStart = horizontalMotion_.last = HorizontalScrollPosition();
}

void ScrollRect::OnDrag(PointerEventData& event) {
  if (!dragging_) return;
  // The pointer moves in canvas units and the content in the viewport's: at a scale of 2, a
  // pointer move of 50 scrolls 25.
  const Vec2 unitScale = Viewport()->Transform().ChildScale();
  if (vertical_) {
    // Dragging up (pointer y grows) moves towards the end of the content.
    float target = dragStartPosition_ + (event.position.y - dragStartPointer_.y) / (unitScale.y > 0 ? unitScale.y : 1);
    // The target comes from the drag's start, so the rubber band does not build on itself.
    // Starting at 580 of 600 and dragging 120 further gives 700; in a view of 1000 the content
    // stops at about 652.
    const float over = OverStretch(target);
    if (over != 0) {
      target -= over;
      if (elastic_) target += RubberDelta(over, ViewportHeight());
    }
    MoveTo(target);
  }
  if (horizontal_) {
    // Dragging left (pointer x falls) moves towards the right end of the content.
    float target =
        horizontalMotion_.dragStart - (event.position.x - dragStartPointer_.x) / (unitScale.x > 0 ? unitScale.x : 1);
    const float over = HorizontalOverStretch(target);
    if (over != 0) {
      target -= over;
      if (elastic_) target += RubberDelta(over, ViewportWidth());
    }
    MoveHorizontallyTo(target);
  }
}

// The measured speed is left as it is, and the next step glides on with it.
void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = 0;
  horizontalMotion_.velocity = 0;
}

void ScrollRect::LateUpdate() {
  Step();
  // Asked after the step, so frames are requested only while motion remains. A drag needs them
  // too, even with the pointer at rest, to keep the speed up to date.
  if (dragging_ || IsMoving()) {
    if (Canvas* canvas = CanvasOf(GetNode())) canvas->RequestNextFrame();
  }
}

void ScrollRect::Step() {
  const float dt = DeltaSeconds();
  if (dt <= 0) return;
  const AxisSettings settings{inertia_, elastic_, elasticity_, decelerationRate_};
  const float position = ScrollPosition();
  const float next = StepAxis(settings, position, OverStretch(position), ScrollSize(), dragging_, dt, velocity_,
                              springVelocity_, lastPosition_);
  if (next != position) MoveTo(next);
  if (horizontal_) StepHorizontal(dt);
}

void ScrollRect::StepHorizontal(float dt) {
  const AxisSettings settings{inertia_, elastic_, elasticity_, decelerationRate_};
  AxisMotion& m = horizontalMotion_;
  const float position = HorizontalScrollPosition();
  const float next = StepAxis(settings, position, HorizontalOverStretch(position), HorizontalScrollSize(), dragging_,
                              dt, m.velocity, m.springVelocity, m.last);
  if (next != position) MoveHorizontallyTo(next);
}

// --- sideways ---

void ScrollRect::SetHorizontal(bool on) {
  horizontal_ = on;
  // Drops any sideways speed; the flag is already set here because AnchorContent chooses the
  // anchors by it.
  if (!on) horizontalMotion_ = {};
  Node* c = content_.Get();
  if (!c) return;
  RectTransform& t = c->Transform();
  AnchorContent(t);
  t.SetAnchoredPosition({0, t.AnchoredPosition().y});
}

float ScrollRect::ContentWidth() const {
  Node* c = content_.Get();
  return c ? c->Transform().Size().x : 0;
}

void ScrollRect::SetContentWidth(float width) {
  if (!horizontal_) return;  // vertical only, the content is as wide as the viewport
  if (Node* c = content_.Get()) c->Transform().SetSizeDelta({width, c->Transform().SizeDelta().y});
}

float ScrollRect::ViewportWidth() const { return Viewport()->Transform().Size().x; }

float ScrollRect::HorizontalScrollSize() const {
  // Zero when sideways panning is off, which makes the normalized position 0 and ScrollSidewaysBy
  // refuse.
  return horizontal_ ? std::max(0.0f, ContentWidth() - ViewportWidth()) : 0.0f;
}

float ScrollRect::HorizontalScrollPosition() const {
  Node* c = content_.Get();
  // Scrolling right moves the content left, so the sign is turned: position 300 is an anchored x
  // of -300.
  return c && horizontal_ ? -c->Transform().AnchoredPosition().x : 0;
}

void ScrollRect::SetHorizontalScrollPosition(float position) {
  horizontalMotion_.velocity = 0;
  horizontalMotion_.springVelocity = 0;
  MoveHorizontallyTo(std::clamp(position, 0.0f, HorizontalScrollSize()));
}

float ScrollRect::HorizontalNormalizedPosition() const {
  const float size = HorizontalScrollSize();
  return size > 0 ? std::clamp(HorizontalScrollPosition() / size, 0.0f, 1.0f) : 0.0f;
}

void ScrollRect::SetHorizontalNormalizedPosition(float normalized) {
  // With content 900 wide in a view of 400, 0.5 goes to position 250; values outside 0 to 1 end at
  // an edge.
  SetHorizontalScrollPosition(std::clamp(normalized, 0.0f, 1.0f) * HorizontalScrollSize());
}

float ScrollRect::HorizontalOverStretch(float position) const {
  if (position < 0) return position;
  const float size = HorizontalScrollSize();
  if (position > size) return position - size;
  return 0;
}

void ScrollRect::MoveHorizontallyTo(float position) {
  Node* c = content_.Get();
  // Without sideways panning the content spans the viewport, and an x offset would push it out of
  // line.
  if (!c || !horizontal_) return;
  if (-position == c->Transform().AnchoredPosition().x) return;
  c->Transform().SetAnchoredPositionX(-position);
  onScrolledHorizontally_.Invoke(position);
}

}  // namespace engine::ui
