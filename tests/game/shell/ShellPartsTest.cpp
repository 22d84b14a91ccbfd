// The shell's smaller rules: the safe area's anchors, a scene fade that a story fade cannot
// replace, and the title telling the player what the save check repaired.
#include "game/shell/ShellFixture.h"

#include "game/config/Define.h"
#include "game/localisation/StringTable.h"
#include "game/ui/shell/SafeAreaComponent.h"

namespace shelltest {
namespace {

using vantor::global::Define;

TEST(SafeAreaAnchors, TheBottomRisesByThePaddingAndNeverPassesTheTop) {
  struct Case {
    engine::Rect area;
    float padding;
    engine::Rect expected;
    const char* what;
  };
  // The padding lifts the bottom and takes the same amount off the height, so the top stays: 0.05
  // + 0.1 = 0.15 and 0.9 - 0.1 = 0.8, with the top still at 0.95. A padding of 2 is cut to the
  // height of 0.8, which leaves y at 0.9 and no height.
  const Case cases[] = {
      {{0, 0, 1, 1}, 0, {0, 0, 1, 1}, "no banner: the safe area itself"},
      {{0.02f, 0.05f, 0.96f, 0.9f}, 0.1f, {0.02f, 0.15f, 0.96f, 0.8f}, "a notch and a banner"},
      {{0, 0.1f, 1, 0.8f}, 2.0f, {0, 0.9f, 1, 0}, "a padding past the top is clamped"},
      {{0, 0, 1, 1}, -0.5f, {0, 0, 1, 1}, "a negative padding counts as none"},
  };
  for (const Case& c : cases) {
    const engine::Rect a = vantor::ui::SafeAreaComponent::Anchors(c.area, c.padding);
    // Compared with a tolerance, since float sums such as 0.05f + 0.1f are not exact.
    EXPECT_NEAR(a.x, c.expected.x, 1e-5) << c.what;
    EXPECT_NEAR(a.y, c.expected.y, 1e-5) << c.what;
    EXPECT_NEAR(a.width, c.expected.width, 1e-5) << c.what;
    EXPECT_NEAR(a.height, c.expected.height, 1e-5) << c.what;
  }
}

class ShellParts : public ShellTest {
 protected:
  void SetUp() override {
    if (!BundledStoryBuilt()) GTEST_SKIP() << "no bundled story in the data folder";
  }
};

TEST_F(ShellParts, AStoryFadeDuringASceneFadeCompletesWithoutReplacingIt) {
  Boot();
  auto& fades = vantor::util::TransitionComponent::Get();
  bool sceneDone = false;
  bool storyDone = false;
  fades.SceneFadeOut([&sceneDone] { sceneDone = true; });
  // Brings the scene fade part of the way, so the story fade below meets one that is still
  // running.
  Frames(10);
  // A refused fade returns a length of 0, yet its callback must still come, or a story step
  // waiting for it would hang.
  EXPECT_EQ(fades.FadeIn(0, 3, [&storyDone] { storyDone = true; }), 0.0f);
  Frames(2);
  EXPECT_TRUE(storyDone) << "the refused story fade still completes";
  EXPECT_FALSE(sceneDone);
  ASSERT_TRUE(RunUntil([&sceneDone] { return sceneDone; }, 120)) << "the scene fade's completion is not dropped";
  // Still dark at the end: the refused fade in has not lightened the screen.
  EXPECT_TRUE(fades.IsDark());
}

TEST_F(ShellParts, TheTitleSaysWhenTheSaveWasRestoredFromABackup) {
  // Two saves make a backup generation; then the save file is damaged.
  Enter();
  ASSERT_TRUE(DataManager::TryToSaveUserGameData(&Chat().SaveChatDataList()).Ok());
  Frames(30);
  ASSERT_TRUE(DataManager::TryToSaveUserGameData(&Chat().SaveChatDataList()).Ok());
  // The app goes before the file is damaged, so it cannot write a good save over it.
  app_.reset();
  ASSERT_TRUE(fs::exists(folder_ / "AutoSavedGameData.bak1"));
  // The text breaks off inside a key, so it cannot be read as whole JSON and the backup has to be
  // used.
  std::ofstream(folder_ / "AutoSavedGameData.bytes", std::ios::trunc) << "{\"format\": \"velm-store\", \"val";
  Start();
  Boot();
  ASSERT_TRUE(PopupShowing());
  EXPECT_EQ(PopupText(), Manager::StringTable().Lang(Define::SAVE_RESTORED_TXT).content);
}

}  // namespace
}  // namespace shelltest
