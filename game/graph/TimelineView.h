#pragma once
// The route graph view: reads a node file, searches the columns, lays the boxes out in columns
// and draws a link from every parent to each of its children.
//
//   auto& view = Timeline3::TimelineView::Create(parent, Timeline3::MakeGraphTemplates(style));
//   view.SetNodeDataFile(text, "RouteMap.txt");
//   if (!view.Build(config)) { ... view.Errors() name line and field ... }
//   view.OnClickVerticalAlign();  // re-places the same boxes and redraws every link
//
// Layout coordinates are anchored positions relative to the centre of the view's rectangle,
// which Build sizes to the canvas. The view's node holds, in drawing order, the link layer
// (beneath) and the box layer, then the three pools (boxes, links and the one piece pool that
// every link of the view shares).
//
// Life cycle: Build is the only entry; building again (another file, another configuration)
// replaces the records instead of adding to them, keeps the boxes of numbers still present and
// returns the others to the pool. A file that is refused leaves the view empty: no box, no link,
// a zero canvas. After a build the alignment handlers re-place the existing boxes and redraw all
// links; a box is never made twice for one number.
//
// Ownership: the view's node owns the boxes and links (through its layers and pools); the view
// owns its templates, which therefore outlive every instance made from them.
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Result.h"
#include "engine/node/Component.h"
#include "engine/node/Node.h"
#include "engine/pool/ObjectPool.h"
#include "game/graph/Configuration.h"
#include "game/graph/GraphTemplates.h"
#include "game/graph/LinkBase.h"
#include "game/graph/Node.h"
#include "game/graph/NodeColumns.h"
#include "game/graph/NodeData.h"
#include "game/graph/NodeFile.h"

namespace Timeline3 {

class TimelineView : public engine::Component {
 public:
  static constexpr int kInitialPoolSize = 10;

  // Makes the view under parent, anchored at its centre, with its layers and pools.
  static TimelineView& Create(engine::Node& parent, GraphTemplates templates, const std::string& name = "TimelineView");

  // The text of the node file and a name for it in messages.
  void SetNodeDataFile(std::string text, std::string name = "node file");
  const std::string& NodeDataFileName() const { return nodeDataFileName_; }

  // Stores the configuration and lays the graph out (DoInit). False with Errors() when the file
  // is refused; the view then draws nothing.
  engine::Status Build(const Configuration& config);
  const std::vector<NodeFileError>& Errors() const { return errors_; }

  void DoInit();
  void DoLoadNodeData();
  void DoInitNodeData();
  void DoUpdateNodeCanvasSize();
  // Places the boxes for Top, Center or Bottom (any other value places nothing), then always
  // redraws the links.
  void DoDrawNode(Align align);
  void DoDrawLink();
  void DoLink(Node& myParent, Node& myChild, int myParentLinkIndex, int myLinkOrderIndex, float myLinkOrderMargin);

  void OnClickHorizonAlign();
  void OnClickVerticalAlign();
  void OnClickTopAlign();
  void OnClickCenterAlign();
  void OnClickBottomAlign();

  // The configuration's values (read only).
  float DefaultUnitWidth() const { return _config.UnitWidth; }
  float DefaultUnitHeight() const { return _config.UnitHeight; }
  float UnitMargineWidth() const { return _config.UnitMarginWidth; }
  float UnitMargineHeight() const { return _config.UnitMarginHeight; }
  Align viewAlign() const { return _config.ViewAlign; }
  bool isHorizon() const { return _config.IsHorizon; }
  LinkLineType linkLineType() const { return _config.LinkLineType; }
  bool isParentMuliPort() const { return _config.IsParentMuliPort; }
  bool isChildMuliPort() const { return _config.IsChildMuliPort; }
  const Configuration& Config() const { return _config; }

  // Called after a box is placed (the host gives it its title and look, or hides it).
  void SetBoxDecorator(std::function<void(Node&)> decorator) { decorator_ = std::move(decorator); }
  // Whether the link from parent to child is shown; a hidden link keeps its ports and lane, so
  // the other links do not move when it appears. All links are shown without a filter.
  void SetLinkFilter(std::function<bool(const Node&, const Node&)> filter) { linkFilter_ = std::move(filter); }

  const std::vector<NodeData>& NodeDataList() const { return _nodeDataList; }
  const NodeColumns& NodeDataGroup() const { return _nodeDataGroup; }
  int NodeWidth() const { return _nodeWidth; }
  int NodeHeight() const { return _nodeHeight; }
  engine::Vec2 NodeCanvasSize() const { return _NodeCanvasSize; }
  // The boxes made so far, in the order they were made.
  const std::vector<Node*>& NodeContainer() const { return _nodeContainer; }
  Node* FindBox(int index) const;
  const std::vector<LinkBase*>& LinkContainer() const { return _linkContainer; }
  engine::pool::ObjectPool& PiecePool() const { return *piecePool_; }
  const GraphTemplates& Templates() const { return templates_; }

 private:
  void DoDrawAlignTop();
  void DoDrawAlignCenter();
  void DoDrawAlignBottom();
  void PlaceColumns(Align align);
  Node& BoxFor(const NodeData& data, bool& isNew);
  void Clear();

  std::string nodeDataFile_;
  std::string nodeDataFileName_ = "node file";
  GraphTemplates templates_;
  std::vector<NodeData> _nodeDataList;
  NodeColumns _nodeDataGroup;
  int _nodeWidth = 0;
  int _nodeHeight = 0;
  std::vector<Node*> _nodeContainer;
  std::unordered_map<int, Node*> boxByIndex_;
  engine::Vec2 _NodeCanvasSize{0, 0};
  std::vector<LinkBase*> _linkContainer;
  size_t drawnLinks_ = 0;  // during DoDrawLink: how many of _linkContainer this drawing has drawn
  Configuration _config;
  std::vector<NodeFileError> errors_;
  bool reinitBoxes_ = false;  // a new build: every box takes its record again at its next placement

  engine::Node* linkLayer_ = nullptr;
  engine::Node* boxLayer_ = nullptr;
  engine::pool::ObjectPool* boxPool_ = nullptr;
  engine::pool::ObjectPool* linkPool_ = nullptr;
  engine::pool::ObjectPool* piecePool_ = nullptr;
  std::function<void(Node&)> decorator_;
  std::function<bool(const Node&, const Node&)> linkFilter_;
};

}  // namespace Timeline3
