/*
 * Turns anchor settings into rectangles lazily: a setter stores its value, marks the subtree dirty
 * and notifies the node, and the first getter that needs a result runs Refresh. Refresh reads the
 * parent's cached values through getters that refresh the parent first, so a read climbs only as
 * far as the nearest clean ancestor. Marking goes down the tree and refreshing goes up.
 */
#include "engine/node/RectTransform.h"

#include "engine/node/Node.h"

namespace engine {

Rect ComputeRect(const Rect& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition,
                 Vec2 sizeDelta) {
  // With a parent 200 wide at x 0, anchors 0 and 1, pivot 0.5 and sizeDelta -20: lo is 0, hi 200,
  // size 180, pivotAt 100 and min 10, a margin of 10 on both sides.
  const Vec2 lo = parent.Min() + parent.Size().Scale(anchorMin);
  const Vec2 hi = parent.Min() + parent.Size().Scale(anchorMax);
  const Vec2 span = hi - lo;
  const Vec2 size = span + sizeDelta;
  const Vec2 pivotAt = lo + span.Scale(pivot) + anchoredPosition;
  const Vec2 min = pivotAt - size.Scale(pivot);
  return {min.x, min.y, size.x, size.y};
}

void RectTransform::Changed() {
  MarkDirty();
  // The node is told even when MarkDirty returned early.
  node_.MarkChanged();
}

void RectTransform::MarkDirty() {
  if (dirty_) return;  // its subtree is dirty already
  dirty_ = true;
  for (size_t i = 0; i < node_.ChildCount(); ++i) node_.Child(i)->Transform().MarkDirty();
}

void RectTransform::SetAnchorMin(Vec2 v) {
  if (v == anchorMin_) return;
  anchorMin_ = v;
  Changed();
}
void RectTransform::SetAnchorMax(Vec2 v) {
  if (v == anchorMax_) return;
  anchorMax_ = v;
  Changed();
}
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  if (min == anchorMin_ && max == anchorMax_) return;
  anchorMin_ = min;
  anchorMax_ = max;
  Changed();
}
void RectTransform::SetPivot(Vec2 v) {
  if (v == pivot_) return;
  pivot_ = v;
  Changed();
}
void RectTransform::SetAnchoredPosition(Vec2 v) {
  if (v == anchoredPosition_) return;
  anchoredPosition_ = v;
  Changed();
}
void RectTransform::SetSizeDelta(Vec2 v) {
  if (v == sizeDelta_) return;
  sizeDelta_ = v;
  Changed();
}
void RectTransform::SetLocalScale(Vec2 v) {
  if (v == localScale_) return;
  localScale_ = v;
  Changed();
}
void RectTransform::SetRotation(float degrees) {
  if (degrees == rotation_) return;
  rotation_ = degrees;
  Changed();
}

void RectTransform::SetStretch() {
  // Pivot, scale and rotation keep their values.
  anchorMin_ = {0, 0};
  anchorMax_ = {1, 1};
  anchoredPosition_ = {0, 0};
  sizeDelta_ = {0, 0};
  Changed();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  Node* parent = node_.Parent();
  // Without a parent this comes to zero, because Refresh gives a root an empty parent rectangle;
  // sizeDelta then becomes the size itself.
  const Vec2 parentSize = parent ? parent->Transform().Size() : LocalRect().Size() - sizeDelta_;
  Vec2 delta = sizeDelta_;
  if (axis == Axis::Horizontal) {
    // Anchors 0.25 and 0.75 in a parent 200 wide span 100, so a size of 160 needs a delta of 60.
    delta.x = size - parentSize.x * (anchorMax_.x - anchorMin_.x);
  } else {
    delta.y = size - parentSize.y * (anchorMax_.y - anchorMin_.y);
  }
  SetSizeDelta(delta);
}

void RectTransform::SetSize(Vec2 size) {
  SetSizeWithCurrentAnchors(Axis::Horizontal, size.x);
  SetSizeWithCurrentAnchors(Axis::Vertical, size.y);
}

void RectTransform::Refresh() const {
  if (!dirty_) return;
  Node* parent = node_.Parent();
  Affine outer;  // this node's layout space -> canvas
  float parentRotation = 0;
  Rect parentRect;
  if (parent) {
    const RectTransform& p = parent->Transform();
    outer = p.Inner();
    parentRect = p.LocalRect();
    parentRect.x = parentRect.y = 0;  // a child's layout space starts at its parent's corner
    parentRotation = p.WorldRotation();
  } else {
    parentRect = {0, 0, 0, 0};  // a root fills nothing unless its host gave it a size
  }
  localRect_ = ComputeRect(parentRect, anchorMin_, anchorMax_, pivot_, anchoredPosition_, sizeDelta_);
  // Children live in a space whose origin is this rectangle's bottom-left corner, scaled about
  // the pivot.
  const Vec2 pivotPoint = localRect_.Min() + localRect_.Size().Scale(pivot_);
  const Vec2 s = localScale_;
  // p (child space) -> layout space: pivotPoint + s * (p + rectMin - pivotPoint)
  Affine toLayout;
  toLayout.scale = s;
  // A rectangle from 10 to 110 with pivot 0.5 and scale 2 has its pivot at 60; the offset is 60 +
  // 2 * (10 - 60) = -40, so it covers -40 to 160 and the pivot stays at 60.
  toLayout.offset = pivotPoint + s.Scale(localRect_.Min() - pivotPoint);
  inner_.scale = outer.scale.Scale(toLayout.scale);
  inner_.offset = outer.Apply(toLayout.offset);
  const Vec2 worldMin = inner_.Apply({0, 0});
  worldRect_ = {worldMin.x, worldMin.y, localRect_.width * inner_.scale.x, localRect_.height * inner_.scale.y};
  worldRotation_ = parentRotation + rotation_;
  // The getters above have already cleaned the parent. A clean node under a dirty parent would be
  // missed by MarkDirty, which stops at the first dirty node.
  dirty_ = false;
}

const Rect& RectTransform::LocalRect() const {
  Refresh();
  return localRect_;
}

const Rect& RectTransform::WorldRect() const {
  Refresh();
  return worldRect_;
}

const RectTransform::Affine& RectTransform::Inner() const {
  Refresh();
  return inner_;
}

Vec2 RectTransform::ChildScale() const { return Inner().scale; }

float RectTransform::WorldRotation() const {
  Refresh();
  return worldRotation_;
}

}  // namespace engine
