// The list view contract: sizes first, only visible cells exist, recycled cells are never
// shown ones, paddings and spacing, reload factors, last visible index, clear all.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/frame/Engine.h"
#include "engine/platform/null/NullPlatform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ListView.h"
#include "engine/ui/RectMask.h"

namespace engine::ui {
namespace {

// Drives a list view with a scripted data source and checks which cells exist, where they sit and
// in what order the source is asked. The fixture builds a masked, scrolling viewport 1000 high and
// gives the list its source; a test then sets the sizes, reloads and reads the result back.
// Changed sizes mean nothing to the list before the next reload. Source logs the calls it gets, so
// a test can compare their order, and it checks on each cell request that the list hands out a
// hidden cell.
class Row : public CellView {};

const NodeTemplate kRowTemplate{"Row", [] {
                                  auto n = std::make_unique<Node>("Row");
                                  n->AddComponent<Row>();
                                  return n;
                                }};
const NodeTemplate kOtherTemplate{"Other", [] {
                                    auto n = std::make_unique<Node>("Other");
                                    n->AddComponent<Row>();
                                    return n;
                                  }};

class Source : public IListViewDataSource {
 public:
  // One entry per cell: the length is the count the list is told, each value that cell's height.
  std::vector<float> sizes;
  std::vector<std::string> calls;
  std::set<CellView*> handedOut;  // cells returned while shown elsewhere would show up here twice
  bool obtainExtra = false;

  int GetNumberOfCells(ListView&) override {
    calls.push_back("count");
    return static_cast<int>(sizes.size());
  }
  float GetCellViewSize(ListView&, int i) override {
    calls.push_back("size");
    // The index is not range checked, so after a shrink the list must be reloaded before it asks
    // for sizes again.
    return sizes[static_cast<size_t>(i)];
  }
  CellView* GetCellView(ListView& list, int i, int) override {
    calls.push_back("cell " + std::to_string(i));
    if (obtainExtra) list.GetCellView(kOtherTemplate);  // obtained but not used
    CellView* cell = list.GetCellView(kRowTemplate);
    // EXPECT rather than ASSERT, because a gtest ASSERT returns without a value and cannot stand
    // in a function that returns a cell.
    EXPECT_FALSE(cell->Active()) << "obtained a shown cell for index " << i;
    // A first index of -1 ends the loop at once, so the first fill of an empty list compares
    // nothing.
    for (int shown = list.FirstVisibleDataIndex(); shown >= 0 && shown <= list.LastVisibleDataIndex(); ++shown) {
      EXPECT_NE(list.GetShownCell(shown), cell) << "a recycled cell is never a shown one";
    }
    return cell;
  }
};

class ListViewTest : public ::testing::Test {
 protected:
  ListViewTest() {
    Node& n = canvas_.Root().CreateChild("list");
    // With both anchors in one corner the size delta is the whole size, so the viewport height
    // does not depend on the canvas and the positions worked out in the tests hold.
    n.Transform().SetAnchors({0, 0}, {0, 0});
    n.Transform().SetPivot({0, 0});
    n.Transform().SetSizeDelta({1080, 1000});  // a viewport 1000 high
    n.AddComponent<RectMask>();
    auto& scroll = n.AddComponent<ScrollRect>();
    scroll.SetContent(&n.CreateChild("content"));
    list_ = &n.AddComponent<ListView>();
    list_->SetDataSource(&source_);
  }
  // Asks for each index in turn, so the result is ascending and a hole in the shown range would be
  // seen, which the first and last visible index alone would not reveal.
  std::vector<int> ShownIndexes() const {
    std::vector<int> out;
    for (int i = 0; i < list_->NumberOfCells(); ++i) {
      if (list_->GetShownCell(i)) out.push_back(i);
    }
    return out;
  }
  // Counts from the node tree and not from the list's own records, so a recycled cell whose node
  // was left active would make the number too high.
  size_t ActiveCellNodes() {
    size_t n = 0;
    Node* content = list_->Scroller()->Content();
    for (size_t i = 0; i < content->ChildCount(); ++i) n += content->Child(i)->ActiveSelf() ? 1 : 0;
    return n;
  }

