// The Achievement tab and its detail panel on made-up tables: the three row looks, rows found by
// ascending number, the panel's picture, its slide and that it keeps taps from the list.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/Button.h"
#include "game/ui/collections/AchievementCellView.h"
#include "game/ui/collections/AchievementInfoUI.h"
#include "game/ui/collections/AchievementUIComponent.h"
#include "game/ui/shell/SidePanelSlide.h"
#include "CollectionFixture.h"

namespace {

using namespace vantor::ui;
using collectiontest::DataManager;

class AchievementTab : public collectiontest::CollectionTest {
 protected:
  AchievementTab() {
    AddSprite("ach_01", 256, 256);
    AddSprite("ach_02", 256, 256);
    AddSprite("ui_ic_locked_00", 256, 256);
    AddSprite("popup_01", 800, 1000);
    Source(101, "Achievement/ach_01");
    Source(102, "Achievement/ach_02");
    Source(81, "Images/popup_01");
    Source(90, "");
    // Numbers with a gap (10002 is missing): the rows show the three that exist.
    Add(10000, 101, 0);
    Add(10001, 102, 81);
    Add(10003, 101, 90);
    tab_ = &AchievementUIComponent::Build(*screen_, Context());
    panel_ = &AchievementInfoUI::Build(*screen_, Context());
    tab_->SetInfoPanel(panel_);
    tab_->Initialize();
    panel_->ResetPanel();
  }

  static void Add(int num, int thumbnail, int image) {
    ::Achievement a;
    a.num = num;
    a.exclusiveThumbnail = thumbnail;
    a.imageCode = image;
    a.informationCode = num * 10 + 1;
    a.discriptionCode = num * 10 + 2;
    a.HintCode = num * 10 + 3;
    Table::Achievement.Add(a);
    Text(num * 10 + 1, "Title " + std::to_string(num));
    Text(num * 10 + 2, "About " + std::to_string(num));
    Text(num * 10 + 3, "Hint " + std::to_string(num));
  }

  AchievementCellView& Row(int i) {
    auto* cell = dynamic_cast<AchievementCellView*>(tab_->scroller->GetShownCell(i));
    EXPECT_NE(cell, nullptr) << "row " << i << " is not shown";
    return *cell;
  }

  void Appear() {
    tab_->OnComponentAppears();
    Frames(2);
  }

