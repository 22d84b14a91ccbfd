// The view: canvas size, placement in every alignment and orientation, rebuilding, links and
// their redraws, on a node tree without a canvas.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/node/Node.h"
#include "engine/ui/Text.h"
#include "game/graph/SkinLink.h"
#include "game/graph/TimelineView.h"

namespace {

using Timeline3::Align;
using Timeline3::Configuration;
using Timeline3::TimelineView;

// Columns of 1, 3 and 2 nodes.
constexpr const char* kOneThreeTwo =
    "number|children|size|offset|align\n1|2,3,4|||\n2|5|||\n3|5,6|||\n4|6|||\n5||||\n6||||\n";

// The timeline host's configuration.
Configuration HostConfig() {
  Configuration c;
  // Cells are 300 x 300 with gaps of 200, and another 200 goes to the border. Three columns
  // therefore need 3 x 300 + 2 x 200 + 200 = 1500, and three rows need the same. Tests that want
  // another setup take this configuration and change single fields before building.
  c.Init(300, 300, 200, 200, Align::Top, true, true, true, Timeline3::LinkLineType::Bent, 0,
         Timeline3::EndPointPosType::Out, 100, 100, false);
  return c;
}

// Each view hangs under the fixture's root node, and the fixture keeps a pointer to the latest one
// only. A test that calls Make in a loop reads its positions from the newest view.
struct ViewFixture : ::testing::Test {
  engine::Node root{"Root"};
  TimelineView* view = nullptr;

