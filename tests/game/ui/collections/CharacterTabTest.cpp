// The Character tab and the profile panel on made-up tables: the row looks by type and progress,
// the list built once per entry, the title popup, the profile's bar, fact lines and height.
#include <gtest/gtest.h>

#include "engine/pool/ObjectPool.h"
#include "engine/ui/Image.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ui/Button.h"
#include "game/ui/collections/CharacterInfoAddItem.h"
#include "game/ui/collections/CharacterInfoUIComponent.h"
#include "game/ui/collections/CharacterListUIComponent.h"
#include "game/ui/collections/MainCharacterInfoCellView.h"
#include "game/ui/collections/SubCharacterInfoCellView.h"
#include "game/ui/shell/SidePanelSlide.h"
#include "CollectionFixture.h"

namespace {

using namespace vantor::ui;
using collectiontest::DataManager;

// Fixture for the tab and the profile panel together. Its constructor fills the tables before it
// builds either one, and each test then sets only the player's progress before Appear or Open
// makes the result visible.
class CharacterTab : public collectiontest::CollectionTest {
 protected:
  CharacterTab() {
    for (const char* s : {"prof_01", "prof_02", "profbg_01", "th_lock", "icon_info", "ui_ic_locked_00"}) AddSprite(s, 600, 800);
    Source(7, "Thumbnail/th_lock");
    Source(11, "Thumbnail/icon_info");
    Source(21, "Profile/prof_01");
    Source(22, "Profile/prof_02");
    Source(31, "ProfileBg/profbg_01");
    Text(6, "Set Title");
    Text(7, "Affection");
    Text(8, "MAX");
    Text(17, "Go to Achievements to set a title?");
    Text(24, "Yes");
    Text(25, "No");
    Add(0, 3);  // never listed
    Add(1, 0);  // main
    Add(2, 1);  // with the affection bar
    Add(3, 2);  // without
    Add(4, 1);
    tab_ = &CharacterListUIComponent::Build(*screen_, Context());
    panel_ = &CharacterInfoUIComponent::Build(*screen_, Context());
    tab_->SetInfoPanel(panel_);
    tab_->Initialize();
    panel_->ResetPanel();
  }

  // Text numbers are derived from num, so character 2 takes its name from 502 and its profile text
  // from 602. Only character 1 gets picture 21 (prof_01); the others share 22 (prof_02), which is
  // what the row cases expect to see.
  static void Add(int num, int type) {
    ::Character c;
    c.num = num;
    c.type = type;
    c.nameCode = 500 + num;
    c.profileImageCode = num == 1 ? 21 : 22;
    c.wallpaperImageCode = 31;
    c.infoTextID = 600 + num;
    Table::Character.Add(c);
    Text(500 + num, "Name " + std::to_string(num));
    Text(600 + num, "Profile " + std::to_string(num));
  }
  // Each fact gets the same icon code whatever its type, so a line without an icon can only come
  // from the type or from the fact not being revealed. Its text sits at 700 + num, clear of the
  // names and profile texts.
  static void Fact(int num, int character, int type) {
    ::Information i;
    i.num = num;
    i.Character = character;
    i.type = type;
    i.content = 700 + num;
    i.iconCode = 11;
    Table::Information.Add(i);
    Text(700 + num, "Fact " + std::to_string(num));
  }

  void Appear() {
    tab_->OnComponentAppears();
    Frames(2);
  }
  // The caller names the view it expects. The cast gives null for a row of another kind as well as
  // for one that is not shown, so this also checks that the list chose the right cell for the
  // character's type.
  template <class T>
  T& Row(int i) {
    auto* cell = dynamic_cast<T*>(tab_->scroller->GetShownCell(i));
    EXPECT_NE(cell, nullptr) << "row " << i;
    return *cell;
  }
  // Goes straight to the panel instead of tapping a row, so a character the player has not met can
  // be opened too. The wait outlasts the slide by 0.1 seconds, and the checks that follow see the
  // panel at rest.
  void Open(const ::Character& c) {
    panel_->Show(c);
    Seconds(SidePanelSlide::kSlideSeconds + 0.1);
  }

