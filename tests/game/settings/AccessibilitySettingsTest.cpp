// The settings screen's comfort options on the whole game booted headless: each control stores
// its option, the text size reflows the chat at once, the screen's body scrolls, and every label
// and caption has its own words in every language.
#include "engine/ui/ScrollRect.h"
#include "game/localisation/LanguageColumn.h"
#include "game/shell/ShellFixture.h"
#include "game/startup/Core.h"
#include "game/story/ChatView.h"
#include "game/tables/Language.h"
#include "game/ui/settings/AccessibilitySection.h"
#include "game/ui/settings/AccessibilityTexts.h"
#include "game/ui/settings/SettingUIComponent.h"

namespace shelltest {
namespace {

using vantor::data::Languages;
using vantor::ui::AccessibilitySection;
using vantor::ui::SettingUIComponent;
using Option = AccessibilitySection::Option;

class AccessibilitySettings : public ShellTest {
 protected:
  SettingUIComponent& Panel() {
    return *Game().PanelRoot().Find("SettingUIComponent")->GetComponent<SettingUIComponent>();
  }
};

TEST_F(AccessibilitySettings, EachControlStoresItsOptionAndTheTextSizeReflowsTheChat) {
  Enter();
  Panel().Show();
  ASSERT_TRUE(RunUntil([this] { return Panel().CurrentState() == SettingUIComponent::State::Shown; }, 120));
  Manager::AccessibilityOptions& options = Core::System().Accessibility;
  AccessibilitySection& section = Panel().Accessibility();
  EXPECT_EQ(section.ShownTextSizeStep(), 1);
  EXPECT_FLOAT_EQ(Game().chatView()->Style().textScale, 1);
  section.PressTextSize(3);
  EXPECT_EQ(options.TextSizeStep(), 3);
  EXPECT_EQ(section.ShownTextSizeStep(), 3);
  EXPECT_FLOAT_EQ(Game().chatView()->Style().textScale, 1.5f) << "the chat takes the new size at once";
  section.PressSwitch(Option::HighContrast);
  EXPECT_TRUE(Game().chatView()->Style().highContrast);
  section.PressSwitch(Option::Captions);
  EXPECT_TRUE(Chat().SoundCaptionsShown());
  for (Option option : {Option::ReadingMode, Option::ReducedMotion, Option::ReadAloud}) {
    EXPECT_EQ(section.SwitchLabel(option), "Off");
    section.PressSwitch(option);
    EXPECT_EQ(section.SwitchLabel(option), "On");
  }
  EXPECT_TRUE(options.ReadingMode() && options.ReducedMotion() && options.ReadAloud() && options.HighContrast() &&
              options.Captions());
  // Everything back: the game's own look again.
  section.PressTextSize(1);
  for (Option option : {Option::ReadingMode, Option::ReducedMotion, Option::ReadAloud, Option::HighContrast, Option::Captions})
    section.PressSwitch(option);
  EXPECT_TRUE(Game().chatView()->Style() == vantor::ui::ChatCellStyle{});
  EXPECT_FALSE(Chat().SoundCaptionsShown());
  // The body is taller than the screen below the title: it scrolls to the version at its end.
  EXPECT_GT(Panel().Scroll().ScrollSize(), 0);
}

TEST_F(AccessibilitySettings, EveryLanguageHasItsOwnWordsForTheOptionsAndCaptions) {
  Enter();
  namespace text = vantor::ui::settings::text;
  std::vector<int> words = {text::ACCESSIBILITY,  text::TEXT_SIZE,     text::READING_MODE, text::REDUCED_MOTION,
                            text::READ_ALOUD,     text::HIGH_CONTRAST, text::SOUND_CAPTIONS, text::OPTION_ON,
                            text::OPTION_OFF};
  for (const ::Language& row : Table::Language) {
    if (row.content.rfind("CAPTION_", 0) == 0) words.push_back(row.num);
  }
  ASSERT_GE(words.size(), 9u + 8u);
  for (int n : words) {
    const ::Language* row = Table::Language.Find(n);
    ASSERT_NE(row, nullptr) << n;
    for (int l = 0; l <= static_cast<int>(Languages::CNS); ++l) {
      const auto language = static_cast<Languages>(l);
      const std::string& shown = Manager::TextInLanguage(*row, language);
      EXPECT_FALSE(shown.empty()) << row->content << " in language " << l;
      if (language != Languages::ENG) {
        EXPECT_NE(shown, row->eng) << row->content << " is English in language " << l;
      }
    }
  }
  // The percent form every language writes.
  const ::Language* percent = Table::Language.Find(text::PERCENT);
  ASSERT_NE(percent, nullptr);
  for (int l = 0; l <= static_cast<int>(Languages::CNS); ++l)
    EXPECT_NE(Manager::TextInLanguage(*percent, static_cast<Languages>(l)).find("{0}"), std::string::npos) << l;
}

}  // namespace
}  // namespace shelltest
