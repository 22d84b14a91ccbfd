#pragma once
// The rectangle of a node, placed against its parent's rectangle by anchors.
//
// anchorMin/anchorMax are fractions of the parent's rectangle (0,0 bottom left, 1,1 top right);
// sizeDelta is the size beyond the anchors' span; anchoredPosition moves the pivot away from the
// anchors' reference point; pivot is the fraction of the own rectangle that stays put. Local
// scale scales the rectangle and everything below it about the pivot; the z rotation turns the
// node's own graphics about their centre (children are not turned).
//
// ComputeRect is the one function that places a rectangle. Results are cached; every setter
// marks this node and its subtree dirty and tells the canvas that the picture changed.
#include "engine/node/Geometry.h"

namespace engine {

class Node;

// Places a rectangle inside parent (both in the same space).
Rect ComputeRect(const Rect& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition,
                 Vec2 sizeDelta);

class RectTransform {
 public:
  enum class Axis { Horizontal, Vertical };

  explicit RectTransform(Node& node) : node_(node) {}
  RectTransform(const RectTransform&) = delete;
  RectTransform& operator=(const RectTransform&) = delete;

  Vec2 AnchorMin() const { return anchorMin_; }
  Vec2 AnchorMax() const { return anchorMax_; }
  Vec2 Pivot() const { return pivot_; }
  Vec2 AnchoredPosition() const { return anchoredPosition_; }
  Vec2 SizeDelta() const { return sizeDelta_; }
  Vec2 LocalScale() const { return localScale_; }
  float Rotation() const { return rotation_; }

  void SetAnchorMin(Vec2 v);
  void SetAnchorMax(Vec2 v);
  void SetAnchors(Vec2 min, Vec2 max);
  void SetPivot(Vec2 v);
  void SetAnchoredPosition(Vec2 v);
  void SetAnchoredPositionX(float x) { SetAnchoredPosition({x, anchoredPosition_.y}); }
  void SetAnchoredPositionY(float y) { SetAnchoredPosition({anchoredPosition_.x, y}); }
  void SetSizeDelta(Vec2 v);
  void SetLocalScale(Vec2 v);
  void SetRotation(float degrees);
  // Fills the parent: anchors 0..1, no size delta, no offset.
  void SetStretch();
  // Makes the rectangle this size along an axis without moving its anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  void SetSize(Vec2 size);

  // The rectangle in the parent's layout space (before this node's own scale).
  const Rect& LocalRect() const;
  Vec2 Size() const { return LocalRect().Size(); }
  // The rectangle on the canvas, scale included.
  const Rect& WorldRect() const;
  // Canvas units per layout unit of this node's children (the product of the scales above).
  Vec2 ChildScale() const;
  // The canvas-space rotation of this node's graphics (sum of the rotations above).
  float WorldRotation() const;

  // Marks the cached rectangles of this node and its subtree stale (reparenting, canvas resize).
  void MarkDirty();

 private:
  struct Affine {  // p -> offset + scale * p
    Vec2 offset{0, 0};
    Vec2 scale{1, 1};
    Vec2 Apply(Vec2 p) const { return offset + scale.Scale(p); }
  };
  void Changed();
  void Refresh() const;
  const Affine& Inner() const;

  Node& node_;
  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 anchoredPosition_{0, 0};
  Vec2 sizeDelta_{100, 100};
  Vec2 localScale_{1, 1};
  float rotation_ = 0;

  // Cache, valid while dirty_ is false. Invariant: a dirty node has only dirty descendants.
  mutable bool dirty_ = true;
  mutable Rect localRect_;
  mutable Rect worldRect_;
  mutable Affine inner_;
  mutable float worldRotation_ = 0;
};

}  // namespace engine