  // Declared before the canvas, which is built from it and must be destroyed first.
  Engine engine_{std::make_unique<NullPlatform>(), std::make_unique<ManualClock>()};
  Canvas canvas_{engine_};
  Source source_;
  ListView* list_ = nullptr;
};

TEST_F(ListViewTest, ReloadAsksEverySizeBeforeAnyCellAndShowsOnlyVisibleCells) {
  source_.sizes.assign(1000, 100);
  list_->ReloadData(0);
  // One count, 1000 sizes and at least one cell make 1002 calls. It is an ASSERT because the
  // indexing below would otherwise run past the end.
  ASSERT_GE(source_.calls.size(), 1002u);
  EXPECT_EQ(source_.calls[0], "count");
  for (size_t i = 1; i <= 1000; ++i) ASSERT_EQ(source_.calls[i], "size") << "call " << i;
  EXPECT_EQ(source_.calls[1001], "cell 0");
  // 1000 units of view over cells of 100: cells 0..9 (10 touches the bottom edge only).
  EXPECT_EQ(ShownIndexes(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(list_->LastVisibleDataIndex(), 9);
  EXPECT_EQ(ActiveCellNodes(), 10u);
  EXPECT_FLOAT_EQ(list_->ScrollSize(), 100000 - 1000);
}

TEST_F(ListViewTest, PaddingSpacingAndReloadFactorsPlaceTheCells) {
  source_.sizes = {100, 200, 300, 400, 500, 600};
  list_->SetTopPadding(50);
  list_->SetBottomPadding(70);
  list_->SetSpacing(10);
  list_->ReloadData(0);
  // Content: 50 + 2100 + 5 * 10 + 70.
  EXPECT_FLOAT_EQ(list_->ContentHeight(), 2270);
  EXPECT_FLOAT_EQ(list_->CellOffset(0), 50);
  // Three cells and three spacings lie above cell 3: 50 + 600 + 30 = 680.
  EXPECT_FLOAT_EQ(list_->CellOffset(3), 50 + 100 + 200 + 300 + 30);
  EXPECT_FLOAT_EQ(list_->ScrollPosition(), 0);
  EXPECT_FLOAT_EQ(list_->NormalizedScrollPosition(), 0);
  Node& cell1 = list_->GetShownCell(1)->GetNode();
  EXPECT_FLOAT_EQ(cell1.Transform().Size().y, 200);
  // Cells hang down from the top of the content, so y is the negated offset: 50 + 100 + 10 = 160.
  EXPECT_FLOAT_EQ(cell1.Transform().AnchoredPosition().y, -160);
  EXPECT_EQ(ShownIndexes(), (std::vector<int>{0, 1, 2, 3}));  // 3 starts at 680, 4 at 1090

  list_->ReloadData(1);
  // Factor 1 puts the view at the very end, bottom padding included: cell 5 ends at 2200 and the
  // view at 2270.
  EXPECT_FLOAT_EQ(list_->ScrollPosition(), 2270 - 1000);
  EXPECT_FLOAT_EQ(list_->NormalizedScrollPosition(), 1);
  EXPECT_EQ(list_->LastVisibleDataIndex(), 5);
  EXPECT_EQ(ShownIndexes(), (std::vector<int>{4, 5}));  // the view spans 1270..2270; cell 3 ends at 1080
}

TEST_F(ListViewTest, ScrollingRecyclesLeavingCellsAndReportsVisibility) {
  source_.sizes.assign(100, 100);
  int shownEvents = 0, hiddenEvents = 0;
  // Active() is read inside the event, so the list must switch a cell on or off before it reports
  // the change.
  list_->OnCellViewVisibilityChanged().AddListener([&](CellView& c) { (c.Active() ? shownEvents : hiddenEvents)++; });
  std::vector<float> scrolled;
  list_->OnScrolled().AddListener([&](ListView&, float p) { scrolled.push_back(p); });
  list_->ReloadData(0);
  EXPECT_EQ(shownEvents, 10);
  const size_t made = list_->Scroller()->Content()->ChildCount();
  // The view cuts through the first and the last cell (2500..2600 and 3500..3600), hence 11 cells
  // where an aligned view shows 10.
  list_->SetScrollPosition(2550);  // view 2550..3550: cells 25..35
  EXPECT_EQ(list_->FirstVisibleDataIndex(), 25);
  EXPECT_EQ(list_->LastVisibleDataIndex(), 35);
  EXPECT_EQ(hiddenEvents, 10);
  EXPECT_EQ(ActiveCellNodes(), 11u);
  // The ten cells that left serve again, so at most one new node is needed.
  EXPECT_EQ(list_->Scroller()->Content()->ChildCount(), std::max<size_t>(made, 11)) << "cells are reused";
  ASSERT_FALSE(scrolled.empty());
  EXPECT_FLOAT_EQ(scrolled.back(), 2550);
  // Each shown cell carries its data index and sits at its offset.
  CellView* c = list_->GetShownCell(30);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->DataIndex(), 30);
  EXPECT_FLOAT_EQ(c->GetNode().Transform().AnchoredPosition().y, -3000);
}

TEST_F(ListViewTest, AppendingDoesNothingUntilReloadAndCellsObtainedButUnusedGoBack) {
  source_.sizes.assign(3, 100);
  source_.obtainExtra = true;
  list_->ReloadData(0);
  EXPECT_EQ(list_->ShownCount(), 3u);
  // Three requests take one extra cell each. As it goes back before the next request, the same one
  // serves them all and the count is 1, not 3.
  EXPECT_EQ(list_->RecycledCount(), 1u) << "the extra cell is recycled after each call";
  source_.sizes.push_back(100);
  EXPECT_EQ(list_->NumberOfCells(), 3);
  list_->ReloadData(1);
  EXPECT_EQ(list_->NumberOfCells(), 4);
  EXPECT_EQ(list_->ShownCount(), 4u);

  list_->ClearAll();
  // A frame runs before the checks, so they also hold if destroyed nodes leave the tree only
  // during a frame.
  engine_.RunFrame();
  EXPECT_EQ(list_->ShownCount(), 0u);
  EXPECT_EQ(list_->RecycledCount(), 0u);
  EXPECT_EQ(list_->Scroller()->Content()->ChildCount(), 0u);
}

// A data source that hands back the same cell for every index.
class Repeating : public IListViewDataSource {
 public:
  CellView* first = nullptr;
  int GetNumberOfCells(ListView&) override { return 3; }
  float GetCellViewSize(ListView&, int) override { return 100; }
  CellView* GetCellView(ListView& list, int, int) override {
    // Obtained once and kept, so the requests for indexes 1 and 2 return a cell that is already in
    // use.
    if (!first) first = list.GetCellView(kRowTemplate);
    return first;
  }
};

TEST_F(ListViewTest, ACellReturnedForTwoIndexesIsShownOnceWithAnError) {
  Repeating repeating;
  list_->SetDataSource(&repeating);
  // Has to exist before the reload, or the error would be logged unseen.
  LogCapture log;
  list_->ReloadData(0);
  EXPECT_EQ(list_->ShownCount(), 1u);
  EXPECT_EQ(list_->GetShownCell(0), repeating.first);
  EXPECT_TRUE(log.Contains("returned the cell shown for index 0 again for index 1"));
  // The list outlives this local source, so it must let go of it before the test ends. Without a
  // source a reload leaves no cells.
  list_->SetDataSource(nullptr);
  list_->ReloadData(0);
  EXPECT_EQ(list_->NumberOfCells(), 0);
}

TEST_F(ListViewTest, AnEmptyListAndZeroHeightCells) {
  list_->ReloadData(1);
  EXPECT_EQ(list_->LastVisibleDataIndex(), -1);
  // The range stops at 0; content less viewport would give -1000.
  EXPECT_FLOAT_EQ(list_->ScrollSize(), 0);
  // The empty cells lie at offsets 0 and 100, inside the view, and count as shown although they
  // have no height.
  source_.sizes = {0, 100, 0, 100};
  list_->ReloadData(0);
  EXPECT_EQ(ShownIndexes(), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(list_->LastVisibleDataIndex(), 3);
}

}  // namespace
}  // namespace engine::ui

namespace engine::ui {
namespace {

// An appending source: the kept cells' sizes are not asked again, the kept cells in view stay
// the same cells, and a changed top padding still moves them.
TEST_F(ListViewTest, AReloadWithUnchangedCellsAsksOnlyTheNewSizesAndKeepsShownCells) {
  source_.sizes.assign(8, 100);
  list_->ReloadData(1);
  CellView* before = list_->GetShownCell(7);
  ASSERT_NE(before, nullptr);
  int hidden = 0;
  auto counter = [&hidden](CellView& cell) { hidden += cell.Active() ? 0 : 1; };
  list_->OnCellViewVisibilityChanged().AddListener(counter);

  source_.sizes.push_back(300);
  source_.calls.clear();
  // The second argument is how many leading cells are unchanged: 0 to 7 are kept and only cell 8
  // is asked for.
  list_->ReloadData(1, 8);
  EXPECT_EQ(source_.calls, (std::vector<std::string>{"count", "size", "cell 8"}));
  EXPECT_EQ(list_->GetShownCell(7), before) << "a kept cell in view is not made again";
  // The view now spans 100..1100 and cell 0 ends at exactly 100. A cell touching the top edge
  // still counts as in view, so nothing is hidden.
  EXPECT_EQ(hidden, 0);
  EXPECT_FLOAT_EQ(list_->ContentHeight(), 800 + 300);
  EXPECT_FLOAT_EQ(list_->CellOffset(8), 800);

  // A new top padding moves every cell; the kept sizes stay.
  list_->SetTopPadding(40);
  source_.calls.clear();
  list_->ReloadData(1, 9);
  EXPECT_EQ(source_.calls, (std::vector<std::string>{"count"}));
  EXPECT_FLOAT_EQ(list_->CellOffset(8), 840);
  // Cell 7 was not made again, yet it has to follow the padding: 40 + 700 = 740.
  EXPECT_FLOAT_EQ(before->GetNode().Transform().AnchoredPosition().y, -740);

  // Fewer cells than were kept: only what is left counts as unchanged.
  source_.sizes.resize(5);
  list_->ReloadData(0, 9);
  EXPECT_EQ(list_->NumberOfCells(), 5);
  EXPECT_FLOAT_EQ(list_->ContentHeight(), 40 + 500);
}

}  // namespace
}  // namespace engine::ui

namespace engine::ui {
namespace {

TEST_F(ListViewTest, ReloadAtAPositionFillsOnlyTheCellsInViewThere) {
  source_.sizes.assign(5000, 100);
  list_->ReloadData(0);
  // Drops the calls for the cells at the top, so that only those of the next reload are counted.
  source_.calls.clear();
  list_->ReloadDataAt(250'000);
  std::vector<std::string> filled;
  for (const std::string& call : source_.calls) {
    // With position 0, rfind matches at the start only, which makes this a prefix test.
    if (call.rfind("cell ", 0) == 0) filled.push_back(call);
  }
  // The view spans 250000..251000: cells 2499 (its bottom edge) to 2509, and no cell at the
  // top on the way.
  EXPECT_EQ(filled.size(), 11u);
  EXPECT_EQ(filled.front(), "cell 2499");
  EXPECT_FLOAT_EQ(list_->ScrollPosition(), 250'000);
  EXPECT_EQ(list_->FirstVisibleDataIndex(), 2499);

  source_.sizes.resize(20);  // shorter now: the position is clamped to the new range
  // The range is now 20 * 100 - 1000 = 1000, far below the position asked for.
  list_->ReloadDataAt(250'000);
  EXPECT_FLOAT_EQ(list_->ScrollPosition(), 2000 - 1000);
  EXPECT_EQ(list_->LastVisibleDataIndex(), 19);
}

}  // namespace
}  // namespace engine::ui
