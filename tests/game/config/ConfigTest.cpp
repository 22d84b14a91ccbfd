// Constants, settings, build flags, deployment addresses and the device configuration.
#include <gtest/gtest.h>

#include "../tables/TableTestSupport.h"
#include "engine/core/Log.h"
#include "game/config/AppConfiguration.h"
#include "game/config/Define.h"
#include "game/config/DeploymentSettings.h"
#include "game/config/GameSetting.h"
#include "game/config/Setting.h"

namespace {

using CoreSystem::GameSetting;
using CoreSystem::Setting;
using vantor::global::Define;

// Here num is the row number that an error message quotes, as in "(SettingValue row 2)".
SettingValue Row(int num, std::string key, int i, float f, std::string s) {
  SettingValue row;
  row.num = num;
  row.key = std::move(key);
  row.intValue = i;
  row.floatValue = f;
  row.stringValue = std::move(s);
  return row;
}

TEST(Define, TicketCostOfEachLevel) {
  // Levels 1 to 4 have a price. 0, 5 and -1 lie just outside that range and must cost 0 instead of
  // reading past a table.
  const std::pair<int, int> cases[] = {{0, 0}, {1, 5}, {2, 50}, {3, 100}, {4, 200}, {5, 0}, {-1, 0}};
  for (const auto& [level, tickets] : cases) EXPECT_EQ(Define::GetCostByType(level), tickets) << "level " << level;
}

TEST_F(TablesTest, SettingsAreFoundUnderTheirTrimmedKeys) {
  // The keys carry a leading space here and a trailing tab and space in the next row, so both ends
  // and both kinds of white space are covered.
  Table::SettingValue.Add(Row(1, " DEFAULT_GAME_SPEED", 0, 1.5f, ""));
  Table::SettingValue.Add(Row(2, "USER_TICKET_DEFAULT_AMOUNT\t ", 30, 0, "thirty"));
  Table::SettingValue.Add(Row(3, "INTERSTITIAL_AD_COOL_SEC_TIME_MAX", 0, 90.0f, ""));
  Setting setting;
  EXPECT_TRUE(setting.Init().Ok());
  EXPECT_FLOAT_EQ(setting.ToFloat("DEFAULT_GAME_SPEED"), 1.5f);
  EXPECT_EQ(setting.ToInt(Setting::USER_TICKET_DEFAULT_AMOUNT), 30);
  EXPECT_EQ(setting.ToString("USER_TICKET_DEFAULT_AMOUNT"), "thirty");
  EXPECT_FLOAT_EQ(setting.ToFloat(Setting::INTERSTITIAL_AD_COOL_SEC_TIME_MAX), 90.0f);
  // Only the stored keys are trimmed. The key passed to a lookup is taken as it is, so the
  // untrimmed spelling finds nothing.
  EXPECT_FALSE(setting.Contains(" DEFAULT_GAME_SPEED"));
}

TEST_F(TablesTest, DuplicateAndMissingSettingsAreReportedWithTheKey) {
  Table::SettingValue.Add(Row(1, "DEFAULT_GAME_SPEED", 0, 1.0f, ""));
  // The two keys differ only in their spaces and collide only after trimming, so the duplicate
  // check has to come after it.
  Table::SettingValue.Add(Row(2, " DEFAULT_GAME_SPEED ", 0, 2.0f, ""));
  engine::LogCapture log;
  Setting setting;
  // Init reports the duplicate but still keeps the rows it could use: the value below is 1.0 from
  // row 1, not 2.0 from row 2.
  const engine::Status status = setting.Init();
  ASSERT_FALSE(status.Ok());
  EXPECT_NE(status.ErrorMessage().find("duplicate setting key \"DEFAULT_GAME_SPEED\" (SettingValue row 2)"),
            std::string::npos)
      << status.ErrorMessage();
  EXPECT_FLOAT_EQ(setting.ToFloat("DEFAULT_GAME_SPEED"), 1.0f) << "the first row is kept";
  // A missing key does not stop the caller: the lookup returns 0 and leaves a log entry that names
  // the key.
  EXPECT_EQ(setting.ToInt("NO_SUCH_KEY"), 0);
  EXPECT_TRUE(log.Contains("missing setting \"NO_SUCH_KEY\"")) << log.Text();
}

TEST_F(TablesTest, BuildFlagsAreFalseUnlessTheFileSetsThem) {
  // Instance() keeps its flags until the next Reload, so a settings file written later has no
  // effect before Reload is called again.
  GameSetting::Reload();
  EXPECT_FALSE(GameSetting::Instance().SKIP_MODE) << "no file: every flag is false";
  EXPECT_FALSE(GameSetting::Instance().ROUTE_ALL_UNLOCK);
  EXPECT_FALSE(GameSetting::Instance().Cheat_DebugLog_Mode);
  EXPECT_EQ(Define::MAX_GAME_SPEED(), 10);

  content_.WriteText("GameSettingData/GameSetting.json", R"({"SKIP_MODE": true, "ROUTE_ALL_UNLOCK": false})");
  GameSetting::Reload();
  EXPECT_TRUE(GameSetting::Instance().SKIP_MODE);
  EXPECT_FALSE(GameSetting::Instance().Cheat_DebugLog_Mode);
  // SKIP_MODE is the only flag the file turns on, and with it the limit rises from 10 to 50.
  EXPECT_EQ(Define::MAX_GAME_SPEED(), 50);

  engine::LogCapture log;
  // A number is not converted to a bool: 1 leaves the flag false and is logged. FromJson returns
  // its own object, so these bad texts can be tried without a content file.
  EXPECT_FALSE(GameSetting::FromJson("{\"SKIP_MODE\": 1}", "GameSetting.json").SKIP_MODE);
  EXPECT_TRUE(log.Contains("GameSetting.json: the flag \"SKIP_MODE\" is not true or false")) << log.Text();
  EXPECT_FALSE(GameSetting::FromJson("{not json", "GameSetting.json").SKIP_MODE);
  EXPECT_TRUE(log.Contains("not a JSON object")) << log.Text();
  GameSetting::Reload();
}

TEST_F(TablesTest, OutsideAddressesComeFromTheDeploymentFile) {
  content_.WriteText("GameSettingData/Deployment.json",
                     R"({"GOOGLEPLAY_URL": "https://store.example/velm", "CM_ADRESS": "help@example.org"})");
  // Must follow the write, or the addresses would still come from what was loaded before.
  CoreSystem::DeploymentSettings::Reload();
  engine::LogCapture log;
  EXPECT_EQ(Define::GOOGLEPLAY_URL(), "https://store.example/velm");
  EXPECT_EQ(Define::CM_ADRESS(), "help@example.org");
  // An address absent from the file gives empty text and a log entry naming it, so callers must be
  // ready for "".
  EXPECT_EQ(Define::TWITTER(), "");
  EXPECT_TRUE(log.Contains("no text for \"TWITTER\"")) << log.Text();
  CoreSystem::DeploymentSettings::Reload();
}

TEST(AppConfiguration, AppliesFrameRatePortraitAndNoSleep) {
  // The null platform only remembers what it is told, which lets the test read the settings back
  // without a device.
  engine::NullPlatform platform;
  CoreSystem::AppConfiguration().Init(platform);
  EXPECT_EQ(platform.TargetFrameRate(), 60);
  EXPECT_TRUE(platform.Portrait());
  EXPECT_FALSE(platform.ScreenSleepAllowed());
}

}  // namespace

