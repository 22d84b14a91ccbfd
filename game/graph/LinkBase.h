#pragma once
// What Link and SkinLink share: the ends and ports (LinkGeometry), the line pieces taken from the
// view's one piece pool, and the release of both back to their pools. A kind decides only how a
// piece is sized and turned, and whether corners are shown.
//
// Ownership: the link object and its pieces belong to the node tree (the view's link layer while
// drawn, the pools' nodes while waiting); the link keeps handles to its pieces and a pointer to
// the pools, which live on the view's own nodes and so outlive every link of the view.
#include <vector>

#include "engine/node/Component.h"
#include "engine/node/NodeTemplate.h"
#include "engine/pool/ObjectPool.h"
#include "game/graph/ILink.h"
#include "game/graph/LinkGeometry.h"

namespace Timeline3 {

class LinkBase : public engine::Component, public ILink {
 public:
  // The pools the link takes its pieces from and returns itself to (set once by the view).
  void UsePools(engine::pool::ObjectPool* piecePool, const engine::NodeTemplate* lineTemplate,
                engine::pool::ObjectPool* linkPool, float lineThickness);

  // Draws the link again from scratch. A link that is drawn again (the view reuses its link
  // objects from one redraw to the next) keeps the pieces it already has and only takes or
  // returns the difference, so a redraw of thousands of links does no pool traffic.
  void Init(Node& myParent, Node& myChild, int myParentLinkIndex, int myLinkOrderIndex, float myLinkOrderMargin,
            const Configuration& myConfig) override;
  void Release() override;

  Node* ParentNode() const { return _parentNode; }
  Node* ChildNode() const { return _childNode; }
  float LineThickness() const { return _lineThickness; }
  // The geometry of the last Init (what the layout dump prints).
  const LinkShape& Shape() const { return shape_; }
  const std::vector<engine::NodeHandle>& Pieces() const { return pieces_; }
  float DoGetAngle(engine::Vec2 start, engine::Vec2 end) const { return LinkAngle(start, end); }
  // SkinLink: strips and corners; Link: plain bars.
  virtual bool Skinned() const = 0;

 protected:
  void DoInit(const LinkEnds& ends, bool myIsHorizon, LinkLineType myLinkLineType);
  // The next piece of this drawing (one already held, or one from the pool) with a size, a
  // position and a turn.
  engine::Node* DoDrawLine(engine::Vec2 size, engine::Vec2 position, float rotation = 0);
  // Draws the pieces (and corners) of a shape, the way this kind draws them.
  virtual void DrawShape(const LinkShape& shape) = 0;
  // Hides what the kind shows beyond the pieces (SkinLink's corners).
  virtual void HideExtras() {}

  float _lineThickness = 5;
  Node* _parentNode = nullptr;
  Node* _childNode = nullptr;
  Configuration _config;

 private:
  engine::pool::ObjectPool* piecePool_ = nullptr;
  const engine::NodeTemplate* lineTemplate_ = nullptr;
  engine::pool::ObjectPool* linkPool_ = nullptr;
  // Returns the pieces this drawing did not use, newest first.
  void DoReleasePiecesFrom(size_t first);

  std::vector<engine::NodeHandle> pieces_;
  size_t piecesUsed_ = 0;  // during a drawing: how many of pieces_ it has placed
  LinkShape shape_;
};

}  // namespace Timeline3
