// The History tab and its description panel on made-up tables: the slot looks, the grid's rows
// and hidden slots, the cover fit, and the picture/description switch cut halfway.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/Button.h"
#include "game/ui/collections/CoverFit.h"
#include "game/ui/collections/HistoryCellView.h"
#include "game/ui/collections/HistoryDescriptionUIComponent.h"
#include "game/ui/collections/HistoryUIComponent.h"
#include "game/ui/shell/SidePanelSlide.h"
#include "CollectionFixture.h"

namespace {

using namespace vantor::ui;
using collectiontest::DataManager;

// Fills the tables with five entries over four picture sources and builds the tab and its panel on
// the fixture's canvas. The tab tests set progress first and then call Appear, since the slots
// take their look when the tab appears, and read the result through Slot. The switch test drives
// the panel directly and leaves the tab out. The cover-fit sizes are also checked on their own,
// without the fixture.
class HistoryTab : public collectiontest::CollectionTest {
 protected:
  HistoryTab() {
    // Shapes of 2:1, 1:2 and 1:1, so that fitting them to one square gives three different sizes.
    // The names match the last part of the source paths below, which is what the lookup goes by.
    AddSprite("wide", 400, 200);
    AddSprite("tall", 300, 600);
    AddSprite("square", 512, 512);
    AddSprite("ui_ic_locked_00", 256, 256);
    Source(1, "Artifacts/wide");
    Source(2, "Artifacts/tall");
    Source(3, "Artifacts/square");
    // No sprite is added under this name, so the lookup answers null for it.
    Source(4, "Artifacts/missing");
    // The image codes run 1, 2, 3, 4 and then 1 again, which gives 23003 the missing picture and
    // 23004 the wide one.
    for (int i = 0; i < 5; ++i) Add(23000 + i, 1 + i % 4);
    tab_ = &HistoryUIComponent::Build(*screen_, Context());
    panel_ = &HistoryDescriptionUIComponent::Build(*screen_, Context());
    tab_->SetDescriptionPanel(panel_);
    tab_->Initialize();
    panel_->ResetPanel();
  }

  // Each text sits at a fixed distance from the entry's number: 23001 has its title at 23101, its
  // description at 23201 and its hint at 23301. Entry numbers must stay within a span of 100, or
  // one entry's texts would land on another's.
  static void Add(int num, int image) {
    ::History h;
    h.num = num;
    h.imageCode = image;
    h.titleCode = num + 100;
    h.informationCode = num + 200;
    h.hintCode = num + 300;
    Table::History.Add(h);
    Text(num, "Entry " + std::to_string(num));
    Text(num + 100, "Title " + std::to_string(num));
    Text(num + 200, "About " + std::to_string(num));
    Text(num + 300, "Hint " + std::to_string(num));
  }

  // The frames give the scroller time to make its cells, which Slot then looks up.
  void Appear() {
    tab_->OnComponentAppears();
    Frames(2);
  }
  // With two slots a row, 23003 is row 1, slot 1. The reference points into a cell that is reused,
  // so fetch it again after the tab has reappeared.
  HistoryCellView::ContentInfo& Slot(int row, int slot) {
    auto* cell = dynamic_cast<HistoryCellView*>(tab_->scroller->GetShownCell(row));
    EXPECT_NE(cell, nullptr);
    return cell->contents.at(static_cast<size_t>(slot));
  }