  // Handing over the text draws nothing yet. A test must call Build before it asks for boxes,
  // links or sizes, and Build is also where a bad file is reported.
  TimelineView& Make(const std::string& text, Timeline3::LinkKind kind = Timeline3::LinkKind::Skinned) {
    Timeline3::GraphStyle style;
    style.linkKind = kind;
    view = &TimelineView::Create(root, Timeline3::MakeGraphTemplates(style));
    view->SetNodeDataFile(text, "test");
    return *view;
  }
  // FindBox gives null for a number without a box, so ask only for boxes the built file contains.
  engine::Vec2 At(int index) const { return view->FindBox(index)->anchoredPosition; }
};

// Positions count from the canvas centre with y upwards. The first column sits at -750 + 100 + 150
// = -500, and each further column or row is 300 + 200 = 500 away. Top alignment starts every
// column at y 500, so the single root is level with box 2.
TEST_F(ViewFixture, HostConfigurationCanvasAndTopPositions) {
  auto& v = Make(kOneThreeTwo);
  ASSERT_TRUE(v.Build(HostConfig()));
  EXPECT_EQ(v.NodeCanvasSize(), (engine::Vec2{1500, 1500}));
  EXPECT_EQ(v.Transform().SizeDelta(), (engine::Vec2{1500, 1500}));
  EXPECT_EQ(At(1), (engine::Vec2{-500, 500}));
  EXPECT_EQ(At(2), (engine::Vec2{0, 500}));
  EXPECT_EQ(At(3), (engine::Vec2{0, 0}));
  EXPECT_EQ(At(4), (engine::Vec2{0, -500}));
  EXPECT_EQ(v.FindBox(3)->label->GetText(), "Node 2 - 3");
}

// A single cell has no gap to add: 300 + 200 = 500 each way, with the box in the middle.
TEST_F(ViewFixture, OneRecordIsOneCell) {
  auto& v = Make("h\n7||||\n");
  ASSERT_TRUE(v.Build(HostConfig()));
  EXPECT_EQ(v.NodeCanvasSize(), (engine::Vec2{500, 500}));
  EXPECT_EQ(At(7), (engine::Vec2{0, 0}));
}

TEST_F(ViewFixture, CenterAndBottomInBothOrientations) {
  struct Case {
    Align align;
    bool horizontal;
    engine::Vec2 root, second, fourth, six;  // boxes 1, 2, 4 and 6
  };
  // Column 3 holds boxes 5 and 6, which shows the alignment best: centred they lie at 250 and
  // -250, at the bottom at 0 and -500. In vertical orientation depth runs downwards and the
  // alignment acts along x, where Bottom means the right end, so the root moves to x 500.
  const Case cases[] = {
      {Align::Center, true, {-500, 0}, {0, 500}, {0, -500}, {500, -250}},
      {Align::Bottom, true, {-500, -500}, {0, 500}, {0, -500}, {500, -500}},
      {Align::Center, false, {0, 500}, {-500, 0}, {500, 0}, {250, -500}},
      {Align::Bottom, false, {500, 500}, {-500, 0}, {500, 0}, {500, -500}},
  };
  for (const Case& c : cases) {
    auto& v = Make(kOneThreeTwo);
    Configuration config = HostConfig();
    config.ViewAlign = c.align;
    config.IsHorizon = c.horizontal;
    ASSERT_TRUE(v.Build(config));
    const std::string what = std::string(c.align == Align::Center ? "center" : "bottom") +
                             (c.horizontal ? " horizontal" : " vertical");
    EXPECT_EQ(At(1), c.root) << what;
    EXPECT_EQ(At(2), c.second) << what;
    EXPECT_EQ(At(4), c.fourth) << what;
    EXPECT_EQ(At(6), c.six) << what;
  }
}

TEST_F(ViewFixture, SwitchingOrientationReplacesTheSameBoxes) {
  auto& v = Make(kOneThreeTwo);
  Configuration config = HostConfig();
  config.UnitMarginWidth = 100;  // a canvas that is not square
  ASSERT_TRUE(v.Build(config));
  EXPECT_EQ(v.NodeCanvasSize(), (engine::Vec2{1300, 1500}));
  // The address is kept to show that turning the view moves the existing boxes and does not spawn
  // new ones.
  const Timeline3::Node* first = v.FindBox(1);
  v.OnClickVerticalAlign();
  EXPECT_EQ(v.NodeCanvasSize(), (engine::Vec2{1300, 1500}));  // 3 x 300 + 2 x 100 + 200 wide, as many columns high
  EXPECT_EQ(v.NodeContainer().size(), 6u);
  EXPECT_EQ(v.FindBox(1), first);
  // The narrower gap makes the x step 300 + 100 = 400, while the y step stays 500.
  EXPECT_EQ(At(1), (engine::Vec2{-400, 500}));
  EXPECT_EQ(At(4), (engine::Vec2{400, 0}));
  v.OnClickHorizonAlign();
  v.OnClickCenterAlign();
  v.OnClickBottomAlign();
  EXPECT_EQ(v.NodeContainer().size(), 6u);
  // Back in horizontal orientation, the last alignment clicked wins: the root ends in the left
  // column at the bottom.
  EXPECT_EQ(At(1), (engine::Vec2{-400, -500}));
}

TEST_F(ViewFixture, BuildingTwiceReplacesTheRecords) {
  auto& v = Make(kOneThreeTwo);
  ASSERT_TRUE(v.Build(HostConfig()));
  ASSERT_TRUE(v.Build(HostConfig()));
  EXPECT_EQ(v.NodeDataList().size(), 6u);
  EXPECT_EQ(v.NodeContainer().size(), 6u);
  // Boxes 2 and 3 both link to box 5. Records or counts carried over from the first build would
  // give more than 2 here.
  EXPECT_EQ(v.FindBox(5)->data.parentCount(), 2);
  // Another file: boxes of numbers it lacks go back to the pool.
  v.SetNodeDataFile("h\n1|2|||\n2||||\n", "smaller");
  ASSERT_TRUE(v.Build(HostConfig()));
  EXPECT_EQ(v.NodeContainer().size(), 2u);
  EXPECT_EQ(v.FindBox(3), nullptr);
  EXPECT_EQ(v.LinkContainer().size(), 1u);
}

// A good build comes first, so the empty containers and zero size prove that a refusal also clears
// what was drawn before.
TEST_F(ViewFixture, RefusedFileDrawsNothing) {
  auto& v = Make(kOneThreeTwo);
  ASSERT_TRUE(v.Build(HostConfig()));
  v.SetNodeDataFile("h\n1|2|||\n2|1|||\n", "cycle");
  engine::Status built = v.Build(HostConfig());
  ASSERT_FALSE(built);
  EXPECT_NE(built.ErrorMessage().find("node 2: cycle through 1"), std::string::npos) << built.ErrorMessage();
  EXPECT_TRUE(v.NodeContainer().empty());
  EXPECT_TRUE(v.LinkContainer().empty());
  EXPECT_EQ(v.NodeCanvasSize(), (engine::Vec2{0, 0}));
}

TEST_F(ViewFixture, LinksOnlyRedrawKeepsEntryPorts) {
  auto& v = Make(kOneThreeTwo);
  ASSERT_TRUE(v.Build(HostConfig()));
  // One link per parent and child: three from box 1, one from 2, two from 3 and one from 4.
  ASSERT_EQ(v.LinkContainer().size(), 7u);
  auto piecesOf = [&v] {
    std::vector<engine::Vec2> positions;
    for (const auto* link : v.LinkContainer()) {
      for (const auto& h : link->Pieces()) positions.push_back(h->Transform().AnchoredPosition());
    }
    return positions;
  };
  const auto before = piecesOf();
  // Counting the spawned pieces as well as comparing positions matters, because old pieces left
  // behind by a redraw would not show in the current links.
  const size_t pieces = v.PiecePool().SpawnedCount(v.Templates().piece);
  // A view alignment of Left places nothing and only redraws the links, twice.
  v.DoDrawNode(Align::Left);
  v.DoDrawNode(Align::Right);
  EXPECT_EQ(piecesOf(), before);
  // Box 5 receives two links, so its index ends at 2. Without a reset before each redraw it would
  // grow, and the links would enter at other ports.
  EXPECT_EQ(v.FindBox(5)->inputLinkIndex, 2);
  EXPECT_EQ(v.PiecePool().SpawnedCount(v.Templates().piece), pieces);  // released, not leaked
}

TEST_F(ViewFixture, LevelSingleLinkIsOnePieceWithoutCorners) {
  auto& v = Make("h\n1|2|||\n2||||\n");
  ASSERT_TRUE(v.Build(HostConfig()));
  ASSERT_EQ(v.LinkContainer().size(), 1u);
  const auto& shape = v.LinkContainer()[0]->Shape();
  ASSERT_EQ(shape.pieces.size(), 1u);
  EXPECT_TRUE(shape.corners.empty());
  // Both boxes are at the same height, so the link only has to cross the gap of 200 between their
  // edges.
  EXPECT_FLOAT_EQ(shape.pieces[0].length, 200);
}

TEST_F(ViewFixture, SkinnedBentLinksShowTheirCorners) {
  auto& v = Make(kOneThreeTwo);
  ASSERT_TRUE(v.Build(HostConfig()));
  // 1 -> 2 leaves from the root's upper port (75 above its centre) and falls to box 2's centre,
  // level with the root: corners 2 (left and bottom) and 1 (top and right).
  const auto* link = v.LinkContainer()[0];
  ASSERT_EQ(link->ChildNode()->data.index(), 2);
  const auto& corners = link->Shape().corners;
  ASSERT_EQ(corners.size(), 2u);
  EXPECT_EQ(corners[0].index, 2);
  EXPECT_EQ(corners[1].index, 1);
  // Make asks for skinned links by default, so the cast must succeed. The joint pieces are indexed
  // by corner number, and only those of the link's own corners may be active.
  const auto* skin = dynamic_cast<const Timeline3::SkinLink*>(link);
  ASSERT_NE(skin, nullptr);
  EXPECT_TRUE(skin->jointPieces[2]->ActiveSelf());
  EXPECT_TRUE(skin->jointPieces[1]->ActiveSelf());
  EXPECT_FALSE(skin->jointPieces[0]->ActiveSelf());
  // A box with two parents draws a rising link into it too: box 5 from 3 (below it).
  const auto* rising = v.LinkContainer()[4];
  ASSERT_EQ(rising->ParentNode()->data.index(), 3);
  ASSERT_EQ(rising->Shape().corners.size(), 2u);
  EXPECT_EQ(rising->Shape().corners[0].index, 0);
  EXPECT_EQ(rising->Shape().corners[1].index, 3);
}

TEST_F(ViewFixture, OtherLineTypeDrawsNoLinks) {
  auto& v = Make(kOneThreeTwo, Timeline3::LinkKind::Plain);
  Configuration config = HostConfig();
  // The cast makes a line type for which no link is drawn. The build still succeeds and places the
  // boxes.
  config.LinkLineType = static_cast<Timeline3::LinkLineType>(7);
  ASSERT_TRUE(v.Build(config));
  EXPECT_TRUE(v.LinkContainer().empty());
  EXPECT_EQ(v.NodeContainer().size(), 6u);
}

TEST_F(ViewFixture, NodeAlignMovesTheRestOfTheColumnByThirds) {
  // Box 2 asks for C and box 3 leaves the field empty, so any shift of box 3 must come from the
  // box above it.
  auto& v = Make("h\n1|2,3|||\n2||||C\n3||||\n");
  Configuration config = HostConfig();
  config.EnableNodeAlign = true;
  ASSERT_TRUE(v.Build(config));
  // Canvas 1000 high, inner 800: a third is 266.67 down for box 2, and box 3 follows it.
  EXPECT_FLOAT_EQ(At(2).y, 250 - 800.0f / 3);
  EXPECT_FLOAT_EQ(At(3).y, 250 - 800.0f / 3 - 500);
}

}  // namespace
