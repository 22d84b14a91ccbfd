/*
 * Runs PreferencesStore on a simulated disk: typed defaults, the Current() pointer, saving,
 * recovery from damage and the rotation of backups. Tests of persistence write through one store
 * and open another over the same shared MemoryFileSystem, so a value read back must have come from
 * the files. The disk object also produces the faults: it plants bytes, fails a chosen write or
 * drops what was never synced. The backup tests go below the store and parse single files with
 * ParseStoreFile, so their content is judged apart from the store's own recovery.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/frame/Engine.h"
#include "engine/platform/null/NullPlatform.h"
#include "engine/store/MemoryFileSystem.h"
#include "engine/store/PreferencesStore.h"
#include "engine/store/StoreFormat.h"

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
  // The key holds an int, so a float read takes the default 0.25 instead of converting 3 to 3.0.
  // The next check shows that the mismatched read left the stored int in place.
  EXPECT_EQ(prefs.GetFloat("n", 0.25f), 0.25f);
  EXPECT_EQ(prefs.GetInt("n", 0), 3);
  prefs.DeleteKey("n");
  EXPECT_EQ(prefs.GetInt("n", 9), 9);
  EXPECT_EQ(PreferencesStore::Current(), &prefs);
}

// Whichever order two live stores are destroyed in, Current() is the newest live one, and
// nothing once both are gone.
TEST(PreferencesStore, CurrentIsTheNewestLiveStoreWhateverTheOrderOfDestruction) {
  auto disk = std::make_shared<MemoryFileSystem>();
  for (bool olderGoesFirst : {true, false}) {
    SCOPED_TRACE(olderGoesFirst ? "older destroyed first" : "newer destroyed first");
    // An assertion, because a store still registered from an earlier pass would make the checks
    // below meaningless.
    ASSERT_EQ(PreferencesStore::Current(), nullptr);
    auto older = std::make_unique<PreferencesStore>("a", disk);
    auto newer = std::make_unique<PreferencesStore>("b", disk);
    EXPECT_EQ(PreferencesStore::Current(), newer.get());
    // With the older store gone, Current() has to stay where it is; with the newer one gone, it
    // has to fall back to the older. Both passes are needed, since forgetting just the last store
    // would satisfy only the first.
    PreferencesStore* survivor = olderGoesFirst ? newer.get() : older.get();
    (olderGoesFirst ? older : newer).reset();
    EXPECT_EQ(PreferencesStore::Current(), survivor);
    // One of the two pointers is already empty here, and resetting an empty unique_ptr does
    // nothing, so the same two lines serve both passes.
    older.reset();
    newer.reset();
    EXPECT_EQ(PreferencesStore::Current(), nullptr);
  }
}

TEST(PreferencesStore, SaveWritesEveryTypeAndANewStoreReadsThem) {
  auto disk = std::make_shared<MemoryFileSystem>();
  {
    PreferencesStore prefs("p", disk);
    prefs.SetInt("n", -4);
    prefs.SetFloat("f", 0.2f);
    prefs.SetBool("b", true);
    // Larger than 2147483647, so a path that narrowed the value to 32 bits would show in the read
    // below.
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
    // The engine takes ownership of the platform, so this raw pointer is kept for injecting events
    // and is valid only while the engine lives.
    NullPlatform* events = platform.get();
    Engine engine(std::move(platform), std::make_unique<ManualClock>());
    PreferencesStore prefs("p", disk);
    prefs.AttachTo(engine);
    // The stored value is the event type itself, so the second pass cannot succeed on what the
    // first one left on the shared disk.
    prefs.SetInt("type", static_cast<int>(type));
    events->Inject({type});
    // The event is handled inside this frame. The checks below run while prefs is still alive, so
    // the destructor cannot be what wrote the value.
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
  // Capturing starts before the store opens, so a report made during loading is caught.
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
  // A lone 0xC3 opens a two-byte UTF-8 sequence that never ends, and NaN has no JSON form. The
  // setters drop both values at once, so they cannot make a later Save() of good values fail.
  prefs.SetString("bad", "\xC3");
  prefs.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  EXPECT_FALSE(prefs.HasKey("bad"));
  EXPECT_FALSE(prefs.HasKey("nan"));
  prefs.SetInt("n", 5);
  // Only the next write fails. The second Save() succeeds without another SetInt, which shows that
  // the failed one kept the change.
  disk->FailWriteNumber(1);
  EXPECT_FALSE(prefs.Save().Ok());
  EXPECT_TRUE(prefs.HasPendingChanges());
  ASSERT_TRUE(prefs.Save().Ok());
  EXPECT_EQ(PreferencesStore("p", disk).GetInt("n"), 5);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Each helper call works on the files alone, so state passes from one step to the next only
// through disk_.
class PreferencesBackups : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return "p/" + name; }
  // Answers -1 both for a file that cannot be read and for one without the key; a file that does
  // not parse raises instead. The dereference relies on the key holding an int, as SaveTickets
  // writes it.
  int TicketsIn(const std::string& name) {
    auto bytes = disk_->ReadFile(Path(name));
    if (!bytes) return -1;
    auto values = ParseStoreFile(bytes.Value(), name);
    auto it = values.find("UserTicketAmount");
    return it == values.end() ? -1 : *it->second.Get<int32_t>();
  }
  void SaveTickets(int amount) {
    PreferencesStore prefs("p", disk_);
    prefs.SetInt("UserTicketAmount", amount);
    ASSERT_TRUE(prefs.Save().Ok());
  }
  std::shared_ptr<MemoryFileSystem> disk_ = std::make_shared<MemoryFileSystem>();
};

TEST_F(PreferencesBackups, EachChangingSaveRotatesThreeBackupsAndAnEqualOneDoesNot) {
  // The newest backup repeats the file just saved: after 1, 2, 3 the backups hold 3, 2, 1, and
  // after 4 they hold 4, 3, 2. If the equal save that follows rotated too, they would hold 4, 4,
  // 3.
  for (int amount : {1, 2, 3, 4}) SaveTickets(amount);
  SaveTickets(4);
  {
    PreferencesStore prefs("p", disk_);
    // Setting 5 and then 4 leaves the content equal to the file, so the save must go by content
    // and not by whether a setter was called.
    prefs.SetInt("UserTicketAmount", 5);
    prefs.SetInt("UserTicketAmount", 4);  // changed and changed back
    ASSERT_TRUE(prefs.Save().Ok());
  }
  EXPECT_EQ(TicketsIn("Preferences.json"), 4);
  EXPECT_EQ(TicketsIn("Preferences.bak1"), 4);
  EXPECT_EQ(TicketsIn("Preferences.bak2"), 3);
  EXPECT_EQ(TicketsIn("Preferences.bak3"), 2);
}

// The ticket balance survives a damaged or missing preferences file.
TEST_F(PreferencesBackups, ADamagedOrMissingFileIsRestoredFromTheNewestBackupThatReads) {
  struct Case {
    const char* name;
    void (*damage)(MemoryFileSystem& disk);
    int tickets;
    const char* says;
  };
  const Case cases[] = {
      {"truncated", [](MemoryFileSystem& d) { d.PutDurable("p/Preferences.json", "{\"format\": \"velm-st"); }, 30,
       "restored from Preferences.bak1"},
      {"missing", [](MemoryFileSystem& d) { (void)d.Remove("p/Preferences.json"); }, 30, "was missing"},
      {"damaged with a damaged newest backup",
       [](MemoryFileSystem& d) {
         d.PutDurable("p/Preferences.json", "x");
         d.PutDurable("p/Preferences.bak1", "y");
       },
       20, "restored from Preferences.bak2"},
      {"damaged with no backup that reads",
       [](MemoryFileSystem& d) {
         for (const char* name : {"p/Preferences.json", "p/Preferences.bak1", "p/Preferences.bak2", "p/Preferences.bak3"})
           d.PutDurable(name, "z");
       },
       -1, "start from their defaults"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    disk_ = std::make_shared<MemoryFileSystem>();
    // Leaves 30 in the file and in bak1, 20 in bak2 and 10 in bak3. Losing the file alone
    // therefore costs nothing, and losing bak1 as well falls back to 20.
    for (int amount : {10, 20, 30}) SaveTickets(amount);
    c.damage(*disk_);
    LogCapture quiet;
    PreferencesStore prefs("p", disk_);
    EXPECT_EQ(prefs.GetInt("UserTicketAmount", -1), c.tickets);
    EXPECT_NE(prefs.Repair().find(c.says), std::string::npos) << prefs.Repair();
    // Where no backup reads, -1 is merely the default given to GetInt, so there is no restored
    // value to look for.
    if (c.tickets > 0) {
      EXPECT_EQ(TicketsIn("Preferences.json"), c.tickets);  // written back at once
    }
  }
}

}  // namespace
}  // namespace engine
