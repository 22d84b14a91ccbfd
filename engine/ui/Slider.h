#pragma once
// A horizontal slider: a value between a minimum and a maximum, set by pressing or dragging
// along it. The fill rectangle grows from the left to the value; the handle sits at the value
// (both placed by anchors inside their parents).
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

class Slider : public Selectable, public IDragHandler, public IBeginDragHandler {
 public:
  float Value() const { return value_; }
  // Clamps (and rounds for whole numbers); reports a change through OnValueChanged.
  void SetValue(float value);
  // Sets the value without reporting it.
  void SetValueWithoutNotify(float value);
  float MinValue() const { return min_; }
  float MaxValue() const { return max_; }
  void SetRange(float min, float max);
  void SetWholeNumbers(bool on);
  float NormalizedValue() const;
  void SetNormalizedValue(float normalized) { SetValue(min_ + (max_ - min_) * normalized); }

  void SetFillRect(Node* fill);
  void SetHandleRect(Node* handle);
  UIEvent<float>& OnValueChanged() { return onValueChanged_; }

  void OnPointerDown(PointerEventData& event) override;
  void OnBeginDrag(PointerEventData& event) override { UpdateFromPointer(event.position); }
  void OnDrag(PointerEventData& event) override { UpdateFromPointer(event.position); }
  void Start() override;

 private:
  void UpdateFromPointer(Vec2 position);
  void UpdateVisuals();
  float Clamp(float v) const;

  float min_ = 0;
  float max_ = 1;
  float value_ = 0;
  bool wholeNumbers_ = false;
  NodeHandle fill_;
  NodeHandle handle_;
  UIEvent<float> onValueChanged_;
};

}  // namespace engine::ui
