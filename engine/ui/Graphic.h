#pragma once
// Base of everything the canvas draws: a colour, a tint (set by selectables for their states)
// and whether it can be hit by the pointer.
#include "engine/node/Component.h"
#include "engine/node/Node.h"
#include "engine/platform/RenderDevice.h"
#include "engine/ui/DrawContext.h"

namespace engine::ui {

// The product of two colours, channel by channel.
Color Multiply(Color a, Color b);

class Graphic : public Component {
 public:
  Graphic() : Component(DrawRole::Graphic) {}
  Color GetColor() const { return color_; }
  void SetColor(Color color);
  float Alpha() const { return static_cast<float>(color_.a) / 255.0f; }
  void SetAlpha(float alpha);
  Color Tint() const { return tint_; }
  void SetTint(Color tint);
  bool RaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool on) { raycastTarget_ = on; }

  // Whether a canvas point hits this graphic.
  virtual bool Raycast(Vec2 canvasPoint) const { return Transform().WorldRect().Contains(canvasPoint); }
  virtual void Draw(DrawContext& context) = 0;

  void OnEnable() override { MarkChanged(); }
  void OnDisable() override { MarkChanged(); }

 protected:
  // Colour to draw with: colour x tint x the groups' alpha.
  Color DrawColor(const DrawContext& context) const { return context.Faded(Multiply(color_, tint_)); }
  virtual void OnColorChanged() {}
  // True when everything it draws lies inside its rectangle, so a change of colour or tint
  // only needs that rectangle drawn again.
  virtual bool DrawsInsideRect() const { return false; }

 private:
  void MarkColorChanged() const;

  Color color_{255, 255, 255, 255};
  Color tint_{255, 255, 255, 255};
  bool raycastTarget_ = true;
};

}  // namespace engine::ui
