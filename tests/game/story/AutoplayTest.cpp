// Autoplay of the fixture story (tests/fixtures/story, compiled with the table toolchain's
// formats): three choice paths to their endings, the chapter loader, and the option parsing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "engine/frame/Clock.h"
#include "engine/frame/Engine.h"
#include "engine/platform/null/NullPlatform.h"
#include "engine/resource/ContentFolder.h"
#include "engine/store/MemoryFileSystem.h"
#include "engine/store/PreferencesStore.h"
#include "engine/store/SaveStore.h"
#include "game/config/GameSetting.h"
#include "game/progress/DataManager.h"
#include "game/startup/Autoplay.h"
#include "game/startup/AppMain.h"
#include "game/tables/DataBaseManager.h"
#include "game/tables/Table.h"
#include "game/story/FixtureStory.h"

namespace {

using vantor::ui::AutoplayOptions;
using vantor::ui::RunAutoplay;
using vantor::util::DataManager;

// Plays the compiled fixture story, mostly through RunAutoplay, and checks the transcript and then
// the saved progress. The saves and preferences live on disk_, which lasts for the whole test,
// while each Play clears the tables and builds a new engine, so two Play calls act as two starts
// of the game by one player. Call Reload before reading DataManager, so that the values come from
// the saves and not from what the run left in memory. The tables, settings and content folder are
// global, which is why the destructor resets them.
class AutoplayTest : public ::testing::Test {
 protected:
  AutoplayTest() {
    std::random_device random;
    // The random suffix keeps test processes running at the same time out of each other's folders.
    content_ = std::filesystem::temp_directory_path() / ("velm-autoplay-" + std::to_string(random()));
    std::filesystem::create_directories(content_ / "StreamingAssets");
    storytest::CompileFixtureStory(content_ / "StreamingAssets");
    previousContent_ = engine::ContentFolder();
    engine::SetContentFolder(content_.string());
    // Reload comes after the folder switch, so that the settings are read with the fixture's
    // folder in place; the destructor keeps the same order for the old folder.
    CoreSystem::GameSetting::Reload();
    Table::ClearAll();
    DataBaseManager::ResetIns();
    engine::SaveStore::SetDefaultSettings({"player", disk_});
    prefs_ = std::make_unique<engine::PreferencesStore>("player", disk_);
    DataManager::UseOptionSettings(nullptr, nullptr);
    DataManager::SetDeviceLanguage("en");
  }
  ~AutoplayTest() override {
    // DataManager is detached from its settings before the preferences store and the save defaults
    // go away.
    DataManager::UseOptionSettings(nullptr, nullptr);
    DataManager::UseSetting(nullptr);
    prefs_.reset();
    engine::SaveStore::SetDefaultSettings({});
    Table::ClearAll();
    DataBaseManager::ResetIns();
    engine::SetContentFolder(previousContent_);
    CoreSystem::GameSetting::Reload();
    // With an error code, a failed removal does not throw, which in a destructor would end the
    // whole test program.
    std::error_code ec;
    std::filesystem::remove_all(content_, ec);
  }

  // Returns the status of RunAutoplay. The transcript is emptied first, so Says speaks of the
  // latest run alone.
  int Play(AutoplayOptions options) {
    transcript_.str("");
    Table::ClearAll();  // a new process
    engine::Engine engine(std::make_unique<engine::NullPlatform>(), std::make_unique<engine::ManualClock>());
    const int status = RunAutoplay(engine, options, transcript_);
    DataBaseManager::ResetIns();  // its table loader lives on the engine
    return status;
  }
  bool Says(const std::string& text) const { return transcript_.str().find(text) != std::string::npos; }
  // A new process reads the save files.
  void Reload() {
    DataManager::UseOptionSettings(nullptr, nullptr);
    DataManager::InitDefualtStoreSetting();
    DataManager::LoadGameDataFromAutoSavedGameData();
  }

