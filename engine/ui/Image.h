#pragma once
// Draws a sprite (or a plain coloured rectangle without one), tinted by its colour.
// Sliced: the sprite's nine-slice borders keep their size (one canvas unit per sprite pixel,
// shrunk evenly when the rectangle is smaller than the borders) and the middle stretches.
// Preserve aspect (simple only): the sprite is fitted inside the rectangle, centred.
#include "engine/resource/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced };

  const SpritePtr& GetSprite() const { return sprite_; }
  void SetSprite(SpritePtr sprite);
  Type GetType() const { return type_; }
  void SetType(Type type);
  bool PreserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool on);
  bool FillCenter() const { return fillCenter_; }
  void SetFillCenter(bool on);
  // The sprite's own size (0 x 0 without one).
  Vec2 NativeSize() const;
  // Sizes the rectangle to the sprite's own size.
  void SetNativeSize();

  void Draw(DrawContext& context) override;
  bool DrawsInsideRect() const override { return true; }

 private:
  void DrawSliced(DrawContext& context, const RectF& dest, Color color) const;

  SpritePtr sprite_;
  Type type_ = Type::Simple;
  bool preserveAspect_ = false;
  bool fillCenter_ = true;
};

}  // namespace engine::ui