  AchievementUIComponent* tab_ = nullptr;
  AchievementInfoUI* panel_ = nullptr;
};

TEST_F(AchievementTab, RowLooksFollowTheProgress) {
  DataManager::SetAchievementState(10000, true);
  DataManager::SetAchievementHintState(10001, true);
  Appear();
  ASSERT_EQ(tab_->scroller->NumberOfCells(), 3);
  EXPECT_EQ(tab_->RowIds(), (std::vector<int>{10000, 10001, 10003}));
  struct Case {
    int row;
    int id;
    const char* number;
    const char* title;
    const char* sprite;
    bool tappable;
  };
  auto check = [&](const Case& c) {
    SCOPED_TRACE("row " + std::to_string(c.row));
    AchievementCellView& cell = Row(c.row);
    EXPECT_EQ(cell.id, c.id);
    EXPECT_EQ(cell.index_text->GetText(), c.number);
    EXPECT_EQ(cell.title->GetText(), c.title);
    EXPECT_EQ(SpriteName(*cell.image), c.sprite);
    EXPECT_EQ(cell.button->Interactable(), c.tappable);
  };
  const Case before[] = {
      {0, 10000, "000", "Title 10000", "ach_01", true},          // unlocked
      {1, 10001, "001", "Hint 10001", "ui_ic_locked_00", false},  // locked with its hint
      {2, 10003, "002", "??", "ui_ic_locked_00", false},          // locked
  };
  for (const Case& c : before) check(c);
  EXPECT_EQ(Row(0).image->GetColor(), (engine::Color{255, 255, 255, 255}));

  // The story unlocks and locks while the tab is hidden; the same rows show the new looks.
  AchievementCellView* reused = &Row(1);
  tab_->OnComponentDisappears();
  DataManager::SetAchievementState(10001, true);
  DataManager::SetAchievementState(10000, false);
  Appear();
  const Case after[] = {
      {0, 10000, "000", "??", "ui_ic_locked_00", false},
      {1, 10001, "001", "Title 10001", "ach_02", true},
  };
  for (const Case& c : after) check(c);
  EXPECT_EQ(tab_->scroller->ShownCount() + tab_->scroller->RecycledCount(), 3u) << "rows were reused, not rebuilt";
  (void)reused;
}

TEST_F(AchievementTab, AnEmptyTableListsNothing) {
  Table::Achievement.Clear();
  Appear();
  EXPECT_EQ(tab_->scroller->NumberOfCells(), 0);
  EXPECT_EQ(tab_->scroller->ShownCount(), 0u);
}

TEST_F(AchievementTab, AnUnlockedRowOpensThePanelWithItsPictureOnlyWhenItHasOne) {
  for (int id : {10000, 10001, 10003}) DataManager::SetAchievementState(id, true);
  Appear();
  struct Case {
    int row;
    bool picture;
  } cases[] = {{1, true}, {0, false}, {2, false}};  // 81 names a picture; 0 none; 90 an empty name
  for (const Case& c : cases) {
    SCOPED_TRACE("row " + std::to_string(c.row));
    Tap(Row(c.row).button->GetNode());
    Seconds(SidePanelSlide::kSlideSeconds + 0.1);
    ASSERT_TRUE(panel_->IsOpen());
    EXPECT_EQ(panel_->ShownId(), Row(c.row).id);
    EXPECT_EQ(panel_->m_text->GetText(), "Title " + std::to_string(Row(c.row).id));
    EXPECT_EQ(panel_->m_description->GetText(), "About " + std::to_string(Row(c.row).id));
    EXPECT_EQ(panel_->m_Image->GetNode().ActiveSelf(), c.picture);
    EXPECT_FLOAT_EQ(panel_->Transform().AnchoredPosition().x, 0);
    // The panel lies over the list: a tap where the row is reaches the panel, not the row.
    EXPECT_TRUE(HitAt(Row(c.row).button->GetNode())->IsDescendantOf(panel_->GetNode()) ||
                HitAt(Row(c.row).button->GetNode()) == &panel_->GetNode());
    EXPECT_TRUE(panel_->OnEscClick());
    Seconds(SidePanelSlide::kSlideSeconds + 0.1);
    EXPECT_FALSE(panel_->GetNode().ActiveSelf());
    EXPECT_FALSE(panel_->OnEscClick()) << "a closed panel leaves the back key to the next";
  }
}

TEST_F(AchievementTab, LockedRowsDoNotOpenThePanel) {
  DataManager::SetAchievementHintState(10001, true);
  Appear();
  for (int row : {1, 2}) {
    Tap(Row(row).button->GetNode());
    Frames(2);
    EXPECT_FALSE(panel_->IsOpen()) << "row " << row;
  }
}

TEST_F(AchievementTab, TheScrollPositionIsKeptWhileTheTabIsHidden) {
  for (int i = 0; i < 30; ++i) Add(20000 + i, 101, 0);
  Appear();
  tab_->scroller->SetScrollPosition(tab_->scroller->ScrollSize() / 2);
  Frames(1);
  const float kept = tab_->scroller->NormalizedScrollPosition();
  tab_->OnComponentDisappears();
  EXPECT_FALSE(tab_->GetNode().ActiveSelf());
  Appear();
  EXPECT_NEAR(tab_->scroller->NormalizedScrollPosition(), kept, 1e-4);
  // A new entry to the game screen starts from the top again.
  tab_->Initialize();
  Appear();
  EXPECT_FLOAT_EQ(tab_->scroller->NormalizedScrollPosition(), 0);
}

}  // namespace

namespace {

// The game screen builds its tabs under hidden nodes and activates a tab's node only after it
// told the tab it appears; the rows must still be there when the frame draws.
TEST_F(AchievementTab, ATabShownBeforeItsNodeIsActiveListsItsRows) {
  engine::Node& hidden = screen_->CreateChild("TabStrip");
  hidden.Transform().SetStretch();
  hidden.SetActive(false);
  auto& tab = AchievementUIComponent::Build(hidden, Context());
  tab.Initialize();
  tab.OnComponentAppears();
  hidden.SetActive(true);
  Frames(1);
  EXPECT_EQ(tab.scroller->NumberOfCells(), 3);
  EXPECT_EQ(tab.scroller->ShownCount(), 3u);
}

}  // namespace
