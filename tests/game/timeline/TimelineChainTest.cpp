// The timeline tab on its own, over tables filled by hand: the chain's geometry and connectors,
// open and covered chapters, the refresh only when the reached routes changed, the checkpoint
// list's geometry and looks, and the buttons of an open chapter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/ui/Button.h"
#include "game/ui/collections/CollectionFixture.h"
#include "game/ui/shell/SidePanelSlide.h"
#include "game/ui/timeline/TimeLineChapterItem.h"
#include "game/ui/timeline/TimeLineRouteInfoUI.h"
#include "game/ui/timeline/TimeLineRouteItem.h"
#include "game/ui/timeline/TimeLineRoutePopUI.h"
#include "game/ui/timeline/TimelineUIComponent2.h"

namespace {

using namespace vantor::ui;
using Type = TimelineUIComponent2::TimeLine_Type;
using collectiontest::DataManager;

// Drives the timeline tab and its panels over hand-made records, without the whole game. A test
// fills the static tables, sets which routes are reached, and only then calls Tab, which builds
// the chain from that state. Later changes to the routes reach the items through
// OnComponentAppears. Taps are simulated either through a button, which respects its interactable
// state, or by calling the item's handler directly, which tests the handler's own refusal.
class Timeline : public collectiontest::CollectionTest {
 protected:
  // One Timeline record per type (chapters 1, 2, ...), one route per chapter (4000 + chapter - 1).
  void Chapters(const std::vector<Type>& types) {
    // Text 9 is the label that the story button of an open chapter shows.
    Text(9, "Story So Far");
    int chapter = 0;
    for (Type type : types) {
      ++chapter;
      ::Timeline t;
      // The leading :: in the declaration above picks the table record, because plain Timeline
      // names the fixture here.
      t.num = chapter;
      t.chapter = chapter;
      t.titleID = 100 + chapter;
      t.type = static_cast<int>(type);
      Table::Timeline.Add(t);
      Text(100 + chapter, "Chapter " + std::to_string(chapter));
      ::Route r;
      // The first chapter gets route 4000, so chapter n opens when route 3999 + n is reached:
      // chapter 7 needs 4006.
      r.num = 3999 + chapter;
      r.chapter = chapter;
      r.titleID = 200 + chapter;
      Table::Route.Add(r);
      Text(200 + chapter, "Route " + std::to_string(chapter));
    }
  }
  TimelineUIComponent2& Tab(TimelineUIComponent2::TYPE layout = TimelineUIComponent2::TYPE::TYPE1) {
    TimelineLook look;
    // Fixed sizes make the expected positions plain arithmetic: the first item sits at -320, and
    // each next one is 310 lower, its height of 300 plus a gap of 10.
    look.itemHeight = 300;
    look.firstItemY = -320;
    engine::Node& node = screen_->CreateChild("TimelineTab");
    node.Transform().SetStretch();
    auto& tab = TimelineUIComponent2::Build(node, Context(), layout, look);
    tab.Initialize();
    // The first appearance belongs to the set-up and leaves RefreshCount at 0, so tests count
    // refreshes only from their own calls.
    tab.OnComponentAppears();
    return tab;
  }
  // Looks at the node's own switch and not at its parents, and treats a missing connector as
  // hidden.
  static bool Shown(const engine::Node* n) { return n && n->ActiveSelf(); }
};

TEST_F(Timeline, TheChainStacksItemsAndJoinsThemByTheirColumns) {
  Chapters({Type::LEFT, Type::LEFT, Type::RIGHT, Type::END, Type::LEFT});
  TimelineUIComponent2& tab = Tab();
  struct Row {
    float y;
    const char* connector;  // none, same, other
    const char* templateName;
  };
  // A connector joins an item to the one before it. Item 3 is RIGHT after LEFT, so it gets the
  // other-side connector. END uses the left template, so item 4 changes sides again. Item 5
  // follows an END and starts a new chain without a connector, just as item 1 does.
  const Row rows[] = {{-320, "none", "LeftItem"},  {-630, "same", "LeftItem"},   {-940, "other", "RightItem"},
                      {-1250, "other", "LeftItem"}, {-1560, "none", "LeftItem"}};
  // The loop indexes the items by row, so a wrong count has to end the test here.
  ASSERT_EQ(tab.m_ItemList.size(), std::size(rows));
  for (size_t i = 0; i < std::size(rows); ++i) {
    const TimeLineChapterItem& item = *tab.m_ItemList[i];
    SCOPED_TRACE("item " + std::to_string(i + 1));
    EXPECT_FLOAT_EQ(item.Transform().AnchoredPosition().y, rows[i].y);
    EXPECT_FLOAT_EQ(item.Transform().AnchoredPosition().x, 0);
    const std::string connector = Shown(item.m_ConnectSameSObj) ? "same" : Shown(item.m_ConnectOtherSObj) ? "other" : "none";
    EXPECT_EQ(connector, rows[i].connector);
    // The name above reports "same" first and would hide a second visible connector, so having
    // both is ruled out separately.
    EXPECT_FALSE(Shown(item.m_ConnectSameSObj) && Shown(item.m_ConnectOtherSObj));
    EXPECT_EQ(item.GetNode().Name(), rows[i].templateName);
  }
  // Five items of 300 + 10, and the lead-in of 320 once, so the last one scrolls into view.
  EXPECT_FLOAT_EQ(tab.scrollRect->ContentHeight(), 320 + 5 * 310);
}

TEST_F(Timeline, TheSingleColumnKeepsTheRightTemplateForRightRecords) {
  Chapters({Type::LEFT, Type::RIGHT, Type::END});
  TimelineUIComponent2& tab = Tab(TimelineUIComponent2::TYPE::TYPE2);
  ASSERT_EQ(tab.m_ItemList.size(), 3u);
  // In this layout LEFT and END records share the single template; only RIGHT keeps its own.
  EXPECT_EQ(tab.m_ItemList[0]->GetNode().Name(), "SingleItem");
  EXPECT_EQ(tab.m_ItemList[1]->GetNode().Name(), "RightItem");
  EXPECT_EQ(tab.m_ItemList[2]->GetNode().Name(), "SingleItem");
}

TEST_F(Timeline, AnOpenChapterShowsItsTitleAndButtonsACoveredOneItsPicture) {
  Chapters({Type::LEFT, Type::RIGHT, Type::LEFT, Type::RIGHT, Type::LEFT, Type::RIGHT, Type::END});
  Source(87, "Images/cover_01");
  AddSprite("cover_01", 800, 450);
  // Find hands out a const record, so the cast edits the table in place. It has to happen before
  // Tab, which builds the items from the records.
  const_cast<::Timeline*>(Table::Timeline.Find(2))->imageID = 87;
  DataManager::SetRouteState(4000, true);  // chapter 1
  DataManager::SetRouteState(4006, true);  // chapter 7: open, but never a history button
  TimelineUIComponent2& tab = Tab();
  struct Row {
    int chapter;
    bool open;
    bool storyButton;
  };
  // Chapter 1 is open with a story button, chapter 2 is covered, and chapter 7 is open without
  // one.
  for (const Row& row : {Row{1, true, true}, Row{2, false, false}, Row{7, true, false}}) {
    const TimeLineChapterItem& item = *tab.m_ItemList[static_cast<size_t>(row.chapter - 1)];
    SCOPED_TRACE("chapter " + std::to_string(row.chapter));
    EXPECT_EQ(item.m_isUnLock, row.open);
    EXPECT_EQ(item.m_ChapterBtn->IsInteractable(), row.open);
    EXPECT_EQ(item.m_Header_Text->GetNode().ActiveInHierarchy(), row.open);
    // The picture and the title exclude each other: a covered chapter shows the picture, an open
    // one the header.
    EXPECT_EQ(item.m_ThumImg->GetNode().ActiveInHierarchy(), !row.open);
    EXPECT_EQ(item.StorySoFarButton()->GetNode().ActiveInHierarchy(), row.storyButton);
    if (row.open) {
      EXPECT_EQ(item.m_Header_Text->GetText(), "Chapter " + std::to_string(row.chapter));
    }
  }
  EXPECT_EQ(SpriteName(*tab.m_ItemList[1]->m_ThumImg), "cover_01");
  EXPECT_EQ(tab.m_ItemList[0]->StorySoFarButton()->text->GetText(), "Story So Far");
}

TEST_F(Timeline, TheChainIsRefreshedOnlyWhenTheReachedRoutesChanged) {
  Chapters({Type::LEFT, Type::RIGHT});
  TimelineUIComponent2& tab = Tab();
  ASSERT_FALSE(tab.m_ItemList[1]->m_isUnLock);
  tab.OnComponentAppears();
  EXPECT_EQ(tab.RefreshCount(), 0) << "nothing changed, nothing refreshed";

  // Without the flag, the tab can notice the change only by comparing the reached routes with
  // those it last showed.
  DataManager::SetRouteState(4001, true);  // reached without the route flag
  tab.OnComponentAppears();
  EXPECT_EQ(tab.RefreshCount(), 1);
  EXPECT_TRUE(tab.m_ItemList[1]->m_isUnLock);

  DataManager::SetRouteUpdated(true);  // the flag alone (a dream) refreshes too, and is cleared
  tab.OnComponentAppears();
  EXPECT_EQ(tab.RefreshCount(), 2);
  EXPECT_FALSE(DataManager::RouteUpdated());
  // Nothing changed since the last appearance and the flag was cleared, so the count must stay at
  // 2.
  tab.OnComponentAppears();
  EXPECT_EQ(tab.RefreshCount(), 2);
  EXPECT_EQ(tab.m_ItemList.size(), 2u) << "a refresh never builds the chain again";
}

TEST_F(Timeline, AnOpenChaptersButtonsOpenItsCheckpointsRoutesAndStory) {
  Chapters({Type::LEFT, Type::RIGHT});
  ::Route second;
  // A second route in chapter 1 gives its item two route buttons, of which only the one for route
  // 4000 may work.
  second.num = 4100;
  second.chapter = 1;
  second.titleID = 300;
  Table::Route.Add(second);
  DataManager::SetRouteState(4000, true);
  TimelineUIComponent2& tab = Tab();
  auto& checkpoints = TimeLineRoutePopUI::Build(*screen_, Context());
  auto& routeInfo = TimeLineRouteInfoUI::Build(*screen_, Context());
  // The items open these panels through the tab, so they have to be connected before the first
  // tap.
  tab.SetPanels(&checkpoints, &routeInfo);
  std::vector<int> stories;
  tab.openPlayHistory = [&stories](int chapter) { stories.push_back(chapter); };

  TimeLineChapterItem& item = *tab.m_ItemList[0];
  ASSERT_EQ(item.m_RoutesBtns.size(), 2u);
  EXPECT_TRUE(item.m_RoutesBtns[0]->IsInteractable());
  EXPECT_FALSE(item.m_RoutesBtns[1]->IsInteractable()) << "route 4100 is not reached";
  // Calls the handler past the disabled button: the handler itself has to refuse a route that is
  // not reached.
  item.OnRouteBtnClick(1);
  EXPECT_FALSE(routeInfo.IsOpen());
  item.m_RoutesBtns[0]->OnProcessOnClick();
  EXPECT_TRUE(routeInfo.IsOpen());
  EXPECT_EQ(routeInfo.ShownRoute(), 4000);
  EXPECT_EQ(routeInfo.m_text->GetText(), "Route 1");

  // A tap anywhere on the route panel closes it.
  engine::ui::PointerEventData tap;
  routeInfo.OnPointerClick(tap);
  EXPECT_FALSE(routeInfo.IsOpen());

  item.m_ChapterBtn->OnProcessOnClick();
  EXPECT_TRUE(checkpoints.IsOpen());
  EXPECT_EQ(checkpoints.m_Chapter, 1);
  item.StorySoFarButton()->OnProcessOnClick();
  EXPECT_EQ(stories, std::vector<int>{1});

  // A covered chapter's tap says "Lock" and opens nothing.
  checkpoints.Initialize();
  tab.m_ItemList[1]->OnChapterBtnClick();
  EXPECT_FALSE(checkpoints.IsOpen());
  ASSERT_NE(popups_->CurrentPopup(), nullptr);
  EXPECT_EQ(popups_->CurrentPopup()->mainText->GetText(), "Lock");
}

TEST_F(Timeline, TheCheckpointListStacksItsItemsGreyUntilTheirRouteIsReached) {
  Chapters({Type::LEFT});
  ::Route other;
  other.num = 4100;
  other.chapter = 1;
  Table::Route.Add(other);
  for (auto [num, route] : {std::pair{31, 4000}, std::pair{32, 4100}}) {
    ::Checkpoint c;
    c.num = num;
    // The test gives the checkpoints no chapter of their own; both belong to chapter 1 through
    // their routes, 4000 and 4100.
    c.routeID = route;
    c.titleID = 400 + num;
    Table::Checkpoint.Add(c);
  }
  // Title 431 belongs to checkpoint 31 (400 + 31). The locked checkpoint shows question marks in
  // place of a title.
  Text(431, "The Last Ferry");
  DataManager::SetRouteState(4000, true);
  TimelineLook look;
  look.checkpointItemHeight = 100;
  auto& list = TimeLineRoutePopUI::Build(*screen_, Context(), look);
  list.Show(1);
  ASSERT_EQ(list.m_routeItemList.size(), 2u);
  const TimeLineRouteItem& open = *list.m_routeItemList[0];
  const TimeLineRouteItem& locked = *list.m_routeItemList[1];
  EXPECT_FLOAT_EQ(open.Transform().AnchoredPosition().y, -20);
  // Items are 160 apart, their height of 100 plus 60: -20 - 160 = -180, and two of them make the
  // content height of 320.
  EXPECT_FLOAT_EQ(locked.Transform().AnchoredPosition().y, -180);
  EXPECT_FLOAT_EQ(list.scrollRect->ContentHeight(), 320);
  EXPECT_EQ(open.m_text->GetText(), "The Last Ferry");
  EXPECT_EQ(open.m_bgImg->GetColor(), (engine::Color{255, 255, 255, 255}));
  EXPECT_TRUE(open.m_btn->IsInteractable());
  EXPECT_EQ(locked.m_text->GetText(), "????");
  EXPECT_EQ(locked.m_bgImg->GetColor(), (engine::Color{128, 128, 128, 255}));
  EXPECT_FALSE(locked.m_btn->IsInteractable());

  // Shown again: made afresh, not added to; closed: destroyed.
  list.Show(1);
  // Items added to the old ones would make 4 and a content height of 640.
  EXPECT_EQ(list.m_routeItemList.size(), 2u);
  EXPECT_FLOAT_EQ(list.scrollRect->ContentHeight(), 320);
  list.Close();
  // The items go at once on Close, while the panel's node stays active until its slide has ended.
  // The extra 0.1 seconds carries the clock past that end.
  EXPECT_TRUE(list.m_routeItemList.empty());
  Seconds(SidePanelSlide::kSlideSeconds + 0.1);
  EXPECT_FALSE(list.GetNode().ActiveSelf());
}

}  // namespace
