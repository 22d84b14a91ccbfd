// The stand-ins' settings file: the shipped one, the fill entries, and errors that name the field.
#include <gtest/gtest.h>

#include "engine/core/FileRead.h"
#include "game/plugins/LocalAdSettings.h"

namespace {

using vantor::plugin::FillOutcome;
using vantor::plugin::HeadlessPolicy;
using vantor::plugin::ParseFillOutcome;
using vantor::plugin::ParseLocalAdSettings;

// Reads the real file from the source tree, so an edit that breaks its format fails here and not
// first in the game.
TEST(LocalAdSettingsTest, TheShippedSettingsRead) {
  auto text = engine::ReadWholeFile(std::string(VELM_SOURCE_DIR) + "/content/assets/GameSettingData/LocalAds.json");
  ASSERT_TRUE(text.Ok());
  auto s = ParseLocalAdSettings(text.Value(), "LocalAds.json");
  ASSERT_TRUE(s.Ok()) << s.ErrorMessage();
  // Only the lengths are checked: an id replaced by another of the same length passes, a cut one
  // does not.
  EXPECT_EQ(s.Value().rewardedUnitId.size(), 16u);
  EXPECT_EQ(s.Value().offerwall.sdkKey.size(), 60u);
  EXPECT_EQ(s.Value().headlessRewarded, HeadlessPolicy::Watch);
  EXPECT_FALSE(s.Value().offerwall.offers.empty());
  EXPECT_FALSE(s.Value().pictures.empty());
}

TEST(LocalAdSettingsTest, FillEntries) {
  struct Case {
    const char* text;
    bool ok;
    // Compared only when the entry is expected to parse; the rejected entries leave it at its
    // default.
    FillOutcome outcome;
  };
  const Case cases[] = {
      {"fill", true, {}},
      {"nofill:3", true, {FillOutcome::Kind::NoFill, 3}},
      {"error:-2", true, {FillOutcome::Kind::LoadError, -2}},
      {"showfail:-5", true, {FillOutcome::Kind::ShowFailure, -5}},
      {"nofill", false, {}},
      {"nofill:x", false, {}},
      {"maybe:1", false, {}},
  };
  // A kind other than "fill" needs a whole number after the colon, so "nofill" alone and
  // "nofill:x" are both refused, as is an unknown kind even with a valid number.
  for (const Case& c : cases) {
    auto parsed = ParseFillOutcome(c.text);
    EXPECT_EQ(parsed.Ok(), c.ok) << c.text;
    // Value() is read only after a successful parse; a wrong result has already been reported by
    // the check above.
    if (parsed.Ok() && c.ok) {
      EXPECT_EQ(parsed.Value(), c.outcome) << c.text;
    }
  }
}

TEST(LocalAdSettingsTest, ABadFieldIsAnErrorThatNamesIt) {
  struct Case {
    const char* json;
    // Matched as a substring, so a case can give just the start of a longer message: file name,
    // then section, then field.
    const char* message;
  };
  const Case cases[] = {
      {"[1]", "ads.json: not a JSON object"},
      {R"({"initDelay": -1})", "ads.json: \"initDelay\" must be a number of at least 0"},
      {R"({"rewarded": {"fill": ["fill", "later"]}})", "ads.json rewarded: \"fill\" must be \"later\" is none of"},
      {R"({"headless": {"rewarded": "sometimes"}})", "ads.json headless: \"rewarded\" must be"},
      {R"({"offerwall": {"offers": [{"title": "x"}]}})", "ads.json offerwall: \"offers\" must be"},
      {R"({"offerwall": {"connect": "perhaps"}})", "ads.json offerwall: \"connect\" must be"},
  };
  for (const Case& c : cases) {
    auto parsed = ParseLocalAdSettings(c.json, "ads.json");
    ASSERT_FALSE(parsed.Ok()) << c.json;
    EXPECT_NE(parsed.ErrorMessage().find(c.message), std::string::npos) << parsed.ErrorMessage();
  }
  // A file may set only some fields. Here length becomes 7 while closeAfter, in the same section,
  // is not reset by the section being present.
  auto partial = ParseLocalAdSettings(R"({"rewarded": {"length": 7}})", "ads.json");
  ASSERT_TRUE(partial.Ok());
  EXPECT_EQ(partial.Value().rewarded.length, 7);
  EXPECT_EQ(partial.Value().rewarded.closeAfter, 3);  // the default stays
}

}  // namespace
