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
  const std::pair<int, int> cases[] = {{0, 0}, {1, 5}, {2, 50}, {3, 100}, {4, 200}, {5, 0}, {-1, 0}};
  for (const auto& [level, tickets] : cases) EXPECT_EQ(Define::GetCostByType(level), tickets) << "level " << level;
}

// The numbers screens pass to StringTable::Lang; a wrong one shows another text.
TEST(Define, LanguageStringNumbers) {
  const std::pair<int, int> cases[] = {
      {Define::TAP_TO_CONTINUE, 0},  {Define::TURN_ON_MUSIC, 1},   {Define::ACHIEVEMENT, 2},
      {Define::ALBUM, 3},            {Define::CHARACTER, 4},       {Define::TIME_LINE, 5},
      {Define::SET_TITLE, 6},        {Define::FAVOR, 7},           {Define::MAX, 8},
      {Define::PRE_HISTORY, 9},      {Define::SETTING, 11},        {Define::BGM_MUSIC, 12},
      {Define::EFFECT_SOUND, 13},    {Define::GAME_SPEED, 14},     {Define::LANGUAGE, 15},
      {Define::CREDIT, 16},          {Define::ARE_U_SET_TITLE, 17}, {Define::ALBUM_UNLOCK_TXT, 20},
      {Define::BTN_TXT_YES, 24},     {Define::BTN_TXT_NO, 25},     {Define::SAVE_GAME_DATA, 37},
      {Define::LOAD_GAME_DATA, 38},  {Define::GOTO_CHECK_POINT, 63}, {Define::ENDING_CREDIT_UI_MAIN_TXT, 64},
      {Define::ACHIEVEMENT_UNLOCK_TXT, 65}, {Define::STORE, 68},   {Define::RESTART_TXT, 69},
      {Define::CHECK_POINT_POP_TITLE, 73}};
  for (const auto& [constant, number] : cases) EXPECT_EQ(constant, number);
}

TEST_F(TablesTest, SettingsAreFoundUnderTheirTrimmedKeys) {
  Table::SettingValue.Add(Row(1, " DEFAULT_GAME_SPEED", 0, 1.5f, ""));
  Table::SettingValue.Add(Row(2, "USER_TICKET_DEFAULT_AMOUNT\t ", 30, 0, "thirty"));
  Table::SettingValue.Add(Row(3, "INTERSTITIAL_AD_COOL_SEC_TIME_MAX", 0, 90.0f, ""));
  // White space outside ASCII (no-break, ideographic) is trimmed too; other letters are kept.
  Table::SettingValue.Add(Row(4, "\u00A0 SHEET_KEY\u3000", 7, 0, ""));
  Table::SettingValue.Add(Row(5, "\u2003\uD55C\uAE00\u00A0", 8, 0, ""));
  Setting setting;
  EXPECT_TRUE(setting.Init().Ok());
  EXPECT_FLOAT_EQ(setting.ToFloat("DEFAULT_GAME_SPEED"), 1.5f);
  EXPECT_EQ(setting.ToInt(Setting::USER_TICKET_DEFAULT_AMOUNT), 30);
  EXPECT_EQ(setting.ToString("USER_TICKET_DEFAULT_AMOUNT"), "thirty");
  EXPECT_FLOAT_EQ(setting.ToFloat(Setting::INTERSTITIAL_AD_COOL_SEC_TIME_MAX), 90.0f);
  EXPECT_FALSE(setting.Contains(" DEFAULT_GAME_SPEED"));
  EXPECT_EQ(setting.ToInt("SHEET_KEY"), 7);
  EXPECT_EQ(setting.ToInt("\uD55C\uAE00"), 8);
}

TEST_F(TablesTest, DuplicateAndMissingSettingsAreReportedWithTheKey) {
  Table::SettingValue.Add(Row(1, "DEFAULT_GAME_SPEED", 0, 1.0f, ""));
  Table::SettingValue.Add(Row(2, " DEFAULT_GAME_SPEED ", 0, 2.0f, ""));
  engine::LogCapture log;
  Setting setting;
  const engine::Status status = setting.Init();
  ASSERT_FALSE(status.Ok());
  EXPECT_NE(status.ErrorMessage().find("duplicate setting key \"DEFAULT_GAME_SPEED\" (SettingValue row 2)"),
            std::string::npos)
      << status.ErrorMessage();
  EXPECT_FLOAT_EQ(setting.ToFloat("DEFAULT_GAME_SPEED"), 1.0f) << "the first row is kept";
  EXPECT_EQ(setting.ToInt("NO_SUCH_KEY"), 0);
  EXPECT_TRUE(log.Contains("missing setting \"NO_SUCH_KEY\"")) << log.Text();
}

TEST_F(TablesTest, BuildFlagsAreFalseUnlessTheFileSetsThem) {
  GameSetting::Reload();
  EXPECT_FALSE(GameSetting::Instance().SKIP_MODE) << "no file: every flag is false";
  EXPECT_FALSE(GameSetting::Instance().ROUTE_ALL_UNLOCK);
  EXPECT_FALSE(GameSetting::Instance().Cheat_DebugLog_Mode);
  EXPECT_EQ(Define::MAX_GAME_SPEED(), 10);

  content_.WriteText("GameSettingData/GameSetting.json", R"({"SKIP_MODE": true, "ROUTE_ALL_UNLOCK": false})");
  GameSetting::Reload();
  EXPECT_TRUE(GameSetting::Instance().SKIP_MODE);
  EXPECT_FALSE(GameSetting::Instance().Cheat_DebugLog_Mode);
  EXPECT_EQ(Define::MAX_GAME_SPEED(), 50);

  engine::LogCapture log;
  EXPECT_FALSE(GameSetting::FromJson("{\"SKIP_MODE\": 1}", "GameSetting.json").SKIP_MODE);
  EXPECT_TRUE(log.Contains("GameSetting.json: the flag \"SKIP_MODE\" is not true or false")) << log.Text();
  EXPECT_FALSE(GameSetting::FromJson("{not json", "GameSetting.json").SKIP_MODE);
  EXPECT_TRUE(log.Contains("not a JSON object")) << log.Text();
  GameSetting::Reload();
}

TEST_F(TablesTest, OutsideAddressesComeFromTheDeploymentFile) {
  content_.WriteText("GameSettingData/Deployment.json",
                     R"({"GOOGLEPLAY_URL": "https://store.example/velm", "CM_ADRESS": "help@example.org"})");
  CoreSystem::DeploymentSettings::Reload();
  engine::LogCapture log;
  EXPECT_EQ(Define::GOOGLEPLAY_URL(), "https://store.example/velm");
  EXPECT_EQ(Define::CM_ADRESS(), "help@example.org");
  EXPECT_EQ(Define::TWITTER(), "");
  EXPECT_TRUE(log.Contains("no text for \"TWITTER\"")) << log.Text();
  CoreSystem::DeploymentSettings::Reload();
}

TEST(AppConfiguration, AppliesFrameRatePortraitAndNoSleep) {
  engine::NullPlatform platform;
  CoreSystem::AppConfiguration().Init(platform);
  EXPECT_EQ(platform.TargetFrameRate(), 60);
  EXPECT_TRUE(platform.Portrait());
  EXPECT_FALSE(platform.ScreenSleepAllowed());
}

}  // namespace