  CharacterListUIComponent* tab_ = nullptr;
  CharacterInfoUIComponent* panel_ = nullptr;
};

TEST_F(CharacterTab, RowLooksByTypeAndProgress) {
  DataManager::SetCharacterUnLock(2);
  DataManager::SetCharacterStat(2, 64);
  // Unlocking and then locking leaves character 3 met but marked. That differs from character 4,
  // which is never unlocked here and must show no name.
  DataManager::SetCharacterUnLock(3);
  DataManager::SetCharacterLock(3);
  Appear();
  ASSERT_EQ(tab_->scroller->NumberOfCells(), 4) << "type 3 is never listed";
  // The distance between two row starts gives the height of the upper row: 600 for the main
  // character, then 380 for the next, so row 2 starts 980 after row 0.
  EXPECT_FLOAT_EQ(tab_->scroller->CellOffset(1) - tab_->scroller->CellOffset(0), 600) << "the main row is tall";
  EXPECT_FLOAT_EQ(tab_->scroller->CellOffset(2) - tab_->scroller->CellOffset(1), 380);

  auto& main = Row<MainCharacterInfoCellView>(0);
  EXPECT_EQ(main.nameText->GetText(), "Name 1");
  EXPECT_EQ(main.setTitleText->GetText(), "Set Title");
  EXPECT_EQ(main.titleText->GetText(), "");
  EXPECT_TRUE(main.button->Interactable()) << "the main row shows the same whatever the progress";

  // Row i holds character i + 1, because character 0 is not listed. The value is compared only
  // where the bar is expected, so the zeros in the other cases are never checked.
  struct Case {
    int row;
    const char* name;
    const char* sprite;
    bool tappable, lock, bar;
    float value;
  } cases[] = {
      {1, "Name 2", "prof_02", true, false, true, 64},    // met, type 1: the bar
      {2, "Name 3", "prof_02", true, true, false, 0},     // met, locked again: the mark, still opens
      {3, "???", "th_lock", false, false, false, 0},      // not met
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("row " + std::to_string(c.row));
    auto& row = Row<SubCharacterInfoCellView>(c.row);
    EXPECT_EQ(row.nameText->GetText(), c.name);
    EXPECT_EQ(SpriteName(*row.thumbnail), c.sprite);
    EXPECT_EQ(row.button->Interactable(), c.tappable);
    EXPECT_EQ(row.m_lock->ActiveSelf(), c.lock);
    EXPECT_EQ(row.statSlider->GetNode().ActiveSelf(), c.bar);
    if (c.bar) {
      EXPECT_FLOAT_EQ(row.statSlider->Value(), c.value);
    }
  }

  // Met later: the recycled row takes the new look.
  tab_->OnComponentDisappears();
  // Character 4 is of type 1, so being met must bring both its name and its bar. No stat was set
  // for it, so only the bar's presence is checked.
  DataManager::SetCharacterUnLock(4);
  Appear();
  EXPECT_EQ(Row<SubCharacterInfoCellView>(3).nameText->GetText(), "Name 4");
  EXPECT_TRUE(Row<SubCharacterInfoCellView>(3).statSlider->GetNode().ActiveSelf());
}

// The constructor has already initialized the tab once, so these are the second and third times. A
// list that was added to instead of rebuilt would hold 12 entries, not 4.
TEST_F(CharacterTab, EnteringTheGameScreenAgainListsEachCharacterOnce) {
  tab_->Initialize();
  tab_->Initialize();
  Appear();
  EXPECT_EQ(tab_->characterContainer.size(), 4u);
  EXPECT_EQ(tab_->scroller->NumberOfCells(), 4);
}

TEST_F(CharacterTab, TheTitlePopupSwitchesToTheAchievementTabOnlyOnYes) {
  Appear();
  auto& main = Row<MainCharacterInfoCellView>(0);
  // The refusal has to come first: switched_ keeps its entries between the passes, so it must
  // still be empty after "no" and hold one entry after "yes".
  for (bool yes : {false, true}) {
    SCOPED_TRACE(yes ? "yes" : "no");
    Tap(main.setTitleButton->GetNode());
    Frames(1);
    auto* message = popups_->CurrentPopup();
    ASSERT_NE(message, nullptr);
    ASSERT_TRUE(message->IsShowing());
    EXPECT_EQ(message->mainText->GetText(), "Go to Achievements to set a title?");
    ASSERT_EQ(message->buttons.size(), 2u);
    // The first button is the "yes" answer and the second the "no".
    message->buttons[yes ? 0 : 1]->OnProcessOnClick();
    Frames(1);
    EXPECT_FALSE(message->IsShowing());
    EXPECT_EQ(switched_.size(), yes ? 1u : 0u);
    EXPECT_FALSE(panel_->IsOpen()) << "the title button does not open the profile";
  }
  EXPECT_EQ(switched_.at(0), TabUIType::Achievement);
}

TEST_F(CharacterTab, TheProfileShowsTheBarOnlyAfterAFirstClear) {
  DataManager::SetCharacterUnLock(2);
  DataManager::SetCharacterStat(2, 40);
  Appear();
  // The container follows the rows, so index 1 is character 2 (type 1) and index 2 is character 3
  // (type 2). The references are used throughout the cases, so the list must not be rebuilt in
  // between.
  const ::Character& withBar = tab_->characterContainer.at(1);
  const ::Character& withoutBar = tab_->characterContainer.at(2);
  struct Case {
    const ::Character* c;
    int clears;
    bool bar;
  } cases[] = {{&withBar, 0, false}, {&withBar, 1, true}, {&withoutBar, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.c->num) + " after " + std::to_string(c.clears) + " clears");
    // The count is set before the profile is shown again. The panel stays open from one case to
    // the next, so the last case also checks that the bar disappears when another character
    // replaces the one before.
    DataManager::SetClearCount(c.clears);
    Open(*c.c);
    EXPECT_EQ(panel_->statSlider->GetNode().ActiveSelf(), c.bar);
    if (c.bar) {
      EXPECT_FLOAT_EQ(panel_->statSlider->Value(), 40);
      EXPECT_EQ(panel_->statText->GetText(), "Affection");
      EXPECT_EQ(panel_->maxText->GetText(), "MAX");
    }
    EXPECT_EQ(panel_->titleText->GetText(), "Name " + std::to_string(c.c->num));
    EXPECT_EQ(SpriteName(*panel_->backgroundImage), "profbg_01");
  }
}

