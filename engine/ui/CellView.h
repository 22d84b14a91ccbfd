#pragma once
// Base of every cell a ListView shows. The list sets the data index and the active flag: active
// while the cell is shown, false while it waits among the recycled cells.
#include "engine/node/Component.h"
#include "engine/node/NodeTemplate.h"

namespace engine::ui {

class CellView : public Component {
 public:
  int DataIndex() const { return dataIndex_; }
  int CellIndex() const { return cellIndex_; }
  bool Active() const { return active_; }
  const NodeTemplate* Template() const { return template_; }

 private:
  friend class ListView;
  int dataIndex_ = -1;
  int cellIndex_ = -1;
  bool active_ = false;
  const NodeTemplate* template_ = nullptr;
};

}  // namespace engine::ui
