/*
 * Carries one link from the facts of its two boxes to placed bars: the ends are computed, turned
 * into a shape, and handed to the derived kind's DrawShape, which calls back into DoDrawLine for
 * each piece. A counter of placed pieces lets a redraw reuse the held ones in order, and whatever
 * lies past it goes back to the pool. The pools must be set before the first drawing, or no piece
 * can be spawned.
 */
#include "game/graph/LinkBase.h"

#include "engine/core/Log.h"
#include "engine/node/Node.h"
#include "game/graph/Node.h"

namespace Timeline3 {

void LinkBase::UsePools(engine::pool::ObjectPool* piecePool, const engine::NodeTemplate* lineTemplate,
                        engine::pool::ObjectPool* linkPool, float lineThickness) {
  piecePool_ = piecePool;
  lineTemplate_ = lineTemplate;
  linkPool_ = linkPool;
  _lineThickness = lineThickness;
}

void LinkBase::Init(Node& myParent, Node& myChild, int myParentLinkIndex, int myLinkOrderIndex,
                    float myLinkOrderMargin, const Configuration& myConfig) {
  _parentNode = &myParent;
  _childNode = &myChild;
  _config = myConfig;
  const LinkEnds ends = ComputeLinkEnds(myParent.LinkFacts(), myChild.LinkFacts(), myParentLinkIndex,
                                        myLinkOrderIndex, myLinkOrderMargin, myConfig);
  DoInit(ends, myConfig.IsHorizon, myConfig.LinkLineType);
}

void LinkBase::DoInit(const LinkEnds& ends, bool myIsHorizon, LinkLineType myLinkLineType) {
  switch (myLinkLineType) {
    case LinkLineType::Straight: shape_ = StraightLinkShape(ends, myIsHorizon, Skinned()); break;
    case LinkLineType::Bent:
      shape_ = BentLinkShape(ends, _parentNode->Transform().SizeDelta(), _childNode->Transform().SizeDelta(),
                             myIsHorizon);
      break;
    // Any other line type leaves an empty shape and no held pieces, so nothing of the previous
    // drawing remains.
    default:
      shape_ = LinkShape{};
      DoReleasePiecesFrom(0);
      HideExtras();
      return;
  }
  engine::RectTransform& t = Transform();
  t.SetAnchoredPosition(shape_.position);
  t.SetSizeDelta(shape_.size);
  // Placing restarts at the front of pieces_: a link that held 3 pieces and now draws 1 reuses the
  // first and recycles the other 2.
  piecesUsed_ = 0;
  DrawShape(shape_);
  DoReleasePiecesFrom(piecesUsed_);
}

engine::Node* LinkBase::DoDrawLine(engine::Vec2 size, engine::Vec2 position, float rotation) {
  if (!piecePool_ || !lineTemplate_) {
    engine::Log::Error("Link: no piece pool (the view sets it when it makes the link)");
    return nullptr;
  }
  engine::Node* piece = piecesUsed_ < pieces_.size() ? pieces_[piecesUsed_].Get() : nullptr;
  if (!piece) {
    piece = piecePool_->Spawn(*lineTemplate_, GetNode());
    if (!piece) return nullptr;
    piece->Transform().SetLocalScale({1, 1});  // a piece it holds keeps its scale
    if (piecesUsed_ < pieces_.size()) {
      pieces_[piecesUsed_] = piece->GetHandle();  // the held one was destroyed elsewhere
    } else {
      pieces_.push_back(piece->GetHandle());
    }
  }
  ++piecesUsed_;
  engine::RectTransform& t = piece->Transform();
  // All three values are written each time, because a reused piece still carries those of its last
  // drawing.
  t.SetSizeDelta(size);
  t.SetAnchoredPosition(position);
  t.SetRotation(rotation);
  return piece;
}

void LinkBase::DoReleasePiecesFrom(size_t first) {
  // The test runs before the decrement, so i goes from size - 1 down to first and the body never
  // sees a wrapped index, even when first is 0.
  for (size_t i = pieces_.size(); i-- > first;) {
    if (engine::Node* piece = pieces_[i].Get(); piece && piecePool_) piecePool_->Recycle(*piece);
  }
  if (first < pieces_.size()) pieces_.resize(first);
}

void LinkBase::Release() {
  HideExtras();
  // Newest first: each piece is then its parent's last child and the pool's newest.
  DoReleasePiecesFrom(0);
  _parentNode = _childNode = nullptr;
  // This comes last because it gives away the object the method runs on; no member is touched
  // afterwards.
  if (linkPool_) linkPool_->Recycle(GetNode());
}

}  // namespace Timeline3
