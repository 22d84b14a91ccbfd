/*
 * Checks the player's progress as the DataManager keeps it: position, character stats and locks,
 * collectables, events, tickets and the messages that changes put into the notification queue.
 * State lives in three places, and the tests tell them apart: memory, which Restart clears, the
 * save files reached through Store(), and the preferences in prefs_. Restart shows what is on disk
 * without loading the autosave, while Boot also runs the loading steps. Messages reach the
 * fixture's notifications_ because Restart connects the progress events to it.
 */
#include "ProgressTestSupport.h"

#include <limits>

#include "engine/core/Log.h"

namespace progresstest {
namespace {

using Message = vantor::util::NotificationUtility::MessageInfo;
using MessageType = vantor::util::NotificationUtility::MessageType;

TEST_F(ProgressTest, AFreshInstallStartsAtTheFirstRecordWithDefaults) {
  Boot();
  EXPECT_EQ(DataManager::Id(), 10000100);
  EXPECT_EQ(DataManager::TimeLineChatID(), 10000100);
  EXPECT_EQ(DataManager::Chapter(), 1);
  // True while the position equals the timeline, the furthest position reached; the next test
  // shows it turning false when the position lies behind.
  EXPECT_TRUE(DataManager::IsChatIdInitiativeId());
  EXPECT_EQ(DataManager::Route(), 4000);
  ASSERT_EQ(DataManager::CharacterList().size(), static_cast<size_t>(kCharacterRows));
  for (int i = 0; i < kCharacterRows; ++i) {
    EXPECT_EQ(DataManager::GetCharacterStat(i), 0);
    EXPECT_FALSE(DataManager::GetCharacterState(i));
  }
  EXPECT_EQ(DataManager::GetTicketAmount(), kTicketDefault);
  EXPECT_TRUE(DataManager::GetCharacterInfoAddList().empty());
  EXPECT_EQ(DataManager::BackGroundImg(), "default");
  EXPECT_FALSE(DataManager::SaveDataBrokenAlarm());
  EXPECT_TRUE(DataManager::SaveDataRepair().Empty());
  EXPECT_TRUE(DataManager::enableSaveGameData());
}

// The timeline is a high-water mark. Moving to 20000300 leaves it at 20000500, and moving to
// 30000100 raises it. The chapter is the part of the id above the last seven digits, so 30000100
// lies in chapter 3.
TEST_F(ProgressTest, IdRaisesTheTimelineButNeverLowersIt) {
  DataManager::SetTimeLineChatID(20000500);
  DataManager::SetId(20000300);
  EXPECT_EQ(DataManager::TimeLineChatID(), 20000500);
  EXPECT_FALSE(DataManager::IsChatIdInitiativeId());
  DataManager::SetId(30000100);
  EXPECT_EQ(DataManager::TimeLineChatID(), 30000100);
  EXPECT_EQ(DataManager::Chapter(), 3);
  EXPECT_TRUE(DataManager::IsChatIdInitiativeId());
}

TEST_F(ProgressTest, StatsClampAndOnlyAMetCharacterNotifies) {
  Boot();
  struct Case {
    int start;
    int delta;
    bool met;
    int expected;
  };
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  // Stats stay within 0 to 100: 90 + 30 gives 100 and 20 - 50 gives 0. The case 100 + kMax does
  // not fit in an int, so a plain addition before the clamp would overflow.
  const Case cases[] = {{90, 30, true, 100}, {20, -50, true, 0},       {50, 5, false, 55},
                        {0, -5, false, 0},   {100, kMax, false, 100}, {0, kMin, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.start << " + " << c.delta << (c.met ? " met" : " not met"));
    // The queue is emptied before the stat and the met state are set, so the single message
    // expected below also proves that these two setters send none.
    notifications_.Initialize();
    DataManager::SetCharacterStat(1, c.start);
    DataManager::SetCharacterState(1, c.met);
    DataManager::AdjustCharacterStat(1, c.delta);
    EXPECT_EQ(DataManager::GetCharacterStat(1), c.expected);
    if (c.met) {
      ASSERT_EQ(notifications_.MessageQueue().size(), 1u);
      // The message carries the requested change and not the applied one: for 90 + 30 it says 30
      // although the stat rose by 10.
      EXPECT_EQ(notifications_.MessageQueue().front(), (Message{MessageType::StatChanged, 1, c.delta, "null"}));
    } else {
      EXPECT_TRUE(notifications_.MessageQueue().empty());
    }
  }
  // Indexes outside the list read 0 and change nothing.
  DataManager::AdjustCharacterStat(kCharacterRows, 5);
  DataManager::SetCharacterStat(-1, 5);
  EXPECT_EQ(DataManager::GetCharacterStat(-1), 0);
  EXPECT_EQ(DataManager::GetCharacterStat(kCharacterRows), 0);
}

TEST_F(ProgressTest, LockingAgainAffectsOnlyMetCharactersAndIsNotStored) {
  Boot();
  DataManager::SetCharacterLock(0);  // never met
  EXPECT_FALSE(DataManager::GetCharacterLock(0));
  EXPECT_FALSE(DataManager::GetCharacterState(0));
  // Unlocking also marks the character as met, which is what lets the lock below take effect.
  DataManager::SetCharacterUnLock(2);
  DataManager::SetCharacterStat(2, 70);
  DataManager::SetCharacterLock(2);
  EXPECT_TRUE(DataManager::GetCharacterState(2));
  EXPECT_TRUE(DataManager::GetCharacterLock(2));
  // A character is active when it is met and not locked, so locking ends the activity but keeps
  // the met state and the stat.
  EXPECT_FALSE(DataManager::GetCharacterActivate(2));
  ASSERT_TRUE(DataManager::SaveGameDataToAutoSavedGameData().Ok());
  Boot();
  EXPECT_TRUE(DataManager::GetCharacterState(2));
  // The lock lived in memory alone. After loading, the character is met with stat 70 and active
  // again.
  EXPECT_FALSE(DataManager::GetCharacterLock(2));
  EXPECT_TRUE(DataManager::GetCharacterActivate(2));
  EXPECT_EQ(DataManager::GetCharacterStat(2), 70);
  // The reset clears the stats and leaves the met state alone.
  DataManager::ResetCharactersStat();
  EXPECT_EQ(DataManager::GetCharacterStat(2), 0);
  EXPECT_TRUE(DataManager::GetCharacterState(2));
}

TEST_F(ProgressTest, CharacterListIsMadeOnFirstUseFromTheCharacterTable) {
  // The constructor runs Restart but not Boot, so no list exists yet. Reading a state answers
  // false without making the list; the first write makes it, with one entry for each row of the
  // table.
  EXPECT_TRUE(DataManager::CharacterList().empty());
  EXPECT_FALSE(DataManager::GetCharacterState(3));
  DataManager::SetCharacterState(3, true);
  ASSERT_EQ(DataManager::CharacterList().size(), static_cast<size_t>(kCharacterRows));
  EXPECT_TRUE(DataManager::GetCharacterState(3));
}

TEST_F(ProgressTest, AnAchievementUnlockNotifiesOnceAndHistoryMarksUpdatedSilently) {
  // Writing false to a state that was never set is no unlock: no message and no updated mark.
  DataManager::SetAchievementState(7, false);
  EXPECT_TRUE(notifications_.MessageQueue().empty());
  EXPECT_FALSE(DataManager::AchievementUpdated());
  DataManager::SetAchievementState(7, true);
  // The repeated unlock must not add a second message.
  DataManager::SetAchievementState(7, true);
  ASSERT_EQ(notifications_.MessageQueue().size(), 1u);
  EXPECT_EQ(notifications_.MessageQueue().front().messageType, MessageType::AchievementUnlocked);
  EXPECT_TRUE(DataManager::AchievementUpdated());
  EXPECT_TRUE(DataManager::GetAchievementState(7));
  EXPECT_FALSE(DataManager::GetAchievementState(8));

  DataManager::SetHistoryState(3, true);
  EXPECT_TRUE(DataManager::HistoryUpdated());
  // Still the one achievement message: a history unlock sets its updated mark without telling the
  // player.
  EXPECT_EQ(notifications_.MessageQueue().size(), 1u);

  // Every collectable key lands in the collectables file.
  DataManager::SetAchievementHintState(7, true);
  DataManager::SetHistoryHintState(3, true);
  DataManager::SetHistoryDisableState(3, true);
  DataManager::SetRouteState(4001, true);
  DataManager::SetRouteUpdated(true);
  // No save was asked for, so what is read from here on was written by the setters themselves.
  Restart();
  EXPECT_EQ(Store().GetKeys(DataManager::COLLECTABLE_FILE),
            (std::vector<std::string>{"AchievementDataUpdated", "AchievementHint_7_State", "Achievement_7_State",
                                      "HistoryDataUpdated", "HistoryDisable_3_State", "HistoryHint_3_State",
                                      "History_3_State", "RouteDataUpdate", "Route_4001_State"}));
  EXPECT_TRUE(DataManager::GetRouteState(4001));
  EXPECT_TRUE(DataManager::RouteUpdated());
  // One unlocked route is enough: 4001 is open while 4002, also of chapter 2, is not. Chapter 1
  // has only the locked route 4000, and chapter 9 has no route at all.
  EXPECT_TRUE(DataManager::CheckUnlockRouteByChapter(2));
  EXPECT_FALSE(DataManager::CheckUnlockRouteByChapter(1));
  EXPECT_FALSE(DataManager::CheckUnlockRouteByChapter(9));
}

// Without the start-up repair a damaged file refuses writes: reported, never thrown into the story.
TEST_F(ProgressTest, CollectableReadsOfADamagedFileAnswerFalseAndWritesAreReported) {
  DataManager::SetAchievementState(1, true);
  Corrupt(std::string(DataManager::COLLECTABLE_FILE));
  // Restart and not Boot, so the damaged file is still in place when the getters and the setter
  // meet it.
  Restart();
  EXPECT_FALSE(DataManager::GetAchievementState(1));
  EXPECT_FALSE(DataManager::GetRouteState(4000));
  EXPECT_FALSE(DataManager::CheckUnlockRouteByChapter(1));
  engine::LogCapture log;
  EXPECT_NO_THROW(DataManager::SetRouteState(4000, true));
  EXPECT_TRUE(DataManager::SavingFails());
  EXPECT_TRUE(log.Contains("damaged"));
}

TEST_F(ProgressTest, TheBuildFlagUnlocksEverythingButDisabledAndLockedStates) {
  // The flags have to be written before Boot, so that the game settings are reloaded by the time
  // the states are read.
  SetBuildFlags(R"({"ROUTE_ALL_UNLOCK": true})");
  Boot();
  DataManager::SetCharacterUnLock(1);
  DataManager::SetCharacterLock(1);
  EXPECT_TRUE(DataManager::GetAchievementState(1));
  EXPECT_TRUE(DataManager::GetAchievementHintState(1));
  EXPECT_TRUE(DataManager::GetHistoryState(1));
  EXPECT_TRUE(DataManager::GetHistoryHintState(1));
  EXPECT_TRUE(DataManager::GetRouteState(1));
  EXPECT_TRUE(DataManager::GetCharacterState(0));
  EXPECT_FALSE(DataManager::GetHistoryDisableState(1));
  EXPECT_FALSE(DataManager::GetCharacterLock(0));
  // The flag makes the state of character 0 read as true, yet the character was never really met.
  // Activation therefore does not follow the flag, even with no lock set.
  EXPECT_FALSE(DataManager::GetCharacterActivate(0));
  EXPECT_TRUE(DataManager::GetCharacterLock(1));
  EXPECT_FALSE(DataManager::GetCharacterActivate(1));
}

TEST_F(ProgressTest, EventsAreKeysOfTheAutosaveFile) {
  DataManager::SetEventContains(12);
  // Setting the same event again is harmless, since an event is one key that holds its own number.
  DataManager::SetEventContains(12);
  DataManager::SetEventContains(3);
  DataManager::SetBackgroundMusicHistory("bgm_intro");
  EXPECT_TRUE(DataManager::GetEventContains(12));
  // Removing event 3 must leave event 12 in place, which the load below confirms.
  DataManager::UnsetEventContains(3);
  EXPECT_FALSE(DataManager::GetEventContains(3));
  EXPECT_EQ(Store().Load<int32_t>("EventsData_12", DataManager::AUTO_SAVED_FILE), 12);
  DataManager::SetEventContains(40);
  DataManager::ResetEventLog();
  // The events are gone; the music and the position written with every change stay.
  for (const auto& key : Store().GetKeys(DataManager::AUTO_SAVED_FILE)) EXPECT_EQ(key.find("EventsData_"), std::string::npos);
  EXPECT_TRUE(Store().KeyExists("ChatID", DataManager::AUTO_SAVED_FILE));
  EXPECT_EQ(DataManager::GetBackgroundMusicHistory(), "bgm_intro");
}

// The second 5 is dropped and the order of first addition stays. Nothing is saved between the two
// Boot calls, so each addition has to reach the disk by itself.
TEST_F(ProgressTest, RevealedInformationIsKeptOnceEach) {
  Boot();
  DataManager::SetCharacterInfoAddList(5);
  DataManager::SetCharacterInfoAddList(9);
  DataManager::SetCharacterInfoAddList(5);
  Boot();
  EXPECT_EQ(DataManager::GetCharacterInfoAddList(), (std::vector<int>{5, 9}));
}

TEST_F(ProgressTest, BackgroundAndMusicNames) {
  DataManager::SetBackGroundImg("bg_rain_02");
  EXPECT_EQ(DataManager::CurrentBackImgFileName(), "bg_rain_02");
  Restart();
  // The order of the next three checks matters. After a restart the current name is the built-in
  // default until BackGroundImg reads the stored name, which also makes it the current one.
  EXPECT_EQ(DataManager::CurrentBackImgFileName(), "bg_default_00");
  EXPECT_EQ(DataManager::BackGroundImg(), "bg_rain_02");
  EXPECT_EQ(DataManager::CurrentBackImgFileName(), "bg_rain_02");
  EXPECT_EQ(DataManager::GetBackgroundMusicHistory(), "");
  Corrupt(std::string(DataManager::AUTO_SAVED_FILE));
  Restart();
  // A damaged autosave answers like one without a stored name, with an empty string and no
  // exception.
  EXPECT_EQ(DataManager::GetBackgroundMusicHistory(), "");
}

TEST_F(ProgressTest, TicketsNeverGoBelowZeroAndAreOnDiskAtOnce) {
  EXPECT_EQ(DataManager::GetTicketAmount(), kTicketDefault);
  // From the default of 20 this leaves 3. Taking 5 more would give -2 and stops at 0, and adding
  // 60 shows that the default is not an upper limit.
  DataManager::AdjustTicketAmount(-17);
  EXPECT_EQ(DataManager::GetTicketAmount(), 3);
  DataManager::AdjustTicketAmount(-5);
  EXPECT_EQ(DataManager::GetTicketAmount(), 0);
  DataManager::AdjustTicketAmount(60);
  DataManager::SetTicketManagingAgreementState(true);
  // The cut discards whatever was written but not synced. The second store then reads the disk
  // itself, so values held in the memory of prefs_ cannot hide a missing sync.
  disk_->PowerCut(engine::MemoryFileSystem::CutMode::DropUnsynced);
  engine::PreferencesStore reread(kFolder, disk_);
  EXPECT_EQ(reread.GetInt("UserTicketAmount"), 60);
  EXPECT_TRUE(reread.GetBool("PlayerTicketManagingAgreementState"));
}

TEST_F(ProgressTest, TheNotificationQueueShowsOneMessageAtATimeInOrder) {
  notifications_.Append(MessageType::HistoryUnlocked);
  // This overload takes a character index and a stat change. Its message carries the text "null",
  // while the one made from a type alone has an empty text.
  notifications_.Append(2, -5);
  notifications_.Append(std::string("pushed text"));
  EXPECT_FALSE(notifications_.IsRunning());
  auto first = notifications_.ShowNotification();
  ASSERT_TRUE(first);
  EXPECT_EQ(*first, (Message{MessageType::HistoryUnlocked, 0, 0, ""}));
  EXPECT_TRUE(notifications_.IsRunning());
  // An empty result here does not mean an empty queue: two messages wait until Close ends the one
  // being shown.
  EXPECT_FALSE(notifications_.ShowNotification());  // one at a time
  notifications_.Close();
  EXPECT_EQ(*notifications_.ShowNotification(), (Message{MessageType::StatChanged, 2, -5, "null"}));
  notifications_.Close();
  EXPECT_EQ(*notifications_.ShowNotification(), (Message{MessageType::AlramMsg, 0, 0, "pushed text"}));
  notifications_.Close();
  EXPECT_FALSE(notifications_.ShowNotification());
  EXPECT_EQ(vantor::util::NotificationUtility::Ins(), &notifications_);
}

}  // namespace
}  // namespace progresstest