  HistoryUIComponent* tab_ = nullptr;
  HistoryDescriptionUIComponent* panel_ = nullptr;
};

TEST(CoverFit, TheShorterSideFillsTheSquare) {
  struct Case {
    float w, h;
    bool sized;
    engine::Vec2 size;
  } cases[] = {
      {400, 200, true, {540, 270}},   // wide: the height fits, the width overflows
      {300, 600, true, {270, 540}},   // tall
      {512, 512, true, {270, 270}},   // square
      {0, 512, false, {}},            // no size: not sized (no division by zero)
      {512, 0, false, {}},
  };
  for (const Case& c : cases) {
    // The larger of the two ratios has to win: 400 x 200 into 270 scales by 270 / 200 = 1.35 and
    // gives 540 x 270. The smaller, 0.675, would leave the square half empty.
    const auto got = CoverFitSize(c.w, c.h, 270);
    ASSERT_EQ(got.has_value(), c.sized) << c.w << " x " << c.h;
    if (c.sized) {
      EXPECT_FLOAT_EQ(got->x, c.size.x) << c.w << " x " << c.h;
      EXPECT_FLOAT_EQ(got->y, c.size.y) << c.w << " x " << c.h;
    }
  }
}

TEST_F(HistoryTab, SlotLooksFollowTheProgress) {
  DataManager::SetHistoryState(23000, true);
  DataManager::SetHistoryState(23001, true);
  DataManager::SetHistoryDisableState(23001, true);
  DataManager::SetHistoryHintState(23002, true);
  Appear();
  // An odd count rounds up: the fifth entry gets a third row to itself.
  ASSERT_EQ(tab_->scroller->NumberOfCells(), 3) << "5 entries, 2 a row";
  const float side = HistoryCellView::kSquareSide;
  struct Case {
    int row, slot, id;
    const char* caption;
    const char* sprite;
    bool tappable, overlay;
    engine::Vec2 size;
  } cases[] = {
      {0, 0, 23000, "Title 23000", "wide", true, false, {side * 2, side}},     // unlocked, cover-fitted
      {0, 1, 23001, "Title 23001", "tall", true, true, {side, side * 2}},      // disabled: overlay, still open
      {1, 0, 23002, "Hint 23002", "ui_ic_locked_00", false, false, {side, side}},  // hinted
      {1, 1, 23003, "???", "ui_ic_locked_00", false, false, {side, side}},     // locked
      {2, 0, 23004, "???", "ui_ic_locked_00", false, false, {side, side}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.row) + "/" + std::to_string(c.slot));
    HistoryCellView::ContentInfo& s = Slot(c.row, c.slot);
    EXPECT_TRUE(s.button->GetNode().ActiveSelf());
    EXPECT_EQ(s.id, c.id);
    EXPECT_EQ(s.button->text->GetText(), c.caption);
    EXPECT_EQ(SpriteName(*s.image), c.sprite);
    // Only unlocked entries can be tapped, and being disabled does not take that away; a hint
    // alone does not grant it.
    EXPECT_EQ(s.button->Interactable(), c.tappable);
    EXPECT_EQ(s.empty_Image->GetNode().ActiveSelf(), c.overlay);
    EXPECT_FLOAT_EQ(s.image->GetNode().Transform().Size().x, c.size.x);
    EXPECT_FLOAT_EQ(s.image->GetNode().Transform().Size().y, c.size.y);
  }
  EXPECT_FALSE(Slot(2, 1).button->GetNode().ActiveSelf()) << "no sixth entry: the slot is hidden";

  // The disabled entry opens like any unlocked one.
  Tap(Slot(0, 1).button->GetNode());
  Frames(2);
  EXPECT_TRUE(panel_->IsOpen());
  EXPECT_EQ(panel_->ShownId(), 23001);
  EXPECT_EQ(panel_->titleText->GetText(), "Entry 23001") << "titled by the string numbered like the entry";
  EXPECT_EQ(panel_->descriptionText->GetText(), "About 23001");

  // Locked again: the recycled slot drops the picture's cover size and the overlay.
  tab_->OnComponentDisappears();
  DataManager::SetHistoryState(23000, false);
  // The disabled mark is not taken back here, so the check below shows that a locked slot has no
  // overlay even for an entry that was marked.
  DataManager::SetHistoryState(23001, false);
  Appear();
  EXPECT_FLOAT_EQ(Slot(0, 0).image->GetNode().Transform().Size().x, side);
  EXPECT_FALSE(Slot(0, 1).empty_Image->GetNode().ActiveSelf());
}

