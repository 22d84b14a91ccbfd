#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/frame/Engine.h"
#include "engine/platform/null/NullPlatform.h"
#include "engine/store/MemoryFileSystem.h"
#include "engine/store/PreferencesStore.h"

namespace engine {
namespace {

TEST(PreferencesStore, GettersAnswerDefaultsForMissingKeysAndOtherTypes) {
  PreferencesStore prefs("p", std::make_shared<MemoryFileSystem>());
  EXPECT_EQ(prefs.GetInt("n", 7), 7);
  EXPECT_EQ(prefs.GetFloat("f", 0.5f), 0.5f);
  EXPECT_FALSE(prefs.GetBool("b"));
  EXPECT_EQ(prefs.GetLong("l", -1), -1);
  EXPECT_EQ(prefs.GetString("s", "none"), "none");
  prefs.SetInt("n", 3);
  EXPECT_EQ(prefs.GetFloat("n", 0.25f), 0.25f);
  EXPECT_EQ(prefs.GetInt("n", 0), 3);
  prefs.DeleteKey("n");
  EXPECT_EQ(prefs.GetInt("n", 9), 9);
  EXPECT_EQ(PreferencesStore::Current(), &prefs);
}

TEST(PreferencesStore, SaveWritesEveryTypeAndANewStoreReadsThem) {
  auto disk = std::make_shared<MemoryFileSystem>();
  {
    PreferencesStore prefs("p", disk);
    prefs.SetInt("n", -4);
    prefs.SetFloat("f", 0.2f);
    prefs.SetBool("b", true);
    prefs.SetLong("l", 1'700'000'000'123);
    prefs.SetString("s", "2026-03-05T10:00:00Z");
    ASSERT_TRUE(prefs.Save().Ok());
    EXPECT_FALSE(prefs.HasPendingChanges());
    disk->PowerCut(MemoryFileSystem::CutMode::DropUnsynced);  // Save() is durable
  }
  PreferencesStore prefs("p", disk);
  EXPECT_EQ(prefs.GetInt("n"), -4);
  EXPECT_EQ(prefs.GetFloat("f"), 0.2f);
  EXPECT_TRUE(prefs.GetBool("b"));
  EXPECT_EQ(prefs.GetLong("l"), 1'700'000'000'123);
  EXPECT_EQ(prefs.GetString("s"), "2026-03-05T10:00:00Z");
}

TEST(PreferencesStore, UnsavedValuesSurviveQuitFocusLossAndAnOrdinaryExit) {
  auto disk = std::make_shared<MemoryFileSystem>();
  for (PlatformEventType type : {PlatformEventType::FocusLost, PlatformEventType::Quit}) {
    auto platform = std::make_unique<NullPlatform>();
    NullPlatform* events = platform.get();
    Engine engine(std::move(platform), std::make_unique<ManualClock>());
    PreferencesStore prefs("p", disk);
    prefs.AttachTo(engine);
    prefs.SetInt("type", static_cast<int>(type));
    events->Inject({type});
    engine.RunFrame();
    EXPECT_FALSE(prefs.HasPendingChanges());
    EXPECT_EQ(PreferencesStore("q", disk, "Preferences.json").GetInt("type", -1), -1);  // another file
    EXPECT_EQ(PreferencesStore("p", disk).GetInt("type", -1), static_cast<int>(type));
  }
  {
    PreferencesStore prefs("p", disk);
    prefs.SetString("exit", "destructor");
  }
  EXPECT_EQ(PreferencesStore("p", disk).GetString("exit"), "destructor");
}

TEST(PreferencesStore, ADamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
  auto disk = std::make_shared<MemoryFileSystem>();
  disk->PutDurable("p/Preferences.json", "{\"format\": \"velm-store\", \"val");
  LogCapture log;
  PreferencesStore prefs("p", disk);
  EXPECT_EQ(prefs.GetInt("n", 1), 1);
  EXPECT_TRUE(log.Contains("Preferences.json.damaged"));
  EXPECT_EQ(disk->ReadFile("p/Preferences.json.damaged").Value(), "{\"format\": \"velm-store\", \"val");
  prefs.SetInt("n", 2);
  ASSERT_TRUE(prefs.Save().Ok());
  EXPECT_EQ(PreferencesStore("p", disk).GetInt("n"), 2);
}

TEST(PreferencesStore, AFailedSaveKeepsChangesPendingAndRefusesUnstorableValues) {
  auto disk = std::make_shared<MemoryFileSystem>();
  PreferencesStore prefs("p", disk);
  LogCapture log;
  prefs.SetString("bad", "\xC3");
  prefs.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  EXPECT_FALSE(prefs.HasKey("bad"));
  EXPECT_FALSE(prefs.HasKey("nan"));
  prefs.SetInt("n", 5);
  disk->FailWriteNumber(1);
  EXPECT_FALSE(prefs.Save().Ok());
  EXPECT_TRUE(prefs.HasPendingChanges());
  ASSERT_TRUE(prefs.Save().Ok());
  EXPECT_EQ(PreferencesStore("p", disk).GetInt("n"), 5);
}

}  // namespace
}  // namespace engine
