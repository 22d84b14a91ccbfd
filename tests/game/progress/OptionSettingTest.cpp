/*
 * Checks how the volumes, chat speed, language, clear count, review state and notice date get
 * their first values, are changed and survive a restart. Calls go to the static DataManager, and
 * results are read back through its getters or straight from the fixture's prefs_, which shows
 * that a value reached the preferences. StartOptions runs the start-up steps; the tests without it
 * work on what the fixture's constructor prepared. Where a restart matters, the preferences are
 * saved before Restart replaces the store object.
 */
#include "ProgressTestSupport.h"

#include "engine/core/Log.h"
#include "game/progress/OpitonSettingWithPlaying.h"
#include "game/progress/OptionSetting.h"

namespace progresstest {
namespace {

using vantor::data::Languages;
using GameReview = vantor::util::DataManager::GameReview;

// Start-up order of the option side: language, volumes, then the two conversion steps.
void StartOptions() {
  vantor::util::DataManager::InitLanguageSetting();
  (void)vantor::util::DataManager::BackgroundMusicVolume();
  vantor::util::DataManager::Options().Init();
  vantor::util::DataManager::PlayingOptions().Init();
}

TEST_F(ProgressTest, AFirstStartWithNoFilesUsesTheDefaults) {
  StartOptions();
  EXPECT_EQ(DataManager::BackgroundMusicVolume(), 0.5f);
  EXPECT_EQ(DataManager::EffectSoundVolume(), 0.5f);
  // The default speed is not a constant of the game code here: 1.5 comes from the setting row that
  // the fixture adds to the table.
  EXPECT_EQ(DataManager::ChatAppearingSpeed(), kDefaultGameSpeed);
  // ENG follows from the device language "en", which the fixture sets before each test.
  EXPECT_EQ(DataManager::LanguageSetting(), Languages::ENG);
  EXPECT_EQ(DataManager::ClearCount(), 0);
  EXPECT_EQ(DataManager::GetGameReviewCheck(), GameReview::None);
  EXPECT_FALSE(DataManager::DidEndCreditDisplayed());
  // Both flags are set although there was no file to convert, so a first start counts as converted
  // too.
  EXPECT_TRUE(prefs_->GetBool("ConvertOptionSettingDataKey"));
  EXPECT_TRUE(prefs_->GetBool("ConvertOptionSettingWithPlayingDataKey"));
}

TEST_F(ProgressTest, ValuesOfEarlierBuildFilesMoveToThePreferencesOnce) {
  // The types matter as much as the keys: the volumes and the speed are stored as float, the
  // language as int32_t. Language 2 has to come back as JPN although the device language is "en",
  // so a stored value wins over the device.
  ASSERT_TRUE(Store().SaveMany("Setting.bytes", {{"BackgroundVolume", 0.2f}, {"EffectSoundVolume", 0.7f},
                                                 {"TextAppearingSpeed", 3.0f}, {"Language", int32_t{2}}}).Ok());
  ASSERT_TRUE(Store().SaveMany("PlayerData.bytes", {{"EndCreditDisplayedFactor", true}, {"ClearCount", int32_t{4}},
                                                    {"GameReviewCheck", int32_t{1}}}).Ok());
  StartOptions();
  EXPECT_EQ(DataManager::BackgroundMusicVolume(), 0.2f);
  EXPECT_EQ(prefs_->GetFloat("BackgroundVolume"), 0.2f);
  EXPECT_EQ(prefs_->GetInt("Language"), 2);
  // Later starts read the preferences without the files.
  ASSERT_TRUE(Store().DeleteFile("Setting.bytes").Ok());
  // With both files gone, the values expected after the restart can come from nowhere but the
  // preferences.
  ASSERT_TRUE(Store().DeleteFile("PlayerData.bytes").Ok());
  ASSERT_TRUE(prefs_->Save().Ok());
  Restart();
  StartOptions();
  EXPECT_EQ(DataManager::BackgroundMusicVolume(), 0.2f);
  EXPECT_EQ(DataManager::EffectSoundVolume(), 0.7f);
  EXPECT_EQ(DataManager::ChatAppearingSpeed(), 3.0f);
  EXPECT_EQ(DataManager::LanguageSetting(), Languages::JPN);
  EXPECT_TRUE(DataManager::DidEndCreditDisplayed());
  EXPECT_EQ(DataManager::ClearCount(), 4);
  EXPECT_EQ(DataManager::GetGameReviewCheck(), GameReview::More);
}

TEST_F(ProgressTest, VolumeSettersReachTheAudioFirstAndThenThePreferences) {
  std::vector<std::string> calls;
  // The listeners record their calls in order. std::to_string writes a float with six decimals, so
  // 0.25 is logged as "music 0.250000".
  DataManager::Options().SetVolumeListeners([&](float v) { calls.push_back("music " + std::to_string(v)); },
                                            [&](float v) { calls.push_back("effect " + std::to_string(v)); });
  DataManager::SetBackgroundMusicVolume(0.25f);
  DataManager::SetEffectSoundVolume(0.75f);
  DataManager::SetChatAppearingSpeed(2.0f);
  DataManager::SetClearCount(DataManager::ClearCount() + 1);
  // Exactly two entries: setting the chat speed and the clear count must not call a volume
  // listener.
  EXPECT_EQ(calls, (std::vector<std::string>{"music 0.250000", "effect 0.750000"}));
  EXPECT_EQ(prefs_->GetFloat("BackgroundVolume"), 0.25f);
  EXPECT_EQ(prefs_->GetFloat("EffectSoundVolume"), 0.75f);
  EXPECT_EQ(prefs_->GetFloat("TextAppearingSpeed"), 2.0f);
  EXPECT_EQ(prefs_->GetInt("ClearCount"), 1);
}

// A damaged file is answered differently from an absent one: with no file the review state is
// None, here it is Done. StartOptions is not called, so the getters themselves have to cope with
// the file.
TEST_F(ProgressTest, AnUnreadableEarlierBuildFileMeansNoReviewRequest) {
  Corrupt("PlayerData.bytes");
  engine::LogCapture log;
  EXPECT_EQ(DataManager::GetGameReviewCheck(), GameReview::Done);
  // True means that the notice counts as closed, so it stays hidden.
  EXPECT_TRUE(DataManager::GetNoticeForceCloseCheckDAY());
  EXPECT_EQ(DataManager::ClearCount(), 0);
}

TEST_F(ProgressTest, TheDeviceLanguageMapsToAUsableLanguage) {
  struct Case {
    const char* device;
    Languages expected;
  };
  const Case cases[] = {
      {"ko", Languages::KOR},      {"ja", Languages::JPN},    {"zh", Languages::CNT},     {"zh-TW", Languages::CNT},
      {"ChineseSimplified", Languages::CNT}, {"de", Languages::GER}, {"fr_FR", Languages::FRE},
      {"ru", Languages::RUS},      {"id", Languages::IDN},    {"th", Languages::THA},     {"vi", Languages::VNM},
      {"en", Languages::ENG},      {"es", Languages::ENG},    {"pt-BR", Languages::ENG},  {"tr", Languages::ENG},
      {"Korean", Languages::KOR},  {"", Languages::ENG},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.device);
    // InitLanguageSetting keeps a stored language, so without this delete the second case would
    // still read the KOR of the first.
    prefs_->DeleteKey("Language");
    DataManager::SetDeviceLanguage(c.device);
    DataManager::InitLanguageSetting();
    EXPECT_EQ(DataManager::LanguageSetting(), c.expected);
  }
  // A chosen language is kept.
  DataManager::SetLanguageSetting(Languages::THA);
  DataManager::SetDeviceLanguage("ko");
  DataManager::InitLanguageSetting();
  EXPECT_EQ(DataManager::LanguageSetting(), Languages::THA);
}

TEST_F(ProgressTest, TheNoticeShowsOncePerLocalDate) {
  StartOptions();
  using vantor::util::LocalTime;
  // Never stored: not shown, and yesterday's date is stored.
  EXPECT_TRUE(DataManager::GetNoticeForceCloseCheckDAY());
  // The date is stored as year * 10000 + month * 100 + day. The fixture's clock stands at 5 March
  // 2026, so yesterday is 20260304.
  EXPECT_EQ(prefs_->GetInt("NoticeForceCloseCheckDAY"), 20260304);
  // A later start the same day shows it; closing it hides it for the day.
  clock_->SetLocal(LocalTime(2026, 3, 5, 18, 0, 0));
  // 20260304 differs from today's 20260305, so the notice is open again. The getter above
  // therefore hides the notice for that first call and not for the whole day.
  EXPECT_FALSE(DataManager::GetNoticeForceCloseCheckDAY());
  DataManager::SetNoticeForceCloseCheckDAY();
  EXPECT_TRUE(DataManager::GetNoticeForceCloseCheckDAY());
  struct Case {
    vantor::util::WallClock::TimePoint now;
    bool closed;
    const char* what;
  };
  const Case cases[] = {
      {LocalTime(2026, 3, 5, 23, 59, 59), true, "the same day, later"},
      {LocalTime(2026, 3, 6, 0, 0, 1), false, "the next day"},
      {LocalTime(2026, 4, 5, 9, 0, 0), false, "a month later, on the same day of the month"},
      {LocalTime(2027, 3, 5, 9, 0, 0), false, "a year later"},
  };
  // The stored date stays 20260305 throughout. 5 April gives 20260405 and 5 March of the next year
  // 20270305, so comparing the day of the month alone would wrongly report both as closed.
  for (const Case& c : cases) {
    clock_->SetLocal(c.now);
    EXPECT_EQ(DataManager::GetNoticeForceCloseCheckDAY(), c.closed) << c.what;
  }
  // A day of the month stored by an earlier build still counts for that day.
  prefs_->SetInt("NoticeForceCloseCheckDAY", 5);
  clock_->SetLocal(LocalTime(2026, 5, 5, 9, 0, 0));
  EXPECT_TRUE(DataManager::GetNoticeForceCloseCheckDAY());
  clock_->SetLocal(LocalTime(2026, 5, 6, 9, 0, 0));
  EXPECT_FALSE(DataManager::GetNoticeForceCloseCheckDAY());
}

}  // namespace
}  // namespace progresstest
