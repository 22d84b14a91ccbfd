/*
 * Builds tweens from getter and setter closures over transforms, graphics, canvas groups and
 * scroll rects, and gives them to the current TweenManager, which owns and steps them. The
 * property factories capture a handle to their target, link the tween to that target's id through
 * one of two helpers, and tag it as movement or colour for the reduced motion policy. Kill finds
 * tweens by the same id. Making a tween needs a live manager; killing does not.
 */
#include "engine/tween/Tweens.h"

#include <cmath>

#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"

namespace engine::tween {
namespace {

// A tween between two values of any type with a blend, applied through a setter.
template <typename V>
class ValueTween final : public Tween {
 public:
  using Blend = V (*)(const V&, const V&, float);
  ValueTween(std::function<V()> get, std::function<void(const V&)> set, V to, Blend blend, double seconds)
      : Tween(seconds), get_(std::move(get)), set_(std::move(set)), to_(to), blend_(blend) {}

 protected:
  // Read here and not in the constructor, so a change to the property between making the tween and
  // its start is taken into account.
  void Begin() override { from_ = get_(); }
  // Each value is computed from the two fixed ends, not from the current one, so rounding never
  // builds up and other writes to the property are overwritten.
  void Apply(float eased) override { set_(blend_(from_, to_, eased)); }

