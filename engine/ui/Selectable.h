#pragma once
// Base of the widgets the player presses: interactable or not, with a state (normal, pressed,
// disabled) shown as a colour tint on its target graphic.
#include "engine/node/Component.h"
#include "engine/platform/RenderDevice.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {

struct ColorBlock {
  Color normal{255, 255, 255, 255};
  Color pressed{200, 200, 200, 255};
  Color disabled{200, 200, 200, 128};
};

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  enum class State { Normal, Pressed, Disabled };

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool on);
  // Interactable here and not switched off by a canvas group above.
  bool IsInteractable() const;
  State CurrentState() const;
  bool IsPressed() const { return pressed_; }

  Graphic* TargetGraphic() const { return target_.Get(); }
  void SetTargetGraphic(Graphic* graphic);
  const ColorBlock& Colors() const { return colors_; }
  void SetColors(const ColorBlock& colors);

  void OnPointerDown(PointerEventData& event) override;
  void OnPointerUp(PointerEventData& event) override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override { ApplyState(); }

 protected:
  // Shows the current state on the target graphic (and lets subclasses react).
  virtual void ApplyState();

 private:
  ComponentHandle<Graphic> target_;
  ColorBlock colors_;
  bool interactable_ = true;
  bool pressed_ = false;
};

}  // namespace engine::ui
