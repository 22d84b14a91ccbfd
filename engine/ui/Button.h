#pragma once
// A selectable that runs its click listeners when it is clicked (pressed and released over it
// without dragging) while interactable.
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

class Button : public Selectable, public IPointerClickHandler {
 public:
  UIEvent<>& OnClick() { return onClick_; }
  void OnPointerClick(PointerEventData& event) override;
  // Runs the listeners as a click would (when active and interactable).
  void Press();

 private:
  UIEvent<> onClick_;
};

}  // namespace engine::ui