  std::filesystem::path content_;
  std::string previousContent_;
  std::shared_ptr<engine::MemoryFileSystem> disk_ = std::make_shared<engine::MemoryFileSystem>();
  std::unique_ptr<engine::PreferencesStore> prefs_;
  std::ostringstream transcript_;
};

TEST_F(AutoplayTest, TheYesPathCrossesIntoChapterTwoAndReachesTheRouteEnding) {
  AutoplayOptions options;
  options.choices = {0, 0};
  options.lang = "ENG";
  ASSERT_EQ(Play(options), vantor::ui::kAutoplayEnded) << transcript_.str();
  EXPECT_TRUE(Says("[10000100] Mina: Good evening.\n                 Are you still awake?")) << transcript_.str();
  EXPECT_TRUE(Says("    1) No, go to sleep  [-5]"));
  EXPECT_TRUE(Says("    > 0) Yes, I am  (free)"));
  EXPECT_TRUE(Says("Set Event (event 10000102)"));
  EXPECT_TRUE(Says("-- chapter 2 from 20000100 --"));
  EXPECT_TRUE(Says("[20000100] (monologue) Mina: The station is empty at night."));
  EXPECT_TRUE(Says("    2) Call her  [-50]"));
  EXPECT_TRUE(Says("(banner: A new message from Mina)"));
  EXPECT_TRUE(Says("[20000105] (focused) Mina: I was here all along."));
  EXPECT_TRUE(Says("= ENDING route 1: Until tomorrow")) << transcript_.str();

  Reload();
  // The ending moves the position back to the first record, while the clear count and the
  // characters met stay.
  EXPECT_EQ(DataManager::Id(), 10000100);
  EXPECT_EQ(DataManager::ClearCount(), 1);
  EXPECT_FALSE(DataManager::GetEventContains(10000102));  // the ending resets the event log
  EXPECT_TRUE(DataManager::GetCharacterState(1));
  // 30 is the amount the other paths start from too: the death test pays 5 and has 25 left.
  EXPECT_EQ(DataManager::GetTicketAmount(), 30);
}

TEST_F(AutoplayTest, TheNoPathEndsInChapterOneWithItsAchievement) {
  AutoplayOptions options;
  options.choices = {1};
  options.lang = "KOR";
  ASSERT_EQ(Play(options), vantor::ui::kAutoplayEnded) << transcript_.str();
  EXPECT_TRUE(Says("[10000100] [kor] Mina: [kor] Good evening.")) << transcript_.str();
  // The yes path lists this same button with the price [-5], yet taking it here is free, so the
  // listed price is not always the one paid.
  EXPECT_TRUE(Says("    > 1) No, go to sleep  (free)"));
  EXPECT_TRUE(Says("Unlock Achievement 1"));
  EXPECT_TRUE(Says("= ENDING route 2"));
  EXPECT_FALSE(Says("chapter 2"));
  Reload();
  EXPECT_TRUE(DataManager::GetAchievementState(1));
  EXPECT_EQ(DataManager::ClearCount(), 1);
}

TEST_F(AutoplayTest, ADeathRestartsItsChapterUnlessTheRunStopsAtTheFirstEnding) {
  AutoplayOptions options;
  // Button 1 of the second choice costs 5 of the 30 tickets and leads to the death.
  options.choices = {0, 1};
  options.untilEnd = true;
  ASSERT_EQ(Play(options), vantor::ui::kAutoplayEnded) << transcript_.str();
  EXPECT_TRUE(Says("(spent 5, 25 left)")) << transcript_.str();
  EXPECT_TRUE(Says("= DEATH 3"));
  Reload();
  // A death in chapter 2 saves that chapter's first record with an empty chat list, but the
  // tickets spent are not given back.
  EXPECT_EQ(DataManager::Id(), 20000100);
  EXPECT_TRUE(DataManager::LoadChatData().empty());
  EXPECT_EQ(DataManager::GetTicketAmount(), 25);

  // Without --until-end the death screen returns to the chapter's start; the choices given are
  // used up, so the first affordable one is taken.
  options.untilEnd = false;
  // This run does not continue from the save, so 0 and 1 answer the same two choices again and
  // lead to the same death first.
  ASSERT_EQ(Play(options), vantor::ui::kAutoplayEnded) << transcript_.str();
  EXPECT_TRUE(Says("= DEATH 3"));
  EXPECT_TRUE(Says("= ENDING route 1"));
}

TEST_F(AutoplayTest, ContinueStartsAtTheSavedPositionAndBoundsStopTheRun) {
  AutoplayOptions options;
  options.choices = {0};
  options.maxRecords = 4;
  EXPECT_EQ(Play(options), vantor::ui::kAutoplayBounded) << transcript_.str();
  EXPECT_TRUE(Says("stopped after 4 records"));

  options.continueFromSave = true;
  // Zero lifts the limit of 4 records, so the run can get as far as the ending.
  options.maxRecords = 0;
  options.choices = {0};
  options.untilEnd = true;
  ASSERT_EQ(Play(options), vantor::ui::kAutoplayEnded) << transcript_.str();
  // The opening record must not appear, which tells a continued run from one that started over.
  EXPECT_FALSE(Says("[10000100]")) << transcript_.str();
  EXPECT_TRUE(Says("= ENDING route 1"));
}

TEST_F(AutoplayTest, AChoiceThatCannotBePaidForEndsTheRun) {
  AutoplayOptions options;
  options.choices = {0, 2};  // the third button of chapter 2 costs 50 of 30 tickets
  EXPECT_EQ(Play(options), vantor::ui::kAutoplayShortage) << transcript_.str();
  EXPECT_TRUE(Says("needs 50 tickets, 30 left"));
  // A button number that does not exist is a failure with its own status, apart from a shortage of
  // tickets.
  options.choices = {5};
  EXPECT_EQ(Play(options), vantor::ui::kAutoplayFailed);
  EXPECT_TRUE(Says("choice 5 is not offered at record 10000101"));
}

TEST_F(AutoplayTest, WithEarnAShortageWatchesVideosUntilTheChoiceIsPaid) {
  AutoplayOptions options;
  options.choices = {0, 2};  // 50 of 30 tickets: one video pays 60
  options.earn = true;
  // Only the shortage status is ruled out here; the transcript lines carry the sum: 30 + 60 = 90,
  // less 50 leaves 40.
  EXPECT_NE(Play(options), vantor::ui::kAutoplayShortage) << transcript_.str();
  EXPECT_TRUE(Says("[store: 30 tickets, 50 needed]")) << transcript_.str();
  EXPECT_TRUE(Says("[rewarded +60, cool time 30 s]")) << transcript_.str();
  EXPECT_TRUE(Says("(spent 50, 40 left)")) << transcript_.str();
  // The paid choice meets the interstitial, skipped right after the reward.
  EXPECT_TRUE(Says("[interstitial skipped: after a reward]")) << transcript_.str();
}

TEST_F(AutoplayTest, RandomRunsAlwaysReachAnEnding) {
  // All six runs use the same disk_, so a run may find what earlier seeds saved; repeat a failure
  // from seed 1 on, not with its seed alone.
  for (uint32_t seed = 1; seed <= 6; ++seed) {
    AutoplayOptions options;
    options.randomSeed = seed;
    EXPECT_EQ(Play(options), vantor::ui::kAutoplayEnded) << "seed " << seed << "\n" << transcript_.str();
  }
}

TEST_F(AutoplayTest, TheGameSavesItsPositionWhenItEndsAndResumesThere) {
  // Starts the game on the test's disk, plays the given number of frames after the title and
  // quits. The result is 0, or 1 when the title never became ready.
  auto run = [this](uint64_t frames) {
    Table::ClearAll();
    engine::Engine engine(std::make_unique<engine::NullPlatform>(), std::make_unique<engine::ManualClock>());
    int status = 1;
    {
      // The game as a player meets it: the title, a tap into the chapter, then quitting.
      AppMain app(engine, {});
      app.Start();
      // The limit turns a title that never gets ready into a failed test instead of an endless
      // loop.
      for (int i = 0; i < 100000 && !app.TitleReady(); ++i) {
        // Waiting for the table reads before each frame keeps the state after a given number of
        // frames from depending on how fast the reads finish.
        AppMain::WaitForTableReads();
        engine.RunFrame();
      }
      if (app.TitleReady()) {
        app.OnTitleTap();
        for (uint64_t f = 0; f < frames; ++f) {
          AppMain::WaitForTableReads();
          engine.RunFrame();
        }
        app.Quit();
        status = 0;
      }
    }
    // The place matters: the app is already gone, but the engine that the table loader lives on is
    // still there.
    DataBaseManager::ResetIns();
    return status;
  };
  // Long enough for the greeting and the choice after it; the chat then waits at the choice.
  ASSERT_EQ(run(600), 0);
  Reload();
  EXPECT_EQ(DataManager::Id(), 10000101);
  // The record that was showing is shown again next time, so it is not kept in the list.
  const std::vector<vantor::data::SavedChatData> shown{{10000100, true}, {10000100, false}};
  std::vector<vantor::data::SavedChatData> saved = DataManager::LoadChatData();
  // Heights are cleared so that the comparison covers only the record and whether the item is its
  // name cell.
  for (auto& item : saved) item.height = 0;
  EXPECT_EQ(saved, shown);

  ASSERT_EQ(run(400), 0);
  Reload();
  EXPECT_EQ(DataManager::Id(), 10000101);
  // Still the name cell and the greeting: resuming at the choice must not add them a second time.
  EXPECT_EQ(DataManager::LoadChatData().size(), 2u);
}

TEST(AutoplayOptionsTest, ParsesFlagsAndNamesBadValues) {
  auto parsed = vantor::ui::ParseAutoplayOptions(
      {"--speed", "2.5", "--choices", "0,1,0", "--lang", "eng", "--until-end", "--max-records", "40", "--continue"});
  ASSERT_TRUE(parsed.Ok()) << parsed.ErrorMessage();
  EXPECT_FLOAT_EQ(parsed.Value().speed, 2.5f);
  EXPECT_EQ(parsed.Value().choices, (std::vector<int>{0, 1, 0}));
  // The language is kept as typed, in lower case here.
  EXPECT_EQ(parsed.Value().lang, "eng");
  EXPECT_TRUE(parsed.Value().untilEnd);
  EXPECT_TRUE(parsed.Value().continueFromSave);
  EXPECT_EQ(parsed.Value().maxRecords, 40);

  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const Case cases[] = {
      {{"--speed", "0"}, "--speed: \"0\" is not a positive number"},
      {{"--speed"}, "--speed needs a value"},
      {{"--choices", "0,x"}, "--choices: \"x\" in \"0,x\" is not a button number"},
      {{"--random", "-1"}, "--random: \"-1\" is not a whole number"},
      {{"--lang", "XX"}, "--lang: \"XX\" is not a language"},
      {{"--bogus"}, "unknown autoplay option \"--bogus\""},
  };
  for (const Case& c : cases) {
    auto result = vantor::ui::ParseAutoplayOptions(c.args);
    ASSERT_FALSE(result.Ok()) << c.message;
    // The message is searched for inside the error, so text around it does not fail the test.
    EXPECT_NE(result.ErrorMessage().find(c.message), std::string::npos) << result.ErrorMessage();
  }
  std::vector<std::string> rest;
  // Given a list for the rest, the parser hands an unknown flag back instead of refusing it as it
  // does "--bogus" above; "--first" is its own and is not passed on.
  auto kept = vantor::ui::ParseAutoplayOptions({"--headless", "--first"}, &rest);
  ASSERT_TRUE(kept.Ok());
  EXPECT_EQ(rest, std::vector<std::string>{"--headless"});
}

}  // namespace
