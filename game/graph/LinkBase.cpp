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
    default: shape_ = LinkShape{}; return;
  }
  engine::RectTransform& t = Transform();
  t.SetAnchoredPosition(shape_.position);
  t.SetSizeDelta(shape_.size);
  DrawShape(shape_);
}

engine::Node* LinkBase::DoDrawLine(engine::Vec2 size, engine::Vec2 position, float rotation) {
  if (!piecePool_ || !lineTemplate_) {
    engine::Log::Error("Link: no piece pool (the view sets it when it makes the link)");
    return nullptr;
  }
  engine::Node* piece = piecePool_->Spawn(*lineTemplate_, GetNode());
  if (!piece) return nullptr;
  engine::RectTransform& t = piece->Transform();
  t.SetLocalScale({1, 1});
  t.SetSizeDelta(size);
  t.SetAnchoredPosition(position);
  t.SetRotation(rotation);
  pieces_.push_back(piece->GetHandle());
  return piece;
}

void LinkBase::Release() {
  HideExtras();
  // Newest first: each piece is then its parent's last child and the pool's newest.
  for (auto it = pieces_.rbegin(); it != pieces_.rend(); ++it) {
    if (engine::Node* piece = it->Get(); piece && piecePool_) piecePool_->Recycle(*piece);
  }
  pieces_.clear();
  _parentNode = _childNode = nullptr;
  if (linkPool_) linkPool_->Recycle(GetNode());
}

}  // namespace Timeline3