TEST_F(HistoryTab, AGapInTheNumbersShowsTheEntriesThatExist) {
  // Added after the tab was initialised, so the rows must be counted when it appears. As the sixth
  // entry it belongs in row 2, slot 1; if the missing numbers took up slots, it would sit in row 5
  // and there would be six rows.
  Add(23010, 3);  // 23005 to 23009 are missing
  DataManager::SetHistoryState(23010, true);
  Appear();
  ASSERT_EQ(tab_->scroller->NumberOfCells(), 3);
  EXPECT_EQ(Slot(2, 1).id, 23010);
  EXPECT_EQ(Slot(2, 1).button->text->GetText(), "Title 23010");
}

TEST_F(HistoryTab, AMissingPictureKeepsItsSize) {
  DataManager::SetHistoryState(23003, true);  // source 4 names no sprite
  Appear();
  HistoryCellView::ContentInfo& s = Slot(1, 1);
  EXPECT_EQ(s.image->GetSprite(), nullptr);
  EXPECT_FLOAT_EQ(s.image->GetNode().Transform().Size().x, HistoryCellView::kSquareSide);
}

TEST_F(HistoryTab, TheSwitchCutHalfwayHeadsBackFromWhereItStood) {
  panel_->Show(23000);
  // Lets the slide finish, so that only the switch is moving in the checks that follow.
  Seconds(SidePanelSlide::kSlideSeconds + 0.1);
  engine::Node& description = panel_->descriptionText->GetNode();
  EXPECT_FALSE(panel_->DescriptionShowing()) << "it opens on the picture";
  EXPECT_FLOAT_EQ(description.Transform().LocalScale().x, 0);

  // The first switch goes through a real tap on the canvas, the later ones through the method
  // itself.
  Tap(panel_->tapArea->GetNode());
  Seconds(HistoryDescriptionUIComponent::kSwitchSeconds / 2);
  const float halfScale = description.Transform().LocalScale().x;
  const float halfAlpha = panel_->popoverImage->Alpha();
  // The bounds are wide because they only need to show a value on its way, whatever the curve of
  // the movement.
  EXPECT_GT(halfScale, 0.1f);
  EXPECT_LT(halfScale, 1.0f);
  EXPECT_GT(halfAlpha, 0.1f);
  EXPECT_LT(halfAlpha, HistoryDescriptionUIComponent::kDescriptionDim);

  panel_->SwitchContent();  // the second tap cuts the first
  // Two frames are enough to tell the direction: a restart from the full size would still be above
  // the half-way value here.
  Frames(2);
  EXPECT_TRUE(panel_->DescriptionShowing()) << "the overlay stays until the way back has completed";
  EXPECT_LT(description.Transform().LocalScale().x, halfScale) << "back from where it stood, not from full";
  EXPECT_LT(panel_->popoverImage->Alpha(), halfAlpha);
  Seconds(HistoryDescriptionUIComponent::kSwitchSeconds + 0.1);
  EXPECT_FALSE(panel_->DescriptionShowing());
  EXPECT_TRUE(panel_->tap2descriptionText->GetNode().ActiveSelf());
  EXPECT_FLOAT_EQ(description.Transform().LocalScale().x, 0);

  // A full switch ends on the description at 80 % black.
  panel_->SwitchContent();
  Seconds(HistoryDescriptionUIComponent::kSwitchSeconds + 0.1);
  EXPECT_FLOAT_EQ(description.Transform().LocalScale().x, 1);
  EXPECT_NEAR(panel_->popoverImage->Alpha(), HistoryDescriptionUIComponent::kDescriptionDim, 0.01);
  // Opening again starts on the picture.
  panel_->Close();
  Seconds(SidePanelSlide::kSlideSeconds + 0.1);
  // The panel was closed on the description, so Show must put the picture back. No frame runs
  // before the checks, so the reset has to happen within the call and not over time.
  panel_->Show(23001);
  EXPECT_FALSE(panel_->DescriptionShowing());
  EXPECT_FLOAT_EQ(description.Transform().LocalScale().x, 0);
}

}  // namespace
