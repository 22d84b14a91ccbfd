#pragma once
// The interface of a link object of the route graph (Link draws plain bars, SkinLink strips
// with corner pieces).
#include "game/graph/Configuration.h"

namespace Timeline3 {

class Node;

class ILink {
 public:
  virtual ~ILink() = default;
  // Builds the link's pieces from parent to child. The child's inputLinkIndex is read here,
  // before the view raises it, so the k-th link drawn into a box (from 0) sees k.
  virtual void Init(Node& myParent, Node& myChild, int myParentLinkIndex, int myLinkOrderIndex,
                    float myLinkOrderMargin, const Configuration& myConfig) = 0;
  // Returns the link's pieces and then the link object itself to their pools.
  virtual void Release() = 0;
};

}  // namespace Timeline3