 private:
  std::function<V()> get_;
  std::function<void(const V&)> set_;
  V to_;
  V from_{};
  Blend blend_;
};

// t is not clamped: from 0 to 100, a t of 1.1 gives 110, so an overshooting ease shows.
Vec2 BlendVec(const Vec2& a, const Vec2& b, float t) { return a + (b - a) * t; }
Color BlendColor(const Color& a, const Color& b, float t) {
  // Clamped before the cast, since an overshoot leaves the byte range: from 200 to 250 at t 1.2 is
  // 260, which becomes 255 instead of wrapping round to 4.
  auto ch = [t](uint8_t x, uint8_t y) {
    const float v = static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t;
    return static_cast<uint8_t>(std::lround(std::fmin(255.0f, std::fmax(0.0f, v))));
  };
  return {ch(a.r, b.r), ch(a.g, b.g), ch(a.b, b.b), ch(a.a, b.a)};
}

template <typename V, typename Get, typename Set>
Tween& MakeValue(HandleTable::Id link, Get get, Set set, V to, V (*blend)(const V&, const V&, float),
                 double seconds) {
  // The manager takes ownership in Make, so the reference returned is only borrowed.
  Tween& t = TweenManager::Current().Make<ValueTween<V>>(std::function<V()>(get), std::function<void(const V&)>(set),
                                                         to, blend, seconds);
  t.SetLink(link);
  return t;
}

// A float tween (To) that ends with the object it animates.
Tween& LinkedTo(HandleTable::Id link, std::function<float()> get, std::function<void(float)> set, float to,
                double seconds) {
  Tween& t = To(std::move(get), std::move(set), to, seconds);
  t.SetLink(link);
  return t;
}

}  // namespace

Tween& AnchorPos(Node& node, Vec2 to, double seconds) {
  // The closures outlive this call, so they hold a handle by value. They use it unchecked and rely
  // on the link to end the tween with its node.
  NodeHandle h = node.GetHandle();
  return MakeValue<Vec2>(
      h.Id(), [h] { return h->Transform().AnchoredPosition(); },
      [h](const Vec2& v) { h->Transform().SetAnchoredPosition(v); }, to, BlendVec, seconds).SetMotion(MotionKind::Movement);
}

Tween& AnchorPosX(Node& node, float to, double seconds) {
  NodeHandle h = node.GetHandle();
  return LinkedTo(
      h.Id(), [h] { return h->Transform().AnchoredPosition().x; },
      [h](float v) { h->Transform().SetAnchoredPositionX(v); }, to, seconds).SetMotion(MotionKind::Movement);
}

Tween& AnchorPosY(Node& node, float to, double seconds) {
  NodeHandle h = node.GetHandle();
  return LinkedTo(
      h.Id(), [h] { return h->Transform().AnchoredPosition().y; },
      [h](float v) { h->Transform().SetAnchoredPositionY(v); }, to, seconds).SetMotion(MotionKind::Movement);
}

Tween& Scale(Node& node, Vec2 to, double seconds) {
  NodeHandle h = node.GetHandle();
  return MakeValue<Vec2>(
      h.Id(), [h] { return h->Transform().LocalScale(); }, [h](const Vec2& v) { h->Transform().SetLocalScale(v); },
      to, BlendVec, seconds).SetMotion(MotionKind::Movement);
}

// Both axes end equal but start from their own values: (1, 2) to 3 passes (2, 2.5) halfway.
Tween& Scale(Node& node, float to, double seconds) { return Scale(node, Vec2{to, to}, seconds); }

// The angle is not wrapped here: from 350 degrees, 370 asks for 20 forward and 10 for 340 back.
Tween& Rotate(Node& node, float toDegrees, double seconds) {
  NodeHandle h = node.GetHandle();
  return LinkedTo(
      h.Id(), [h] { return h->Transform().Rotation(); }, [h](float v) { h->Transform().SetRotation(v); },
      toDegrees, seconds).SetMotion(MotionKind::Movement);
}

// Alpha is blended along with the other channels, so the target colour must carry the alpha wanted
// at the end.
Tween& ColorTo(ui::Graphic& graphic, Color to, double seconds) {
  ComponentHandle<ui::Graphic> h(&graphic);
  return MakeValue<Color>(
      graphic.HandleId(), [h] { return h->GetColor(); }, [h](const Color& c) { h->SetColor(c); }, to, BlendColor,
      seconds).SetMotion(MotionKind::Colour);
}

Tween& Fade(ui::Graphic& graphic, float toAlpha, double seconds) {
  ComponentHandle<ui::Graphic> h(&graphic);
  return LinkedTo(graphic.HandleId(), [h] { return h->Alpha(); }, [h](float a) { h->SetAlpha(a); }, toAlpha, seconds)
      .SetMotion(MotionKind::Colour);
}

// The canvas multiplies a group's alpha into all drawn at and below its node, so nested groups at
// 0.5 draw at 0.25.
Tween& Fade(ui::CanvasGroup& group, float toAlpha, double seconds) {
  ComponentHandle<ui::CanvasGroup> h(&group);
  return LinkedTo(group.HandleId(), [h] { return h->Alpha(); }, [h](float a) { h->SetAlpha(a); }, toAlpha, seconds)
      .SetMotion(MotionKind::Colour);
}

Tween& ScrollPosition(ui::ScrollRect& scroll, float to, double seconds) {
  ComponentHandle<ui::ScrollRect> h(&scroll);
  return LinkedTo(
      scroll.HandleId(), [h] { return h->ScrollPosition(); }, [h](float v) { h->SetScrollPosition(v); }, to, seconds)
      .SetMotion(MotionKind::Movement);
}

Tween& ScrollNormalized(ui::ScrollRect& scroll, float to, double seconds) {
  ComponentHandle<ui::ScrollRect> h(&scroll);
  return LinkedTo(
      scroll.HandleId(), [h] { return h->NormalizedPosition(); }, [h](float v) { h->SetNormalizedPosition(v); }, to,
      seconds).SetMotion(MotionKind::Movement);
}

// Sets no link or motion kind; the caller must keep whatever the closures use alive, or link the
// tween.
FloatTween& To(std::function<float()> get, std::function<void(float)> set, float to, double seconds) {
  return TweenManager::Current().Make<FloatTween>(std::move(get), std::move(set), to, seconds);
}

Sequence& MakeSequence() { return TweenManager::Current().MakeSequence(); }

// Reaches tweens linked to the node's own id; those made on its graphics or scroll rects carry the
// component's id and need the other overload.
int Kill(const Node& node, bool complete) {
  TweenManager* m = TweenManager::CurrentOrNull();
  return m ? m->KillTarget(node.GetHandle().Id(), complete) : 0;
}

int Kill(const Component& component, bool complete) {
  TweenManager* m = TweenManager::CurrentOrNull();
  return m ? m->KillTarget(component.HandleId(), complete) : 0;
}

}  // namespace engine::tween