TEST_F(CharacterTab, FactLinesAreRevealedOrLockedAndGoBackToThePool) {
  Fact(1, 2, 0);  // revealed, with an icon
  Fact(2, 2, 1);  // revealed, without
  Fact(3, 2, 0);  // not revealed
  Fact(4, 3, 0);  // another character's
  // Facts are revealed by their own number, not by character. Fact 3 is left out and must appear
  // as a locked line.
  DataManager::SetCharacterInfoAddList(1);
  DataManager::SetCharacterInfoAddList(2);
  const ::Character& c = *Table::Character.Find(2);

  // A character without facts gives the height to compare with. This works because "Profile 4" and
  // "Profile 2" are equally short, so the profile text adds the same height for both.
  Open(*Table::Character.Find(4));
  EXPECT_TRUE(panel_->m_addInfoItemList.empty()) << "no facts, no lines";
  const float bare = panel_->m_contentRect->Transform().Size().y;

  Open(c);
  ASSERT_EQ(panel_->m_addInfoItemList.size(), 3u);
  struct Case {
    bool text, icon, lock;
    const char* shown;
  } cases[] = {{true, true, false, "Fact 1"}, {true, false, false, "Fact 2"}, {false, false, true, ""}};
  // Sum of the heights of the lines already checked. Heights of 50, 60 and 50, for example, would
  // put the lines at 0, -50 and -110, and leave 160 as the growth of the content.
  float lines = 0;
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE("fact " + std::to_string(i + 1));
    CharacterInfoAddItem& line = *panel_->m_addInfoItemList[i];
    EXPECT_EQ(line.m_text->GetNode().ActiveSelf(), cases[i].text);
    EXPECT_EQ(line.m_icon->GetNode().ActiveSelf(), cases[i].icon);
    EXPECT_EQ(line.m_lock->ActiveSelf(), cases[i].lock);
    if (cases[i].text) {
      EXPECT_EQ(line.m_text->GetText(), cases[i].shown);
    }
    EXPECT_FLOAT_EQ(line.GetNode().Transform().AnchoredPosition().y, -lines) << "each line under the one before";
    lines += line.Height();
  }
  EXPECT_FLOAT_EQ(panel_->m_contentRect->Transform().Size().y, bare + lines) << "the content grows by the lines";

  // Reopening the same profile builds the lines anew, from the base height.
  Open(c);
  EXPECT_EQ(panel_->m_addInfoItemList.size(), 3u);
  EXPECT_FLOAT_EQ(panel_->m_contentRect->Transform().Size().y, bare + lines);
  const auto& pool = panel_->Pool();
  // Still three after the second opening: the lines of the first went back before or while the new
  // ones were taken, otherwise six would be out.
  EXPECT_EQ(pool.SpawnedCount(panel_->m_addInfoItemTemplate), 3u);

  panel_->Close();
  EXPECT_EQ(pool.SpawnedCount(panel_->m_addInfoItemTemplate), 3u) << "the panel slides out whole";
  Seconds(SidePanelSlide::kSlideSeconds + 0.1);
  EXPECT_FALSE(panel_->GetNode().ActiveSelf());
  EXPECT_TRUE(panel_->m_addInfoItemList.empty());
  EXPECT_EQ(pool.SpawnedCount(panel_->m_addInfoItemTemplate), 0u);
  EXPECT_EQ(pool.WaitingCount(panel_->m_addInfoItemTemplate), 3u) << "lines go back to their pool";
}

