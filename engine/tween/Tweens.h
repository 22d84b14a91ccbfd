#pragma once
// Tweens of the user interface's properties, made on the current TweenManager. Each is linked
// to its target, so it ends quietly when the target is destroyed:
//   tween::AnchorPosY(banner, 0, 0.85).SetEase(Ease::OutExpo).OnComplete([...] { ... });
#include <functional>

#include "engine/node/Node.h"
#include "engine/platform/RenderDevice.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine::ui {
class Graphic;
class CanvasGroup;
class ScrollRect;
}  // namespace engine::ui

namespace engine::tween {

Tween& AnchorPos(Node& node, Vec2 to, double seconds);
Tween& AnchorPosX(Node& node, float to, double seconds);
Tween& AnchorPosY(Node& node, float to, double seconds);
Tween& Scale(Node& node, Vec2 to, double seconds);
Tween& Scale(Node& node, float to, double seconds);
// z rotation in degrees (counter-clockwise), from the current rotation.
Tween& Rotate(Node& node, float toDegrees, double seconds);
Tween& ColorTo(ui::Graphic& graphic, Color to, double seconds);
Tween& Fade(ui::Graphic& graphic, float toAlpha, double seconds);
Tween& Fade(ui::CanvasGroup& group, float toAlpha, double seconds);
// Scroll position (distance from the top) and normalised position (0 top, 1 end).
Tween& ScrollPosition(ui::ScrollRect& scroll, float to, double seconds);
Tween& ScrollNormalized(ui::ScrollRect& scroll, float to, double seconds);
// Any float, through a getter (read at the start) and a setter.
FloatTween& To(std::function<float()> get, std::function<void(float)> set, float to, double seconds);
Sequence& MakeSequence();

// Kills the tweens linked to a node or to a component.
int Kill(const Node& node, bool complete = false);
int Kill(const Component& component, bool complete = false);

}  // namespace engine::tween
