// The route map page of the timeline: what it reveals of the player's progress, and how it
// opens, pans and closes.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"
#include "game/progress/OpitonSettingWithPlaying.h"
#include "game/progress/ProgressTestSupport.h"
#include "game/ui/shell/ScreenContext.h"
#include "game/ui/timeline/RouteMapProgress.h"
#include "game/ui/timeline/TimelineUIComponent3.h"
#include "support/TestEngine.h"

namespace {

using vantor::ui::TimelineUIComponent3;

// Chapter 1 leads to a death and to a dream that opens chapter 2, whose route 4003 ends in 105001.
constexpr const char* kMap =
    "number|children|size|offset|align\n"
    "1|105003,105004|||\n105003|2|||\n105004||||\n2|4003|||\n4003|105001|||\n105001||||\n";

class RouteMapPageTest : public progresstest::ProgressTest {
 protected:
  RouteMapPageTest() {
    for (int num : {105001, 105003, 105004}) {
      ::End end;
      end.num = num;
      Table::End.Add(end);
    }
    ::Route route;
    route.num = 4003;
    route.chapter = 2;
    Table::Route.Add(route);
    std::ofstream(content_ / "RouteMap.txt") << kMap;
    Boot();
    DataManager::PlayingOptions().Init();  // the start-up step that moves the options into the preferences
    canvas_ = std::make_unique<engine::ui::Canvas>(test_.engine);
    vantor::ui::ScreenContext context{test_.engine, nullptr, nullptr};
    page_ = &TimelineUIComponent3::Build(canvas_->Root(), context);
    page_->UseNodeFile((content_ / "RouteMap.txt").string());
  }

  std::set<int> Shown() {
    page_->Show();
    test_.engine.RunFrame();
    std::set<int> shown;
    for (const Timeline3::Node* box : page_->m_Timelineview->NodeContainer()) {
      if (box->GetNode().ActiveSelf()) shown.insert(box->data.index());
    }
    EXPECT_EQ(shown, std::set<int>(page_->Revealed().begin(), page_->Revealed().end()));
    return shown;
  }
  size_t LinksShown() const { return page_->m_Timelineview->LinkContainer().size(); }

  testing_support::TestEngine test_;
  std::unique_ptr<engine::ui::Canvas> canvas_;
  TimelineUIComponent3* page_ = nullptr;
};

TEST_F(RouteMapPageTest, RevealsOnlyWhatThePlayerReached) {
  EXPECT_FALSE(page_->IsOpen()) << "built hidden";
  EXPECT_EQ(Shown(), (std::set<int>{1})) << "a new player is in chapter 1";
  ASSERT_TRUE(page_->LoadStatus()) << page_->LoadStatus().ErrorMessage();
  EXPECT_EQ(LinksShown(), 0u);

  DataManager::SetEndingState(105004, true);  // died on the way
  EXPECT_EQ(Shown(), (std::set<int>{1, 105004}));
  EXPECT_EQ(LinksShown(), 1u);

  // Chapter 2 reached: the dream that led there shows too, though no ending was recorded.
  DataManager::SetId(20000100);
  DataManager::SetId(10001017);  // back in chapter 1 after a restart: the furthest id counts
  EXPECT_EQ(Shown(), (std::set<int>{1, 105003, 105004, 2}));
  EXPECT_EQ(LinksShown(), 3u);

  // A cleared route; its only ending shows once the story has been cleared (older saves did
  // not record endings).
  DataManager::SetRouteState(4003, true);
  EXPECT_EQ(Shown(), (std::set<int>{1, 105003, 105004, 2, 4003}));
  DataManager::SetClearCount(1);
  EXPECT_EQ(Shown(), (std::set<int>{1, 105003, 105004, 2, 4003, 105001}));
  EXPECT_EQ(LinksShown(), 5u);
  EXPECT_EQ(page_->m_Timelineview->NodeContainer().size(), 6u) << "no box made twice";
}

TEST_F(RouteMapPageTest, OpensAtTheFurthestNodeAndCloses) {
  DataManager::SetId(20000100);
  Shown();
  ASSERT_TRUE(page_->IsOpen());
  engine::ui::ScrollRect& scroll = *page_->scrollRect;
  // Five columns (3 x 500 + 300 + 200 = 2500 units) are wider than the page: it pans sideways.
  EXPECT_FLOAT_EQ(scroll.ContentWidth(), 2500);
  EXPECT_GT(scroll.HorizontalScrollSize(), 0);
  // Chapter 2 (column 3, at x 0 of the canvas) is centred: the middle of the content.
  EXPECT_FLOAT_EQ(scroll.HorizontalScrollPosition(), 1250 - scroll.ViewportWidth() / 2);
  EXPECT_TRUE(page_->OnEscClick());
  EXPECT_FALSE(page_->IsOpen());
  EXPECT_FALSE(page_->OnEscClick()) << "a closed page leaves the back key to others";
}

TEST_F(RouteMapPageTest, ARefusedFileShowsAnEmptyMap) {
  std::ofstream(content_ / "Broken.txt") << "h\n1|2|||\n2|1|||\n";
  vantor::ui::ScreenContext context{test_.engine, nullptr, nullptr};
  TimelineUIComponent3& page = TimelineUIComponent3::Build(canvas_->Root(), context);
  page.UseNodeFile((content_ / "Broken.txt").string());
  page.Show();
  ASSERT_FALSE(page.LoadStatus());
  EXPECT_NE(page.LoadStatus().ErrorMessage().find("node 2: cycle through 1"), std::string::npos);
  EXPECT_TRUE(page.m_Timelineview->NodeContainer().empty());
  EXPECT_TRUE(page.IsOpen());
}

TEST(RouteMapKindTest, NumbersNameChaptersRoutesAndEndings) {
  Table::ClearAll();
  ::Route route;
  route.num = 4000;
  Table::Route.Add(route);
  ::End end;
  end.num = 105001;
  Table::End.Add(end);
  EXPECT_EQ(vantor::ui::RouteMapKindOf(3), vantor::ui::RouteMapNodeKind::Chapter);
  EXPECT_EQ(vantor::ui::RouteMapKindOf(4000), vantor::ui::RouteMapNodeKind::Route);
  EXPECT_EQ(vantor::ui::RouteMapKindOf(105001), vantor::ui::RouteMapNodeKind::Ending);
  EXPECT_EQ(vantor::ui::RouteMapKindOf(17), vantor::ui::RouteMapNodeKind::Unknown);
  Table::ClearAll();
}

}  // namespace
