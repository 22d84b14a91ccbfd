/*
 * Keeps a value within a range and places the fill and handle to match. Pointer input becomes a
 * fraction of the track's width, then a value through SetNormalizedValue, and SetValue clamps,
 * stores, redraws and reports it in that order. Listeners therefore see the new value and visuals
 * already in place.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

float Slider::Clamp(float v) const {
  // std::clamp needs its low bound first, so a range given backwards is put in order here.
  v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
  return wholeNumbers_ ? std::round(v) : v;
}

void Slider::SetValue(float value) {
  value = Clamp(value);
  if (value == value_) return;
  value_ = value;
  UpdateVisuals();
  onValueChanged_.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float value) {
  value_ = Clamp(value);
  UpdateVisuals();
}

void Slider::SetRange(float min, float max) {
  min_ = min;
  max_ = max;
  SetValue(value_);
  // SetValue returns early when the value still fits, yet its place moves: 5 sits at 0.5 in 0..10
  // but at 0.25 in 0..20.
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
  wholeNumbers_ = on;
  SetValue(value_);
}

float Slider::NormalizedValue() const { return max_ == min_ ? 0 : (value_ - min_) / (max_ - min_); }

void Slider::SetFillRect(Node* fill) {
  fill_ = fill ? fill->GetHandle() : NodeHandle{};
  UpdateVisuals();
}

void Slider::SetHandleRect(Node* handle) {
  handle_ = handle ? handle->GetHandle() : NodeHandle{};
  UpdateVisuals();
}

void Slider::Start() {
  Selectable::Start();
  UpdateVisuals();
}

void Slider::OnPointerDown(PointerEventData& event) {
  Selectable::OnPointerDown(event);
  UpdateFromPointer(event.position);
}

void Slider::UpdateFromPointer(Vec2 position) {
  if (!IsInteractable()) return;
  // Measure along the handle's track when there is one, else along the slider itself.
  Node* track = handle_ && handle_->Parent() ? handle_->Parent() : &GetNode();
  const Rect r = track->Transform().WorldRect();
  if (r.width <= 0) return;
  // With a track starting at 100 and 200 wide, a pointer at 150 gives 0.25; beyond the ends it
  // stays at 0 or 1.
  SetNormalizedValue(std::clamp((position.x - r.x) / r.width, 0.0f, 1.0f));
}

void Slider::UpdateVisuals() {
  const float t = NormalizedValue();
  if (Node* fill = fill_.Get()) {
    fill->Transform().SetAnchors({0, 0}, {t, 1});
    fill->Transform().SetSizeDelta({0, 0});
    fill->Transform().SetAnchoredPosition({0, 0});
  }
  if (Node* handle = handle_.Get()) {
    RectTransform& h = handle->Transform();
    h.SetAnchors({t, 0}, {t, 1});
    h.SetAnchoredPosition({0, 0});
  }
}

}  // namespace engine::ui
