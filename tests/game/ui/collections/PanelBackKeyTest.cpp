// The three detail panels together, as the game screen holds them: the back key closes the
// achievement panel first, then the archive's, then the profile; a panel reopened while it slides
// out stays open.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "game/ui/collections/AchievementInfoUI.h"
#include "game/ui/collections/CharacterInfoUIComponent.h"
#include "game/ui/collections/HistoryDescriptionUIComponent.h"
#include "game/ui/shell/SidePanelSlide.h"
#include "CollectionFixture.h"

namespace {

using namespace vantor::ui;

// Each test starts with one row per table and three closed panels under one screen. Tests show
// panels through their own Show calls, move time on with Seconds or Frames, and send the key
// through Back. The pointers only refer to panels that Build made; nothing here deletes them.
class Panels : public collectiontest::CollectionTest {
 protected:
  Panels() {
    ::Achievement a;
    a.num = 10000;
    Table::Achievement.Add(a);
    ::History h;
    h.num = 23000;
    Table::History.Add(h);
    ::Character c;
    c.num = 1;
    c.type = 1;
    Table::Character.Add(c);
    achievement_ = &AchievementInfoUI::Build(*screen_, Context());
    history_ = &HistoryDescriptionUIComponent::Build(*screen_, Context());
    character_ = &CharacterInfoUIComponent::Build(*screen_, Context());
  }
  // The order of this list is the priority under test: Back offers the key from left to right, so
  // reordering it changes what the first test expects.
  std::vector<GamePanel*> Order() const { return {achievement_, history_, character_}; }

  // The game screen's rule for the collections' panels: the first that takes the key stops it.
  const GamePanel* Back() {
    // One call stands for one key press. The loop ends at the first panel whose OnEscClick returns
    // true, so panels behind it never hear of that press; nullptr means that none of the three
    // took it.
    for (GamePanel* p : Order()) {
      if (p->OnEscClick()) return p;
    }
    return nullptr;
  }
  // Ends a little after the slide time, so that all three panels are at rest when the test goes
  // on.
  void OpenAll() {
    character_->Show(*Table::Character.Find(1));
    history_->Show(23000);
    achievement_->Show(*Table::Achievement.Find(10000));
    Seconds(SidePanelSlide::kSlideSeconds + 0.1);
  }

  AchievementInfoUI* achievement_ = nullptr;
  HistoryDescriptionUIComponent* history_ = nullptr;
  CharacterInfoUIComponent* character_ = nullptr;
};

TEST_F(Panels, TheBackKeyClosesThemInOrder) {
  OpenAll();
  // Four presses for three panels: the last one must find no taker, which shows that a closed
  // panel lets the key through.
  const GamePanel* expected[] = {achievement_, history_, character_, nullptr};
  for (const GamePanel* e : expected) {
    EXPECT_EQ(Back(), e);
    // Without this wait the next press would go to the same panel again, since one that is sliding
    // out still takes the key.
    Seconds(SidePanelSlide::kSlideSeconds + 0.1);
  }
  for (GamePanel* p : Order()) EXPECT_FALSE(p->GetNode().ActiveSelf());

  // A panel still sliding out keeps the key until it is gone.
  OpenAll();
  EXPECT_EQ(Back(), achievement_);
  Frames(5);
  // Five frames in, the panel already reports closed but is still on screen. The second press is
  // used up by it, so a quick double press does not also close the archive's panel behind it.
  EXPECT_FALSE(achievement_->IsOpen());
  EXPECT_EQ(Back(), achievement_);
}

TEST_F(Panels, AReopenedPanelStaysOpenAfterItsSlideOutWouldHaveEnded) {
  // The call to show is kept as a function because the panels differ: two take a table row, the
  // archive's takes a number.
  struct Case {
    const char* name;
    GamePanel* panel;
    std::function<void()> show;
  } cases[] = {
      {"achievement", achievement_, [this] { achievement_->Show(*Table::Achievement.Find(10000)); }},
      {"history", history_, [this] { history_->Show(23000); }},
      {"character", character_, [this] { character_->Show(*Table::Character.Find(1)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.show();
    Seconds(SidePanelSlide::kSlideSeconds + 0.1);
    c.panel->Close();
    Seconds(SidePanelSlide::kSlideSeconds / 2);
    const float halfway = c.panel->Transform().AnchoredPosition().x;
    // Proves that the slide out is really under way, so the next show interrupts it instead of
    // opening a panel at rest.
    EXPECT_GT(halfway, 0);
    c.show();
    // Twice the slide time covers both the half of the slide out that was left and a full slide
    // in. A hide still pending from the Close would strike within it and fail the checks below.
    Seconds(SidePanelSlide::kSlideSeconds * 2);
    EXPECT_TRUE(c.panel->GetNode().ActiveSelf());
    EXPECT_TRUE(c.panel->IsOpen());
    EXPECT_FLOAT_EQ(c.panel->Transform().AnchoredPosition().x, 0);
    // The interrupted close must not spoil later ones: a plain Close still has to end with the
    // node inactive.
    c.panel->Close();
    Seconds(SidePanelSlide::kSlideSeconds + 0.1);
    EXPECT_FALSE(c.panel->GetNode().ActiveSelf());
  }
}

TEST_F(Panels, OpeningStartsOffScreenToTheRight) {
  achievement_->Show(*Table::Achievement.Find(10000));
  const float width = achievement_->Transform().Size().x;
  // No frame has run since Show, so Show itself must put the panel outside; otherwise it would
  // flash at its resting place for a frame.
  EXPECT_FLOAT_EQ(achievement_->Transform().AnchoredPosition().x, width + SidePanelSlide::kOffscreenMargin);
  EXPECT_TRUE(achievement_->IsOpen()) << "sliding in counts as open";
  Seconds(SidePanelSlide::kSlideSeconds / 2);
  EXPECT_GT(achievement_->Transform().AnchoredPosition().x, 0);
  EXPECT_LT(achievement_->Transform().AnchoredPosition().x, width);
}

}  // namespace
