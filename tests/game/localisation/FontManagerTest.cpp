// Applying the current language's font to the tagged interface roots.
#include <gtest/gtest.h>

#include "engine/node/Node.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Text.h"
#include "game/localisation/FontManager.h"
#include "game/localisation/IChangeFont.h"
#include "game/localisation/StringTable.h"

namespace {

using vantor::data::Languages;

// Counts how often the manager asks for a font change, which tells a real switch from a call that
// found nothing to do.
struct Refonting : engine::Component, Manager::IChangeFont {
  int calls = 0;
  void ChangeFont(Manager::FontManager&) override { ++calls; }
};

class FontManagerTest : public ::testing::Test {
 protected:
  // The tree has one text for each rule: a plain one, one tagged NotUpdate, one under an inactive
  // parent, one on the pool root itself and one outside the tagged roots. If the manifest fails to
  // load, the assertion ends the setup and the test body is not run.
  void SetUp() override {
    ASSERT_TRUE(engine::text::TextSystem::Instance().LoadManifest(VELM_TEST_DATA_DIR "/Fonts/manifest.json"));
    // The source reads the field at call time, so a test switches language by assigning language_
    // and then calling ChangeAllFonts.
    Manager::StringTable::SetLanguageSource([this] { return language_; });
    engine::Node& main = scene_.CreateChild("Main");
    main.SetTag("MainCanvas");
    plain_ = &main.CreateChild("Plain").AddComponent<engine::ui::Text>();
    engine::Node& fixed = main.CreateChild("Fixed");
    fixed.SetTag("NotUpdate");
    fixed_ = &fixed.AddComponent<engine::ui::Text>();
    engine::Node& hidden = main.CreateChild("Hidden");
    hidden.SetActive(false);
    hidden_ = &hidden.CreateChild("Inner").AddComponent<engine::ui::Text>();
    refonting_ = &hidden.AddComponent<Refonting>();
    engine::Node& pool = scene_.CreateChild("Pool");
    pool.SetTag("ObjectPool");
    pooled_ = &pool.AddComponent<engine::ui::Text>();
    outside_ = &scene_.CreateChild("Untagged").AddComponent<engine::ui::Text>();
    fonts_.AddSceneRoot(scene_);
  }
  // The source is static and captures this fixture, so it must be removed before the fixture is
  // destroyed.
  void TearDown() override { Manager::StringTable::SetLanguageSource(nullptr); }

  Languages language_ = Languages::KOR;
  // The scene is declared before the manager that is given it as a root. Members are destroyed in
  // reverse order, so the manager goes first.
  engine::Node scene_{"Scene"};
  Manager::FontManager fonts_;
  // Plain pointers to components inside scene_, valid as long as the scene is.
  engine::ui::Text *plain_, *fixed_, *hidden_, *pooled_, *outside_;
  Refonting* refonting_;
};

TEST_F(FontManagerTest, FontOfEachLanguage) {
  // Languages without a font of their own share the default one, and so does NONE.
  const std::pair<Languages, const char*> cases[] = {
      {Languages::KOR, "NotoSansKR-Medium"}, {Languages::ENG, "NotoSansKR-Medium"},
      {Languages::JPN, "Boku2-Bold"},        {Languages::THA, "NotoSansThai-Bold"},
      {Languages::VNM, "RobotoCondensed-Regular"}, {Languages::TUR, "OpenSans-Regular"},
      {Languages::ESP, "NotoSansKR-Medium"}, {Languages::CNS, "NotoSansKR-Medium"},
      {Languages::NONE, "NotoSansKR-Medium"},
  };
  for (const auto& [language, font] : cases) {
    EXPECT_EQ(Manager::FontManager::FontNameOf(language), font) << static_cast<int>(language);
  }
}

TEST_F(FontManagerTest, SwitchingToJapaneseRefontsEveryTaggedTreeButNotUpdateTexts) {
  // The font before the switch is remembered, since the two texts left alone must keep exactly
  // that one.
  const std::string authored = plain_->Style().fontName;
  language_ = Languages::JPN;
  fonts_.ChangeAllFonts();
  EXPECT_EQ(plain_->Style().fontName, "Boku2-Bold");
  EXPECT_EQ(hidden_->Style().fontName, "Boku2-Bold") << "inactive nodes are included";
  EXPECT_EQ(pooled_->Style().fontName, "Boku2-Bold");
  EXPECT_EQ(fixed_->Style().fontName, authored) << "NotUpdate keeps its font";
  EXPECT_EQ(outside_->Style().fontName, authored) << "only the tagged roots are searched";
  EXPECT_EQ(refonting_->calls, 1);

  fonts_.ChangeAllFonts();  // same font again: nothing to do
  EXPECT_EQ(refonting_->calls, 1);
}

// The locale has to follow the language even when the font does not change. The step from ENG to
// RUS checks this, as a shortcut on an equal font name would leave "en" in place.
TEST_F(FontManagerTest, TextsBreakLinesByTheirLanguage) {
  language_ = Languages::THA;
  fonts_.ChangeAllFonts();
  EXPECT_EQ(plain_->Style().locale, "th");
  language_ = Languages::TUR;  // another font
  fonts_.ChangeAllFonts();
  EXPECT_EQ(plain_->Style().locale, "tr");
  language_ = Languages::ENG;  // back to the default font
  fonts_.ChangeAllFonts();
  EXPECT_EQ(plain_->Style().locale, "en");
  language_ = Languages::RUS;  // the same font, another language
  fonts_.ChangeAllFonts();
  EXPECT_EQ(plain_->Style().locale, "ru");
  EXPECT_EQ(fixed_->Style().locale, "") << "NotUpdate keeps its own";
}

TEST_F(FontManagerTest, SwitchingBetweenLanguagesOfTheDefaultFontChangesNothing) {
  language_ = Languages::ENG;
  fonts_.ChangeAllFonts();
  // The manager already starts on the default font, so even its first call with a language of that
  // font notifies nobody.
  EXPECT_EQ(refonting_->calls, 0);
  EXPECT_EQ(fonts_.CurrentFontName(), "NotoSansKR-Medium");
}

}  // namespace
