/*
 * Turns the node text into placed boxes and drawn links, and redraws them when direction or
 * alignment changes. Build runs DoInit, which parses the text, searches the columns, sizes the
 * canvas, places the boxes column by column and draws the links; any error ends in Clear instead.
 * The alignment handlers change the stored configuration and skip the parsing, so they reuse the
 * records and columns of the last build. Links come after boxes because their lanes and ports are
 * read from the boxes. Boxes and links are kept between drawings and pooled when not needed.
 */
#include "game/graph/TimelineView.h"

#include <algorithm>

#include "game/graph/GraphLayout.h"
#include "game/graph/LinkLanes.h"

namespace Timeline3 {
namespace {

engine::pool::ObjectPool& MakePool(engine::Node& view, const std::string& name) {
  return view.CreateChild(name).AddComponent<engine::pool::ObjectPool>();
}

}  // namespace

TimelineView& TimelineView::Create(engine::Node& parent, GraphTemplates templates, const std::string& name) {
  engine::Node& node = parent.CreateChild(name);
  engine::RectTransform& t = node.Transform();
  t.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  t.SetPivot({0.5f, 0.5f});
  t.SetSizeDelta({0, 0});
  auto& view = node.AddComponent<TimelineView>();
  view.linkLayer_ = &node.CreateChild("Links");
  view.linkLayer_->Transform().SetStretch();
  view.boxLayer_ = &node.CreateChild("Boxes");
  view.boxLayer_->Transform().SetStretch();
  view.boxPool_ = &MakePool(node, "BoxPool");
  view.linkPool_ = &MakePool(node, "LinkPool");
  view.piecePool_ = &MakePool(node, "PiecePool");
  // The templates move into the view before the pools are filled, so the pools are made from the
  // view's own templates.
  view.templates_ = std::move(templates);
  view.boxPool_->CreatePool(view.templates_.node, kInitialPoolSize);
  view.linkPool_->CreatePool(view.templates_.link, kInitialPoolSize);
  view.piecePool_->CreatePool(view.templates_.piece, 1);
  return view;
}

void TimelineView::SetNodeDataFile(std::string text, std::string name) {
  nodeDataFile_ = std::move(text);
  nodeDataFileName_ = std::move(name);
}

engine::Status TimelineView::Build(const Configuration& config) {
  _config = config;
  DoInit();
  if (errors_.empty()) return {};
  std::string message = nodeDataFileName_ + ": " + errors_.front().Describe();
  if (errors_.size() > 1) message += " (and " + std::to_string(errors_.size() - 1) + " more)";
  return engine::Error{message};
}

void TimelineView::DoInit() {
  errors_.clear();
  DoLoadNodeData();
  if (errors_.empty()) DoInitNodeData();
  if (!errors_.empty()) {
    Clear();
    return;
  }
  DoDrawNode(_config.ViewAlign);
}

void TimelineView::DoLoadNodeData() {
  NodeFile file = ParseNodeFile(nodeDataFile_, _config);
  _nodeDataList = std::move(file.records);  // replaces, never appends: building twice is safe
  errors_ = std::move(file.errors);
}

void TimelineView::DoInitNodeData() {
  _nodeDataGroup = SearchColumns(_nodeDataList, errors_);
  if (!errors_.empty()) return;
  _nodeWidth = static_cast<int>(_nodeDataGroup.size());
  _nodeHeight = 0;
  // Width counts the columns and height the fullest one: columns of 1, 3 and 2 nodes give 3 by 3.
  for (const auto& [column, members] : _nodeDataGroup) _nodeHeight = std::max(_nodeHeight, static_cast<int>(members.size()));
  // Boxes of numbers the new file no longer has go back to the pool; the rest take their new
  // records at their next placement.
  std::unordered_map<int, bool> present;
  for (const NodeData& data : _nodeDataList) present.emplace(data.index(), true);
  std::erase_if(_nodeContainer, [&](Node* box) {
    if (present.contains(box->data.index())) return false;
    // The number is erased from the lookup before the box is recycled, so FindBox cannot return a
    // box that is back in the pool.
    boxByIndex_.erase(box->data.index());
    boxPool_->Recycle(box->GetNode());
    return true;
  });
  reinitBoxes_ = true;
  DoUpdateNodeCanvasSize();
}

void TimelineView::DoUpdateNodeCanvasSize() {
  _NodeCanvasSize = GraphCanvasSize(_config, _nodeWidth, _nodeHeight);
  Transform().SetSizeDelta(_NodeCanvasSize);
}

void TimelineView::DoDrawNode(Align align) {
  switch (align) {
    case Align::Top: DoDrawAlignTop(); break;
    case Align::Center: DoDrawAlignCenter(); break;
    case Align::Bottom: DoDrawAlignBottom(); break;
    default: break;
  }
  DoDrawLink();
}

void TimelineView::DoDrawAlignTop() { PlaceColumns(Align::Top); }
void TimelineView::DoDrawAlignCenter() { PlaceColumns(Align::Center); }
void TimelineView::DoDrawAlignBottom() { PlaceColumns(Align::Bottom); }

// Returns the box of a number, spawning one only when the lookup has none. A new box has not been
// given its record yet; isNew tells the caller to Init it.
Node& TimelineView::BoxFor(const NodeData& data, bool& isNew) {
  isNew = false;
  if (auto it = boxByIndex_.find(data.index()); it != boxByIndex_.end()) return *it->second;
  engine::Node* instance = boxPool_->Spawn(templates_.node, *boxLayer_);
  instance->Transform().SetLocalScale({1, 1});
  instance->Transform().SetSizeDelta({_config.UnitWidth, _config.UnitHeight});
  Node& box = *instance->GetComponent<Node>();
  _nodeContainer.push_back(&box);
  boxByIndex_.emplace(data.index(), &box);
  isNew = true;
  return box;
}

void TimelineView::PlaceColumns(Align align) {
  const engine::Vec2 canvas = _NodeCanvasSize;
  // The per-node alignment counts only in the Top view; Center and Bottom place by the grid alone.
  const bool nodeAlign = align == Align::Top && _config.EnableNodeAlign;
  const float stepX = _config.UnitWidth + _config.UnitMarginWidth;
  const float stepY = _config.UnitHeight + _config.UnitMarginHeight;
  int k = 0;
  for (const auto& [column, members] : _nodeDataGroup) {
    const int n = static_cast<int>(members.size());
    // The running position of the column: the per-node alignment moves it for the rest of it.
    engine::Vec2 running = GraphCellPosition(_config, align, canvas, k, 0, n);
    for (int i = 0; i < n; ++i) {
      const NodeData& data = _nodeDataList[members[static_cast<size_t>(i)]];
      bool isNew = false;
      Node& box = BoxFor(data, isNew);
      // reinitBoxes_ makes kept boxes take their new records after a build; Top does so at every
      // placement.
      if (isNew || reinitBoxes_ || align == Align::Top) box.Init(data);
      engine::Vec2 position = GraphCellPosition(_config, align, canvas, k, i, n);
      if (nodeAlign) {
        // The shift stays in the running position: in a horizontal graph with a step of 120, a
        // start at y 0 and a shift of 30 up at the second box, three boxes stand at y 0, -90 and
        // -210.
        running = running + GraphNodeAlignShift(_config, data.align(), canvas);
        position = running;
        running = _config.IsHorizon ? running + engine::Vec2{0, -stepY} : running + engine::Vec2{stepX, 0};
      }
      box.SetAnchoredPosition(position.x, position.y);
      if (decorator_) decorator_(box);
    }
    ++k;
  }
  // Cleared only by a placement, so after a build with a Left or Right view the flag waits for the
  // next one.
  reinitBoxes_ = false;
}

Node* TimelineView::FindBox(int index) const {
  auto it = boxByIndex_.find(index);
  return it == boxByIndex_.end() ? nullptr : it->second;
}

void TimelineView::DoDrawLink() {
  // Every link is drawn again. The link objects of the last drawing are drawn over first (the
  // same as returning them to the pool and taking them back, without the traffic); the ones
  // left over go back to the pool at the end.
  drawnLinks_ = 0;
  // A redraw without placement (a view alignment of Left or Right) must not let the entry
  // ports drift past the box edge: every box starts again from its first port.
  for (Node* box : _nodeContainer) box->inputLinkIndex = 0;
  const bool horizontal = _config.IsHorizon;
  const float laneSpace = horizontal ? _config.UnitMarginWidth : _config.UnitMarginHeight;
  struct Pending {
    Node* parent;
    Node* child;
    int j;
  };
  // pending and column grow in step, so the same index names one link in both and in orders. All
  // links of a column are gathered first because its lanes are planned together.
  std::vector<Pending> pending;
  std::vector<ColumnLink> column;
  for (const auto& [number, members] : _nodeDataGroup) {
    pending.clear();
    column.clear();
    for (size_t position : members) {
      const NodeData& data = _nodeDataList[position];
      Node* parent = FindBox(data.index());
      if (!parent) continue;
      const int childCount = static_cast<int>(data.childIndexList().size());
      for (int j = 0; j < childCount; ++j) {
        Node* child = FindBox(data.childIndexList()[static_cast<size_t>(j)]);
        if (!child) continue;
        // A horizontal graph leaves by point 1 and enters at point 3, taking their y; a vertical
        // one uses points 2 and 0, taking their x.
        const float exit = horizontal ? parent->linkPoints[1].y : parent->linkPoints[2].x;
        const float entry = horizontal ? child->linkPoints[3].y : child->linkPoints[0].x;
        pending.push_back({parent, child, j});
        column.push_back({j, childCount, exit, entry});
      }
    }
    const std::vector<LaneOrder> orders = PlanColumnLanes(column, horizontal, laneSpace);
    for (size_t i = 0; i < pending.size(); ++i) {
      const Pending& p = pending[i];
      if (linkFilter_ && !linkFilter_(*p.parent, *p.child)) {
        p.child->AddInputLinkIndex();  // keeps its port, drawn or not
        continue;
      }
      DoLink(*p.parent, *p.child, p.j, orders[i].order, orders[i].margin);
    }
  }
  // Newest first, so each link is the last child of the link layer when it leaves it.
  while (_linkContainer.size() > drawnLinks_) {
    _linkContainer.back()->Release();
    _linkContainer.pop_back();
  }
}

void TimelineView::DoLink(Node& myParent, Node& myChild, int myParentLinkIndex, int myLinkOrderIndex,
                          float myLinkOrderMargin) {
  // Returns before the count goes up, so with another line type DoDrawLink releases every link it
  // kept.
  if (_config.LinkLineType != LinkLineType::Bent && _config.LinkLineType != LinkLineType::Straight) return;
  LinkBase* link = nullptr;
  if (drawnLinks_ < _linkContainer.size()) {
    link = _linkContainer[drawnLinks_];
  } else {
    engine::Node* instance = linkPool_->Spawn(templates_.link, *linkLayer_);
    if (!instance) return;
    instance->Transform().SetLocalScale({1, 1});
    link = instance->GetComponent<LinkBase>();
    link->UsePools(piecePool_, &templates_.piece, linkPool_, templates_.lineThickness);
    _linkContainer.push_back(link);
  }
  ++drawnLinks_;
  link->Init(myParent, myChild, myParentLinkIndex, myLinkOrderIndex, myLinkOrderMargin, _config);
  // After Init, so the link is set up while the child still stands at the port meant for it.
  myChild.AddInputLinkIndex();
}

// Empties the view after a refused file. errors_ is left alone so that Errors() can still report,
// and the pools, templates and file text stay for the next build. With no columns the canvas is
// sized for 0 by 0.
void TimelineView::Clear() {
  for (auto it = _linkContainer.rbegin(); it != _linkContainer.rend(); ++it) (*it)->Release();
  _linkContainer.clear();
  for (auto it = _nodeContainer.rbegin(); it != _nodeContainer.rend(); ++it) boxPool_->Recycle((*it)->GetNode());
  _nodeContainer.clear();
  boxByIndex_.clear();
  _nodeDataList.clear();
  _nodeDataGroup.clear();
  _nodeWidth = _nodeHeight = 0;
  DoUpdateNodeCanvasSize();
}

void TimelineView::OnClickHorizonAlign() {
  _config.IsHorizon = true;
  // The canvas is sized again before drawing, because the placement reads _NodeCanvasSize.
  DoUpdateNodeCanvasSize();
  DoDrawNode(_config.ViewAlign);
}

void TimelineView::OnClickVerticalAlign() {
  _config.IsHorizon = false;
  DoUpdateNodeCanvasSize();
  DoDrawNode(_config.ViewAlign);
}

void TimelineView::OnClickTopAlign() {
  // Stored, so that a later change of direction keeps this alignment.
  _config.ViewAlign = Align::Top;
  DoDrawNode(Align::Top);
}

void TimelineView::OnClickCenterAlign() {
  _config.ViewAlign = Align::Center;
  DoDrawNode(Align::Center);
}

void TimelineView::OnClickBottomAlign() {
  _config.ViewAlign = Align::Bottom;
  DoDrawNode(Align::Bottom);
}

}  // namespace Timeline3