TEST_F(CharacterTab, TheContentHeightCountsTheWrappedLinesOfTheText) {
  engine::ui::Text& text = *panel_->informationText;
  const float width = text.Transform().Size().x;
  // Measured with the label's own style and width, so the expected heights follow the font in use
  // and not a fixed number. The height counts as one line's advance only because the sample does
  // not wrap.
  const auto one = engine::text::TextSystem::Instance().Measure("Line", text.Style(), width);
  ASSERT_EQ(one.lineCount, 1);
  const float advance = one.preferredHeight;
  // Grown a word at a time until it first wraps, which makes it two lines long at whatever width
  // the label has. Between "First" and "Third" it gives 1 + 2 + 1 = 4 lines.
  std::string longLine;
  while (engine::text::TextSystem::Instance().Measure(longLine, text.Style(), width).lineCount < 2) longLine += "word ";
  struct Case {
    std::string text;
    int lines;
  } cases[] = {
      {"", 0},
      {"One line", 1},
      {"First\n" + longLine + "\nThird", 4},  // three lines, one of them wrapping once
      {"a\n\nb", 3},                          // an empty line counts
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    text.SetText(c.text);
    // Each case passes the same base of 2100, so the height left by the case before must not carry
    // over: the empty text gives 2100 again, and three lines give 2100 plus three advances.
    const float height = CharacterInfoUIComponent::ResizeContentByText(*panel_->m_contentRect, text, 2100);
    EXPECT_NEAR(height, 2100 + c.lines * advance, 0.5f);
    EXPECT_NEAR(panel_->m_contentRect->Transform().Size().y, height, 0.01f);
  }
}

}  // namespace
