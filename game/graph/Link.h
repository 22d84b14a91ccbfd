#pragma once
// The plain link: bars of the line template (its height is the line thickness), a horizontal
// piece of length L sized (L, thickness), a vertical one (thickness, L), a straight one turned by
// its angle. No corner pieces.
#include "game/graph/LinkBase.h"

namespace Timeline3 {

class Link : public LinkBase {
 protected:
  void DrawShape(const LinkShape& shape) override;
  bool Skinned() const override { return false; }
};

}  // namespace Timeline3
