// Animation clips load on demand into their "_Empty" slot, missing ones leave it empty, and the
// story's turning points release them.
#include <filesystem>

#include "engine/resource/Resources.h"
#include "game/story/AnimationUtility.h"
#include "game/story/StoryTestSupport.h"

namespace storytest {
namespace {

using vantor::util::AnimationUtility;

// Checks the override table of AnimationUtility, a map from slot name to clip that outlives a
// single test and is therefore cleared before and after each one. Only anim_01 is copied into the
// content folder, so it resolves and anim_09 does not. The second test plays a two-record story
// into each kind of ending and expects one release per ending.
class AnimationUtilityTest : public StoryTest {
 protected:
  AnimationUtilityTest() {
    std::filesystem::create_directories(content_ / "Animation_Clips");
    std::filesystem::copy_file(std::filesystem::path(VELM_TEST_FIXTURES_DIR) / "media" / "tiny_clip.webm",
                               content_ / "Animation_Clips" / "anim_01.webm");
    AnimationUtility::AnimatorOverrideController().clear();
  }
  ~AnimationUtilityTest() override { AnimationUtility::AnimatorOverrideController().clear(); }

  // Loads clip name and runs frames until its onLoad ran; false when it never did.
  bool Load(const std::string& name) {
    bool loaded = false;
    auto onLoad = [&loaded] { loaded = true; };
    AnimationUtility::LoadClip(this, name, std::move(onLoad));
    // No frame is run when onLoad already ran inside LoadClip.
    for (int i = 0; i < 10 && !loaded; ++i) Frames(1);
    return loaded;
  }

  engine::Resources resources_{nullptr};
};

TEST_F(AnimationUtilityTest, ClipsFillTheirSlotsAndMissingOnesLeaveThemEmpty) {
  ASSERT_TRUE(Load("anim_01"));
  // The callback is expected for a missing clip too, so waiting for it does not tell whether the
  // clip was found.
  ASSERT_TRUE(Load("anim_09"));
  auto& slots = AnimationUtility::AnimatorOverrideController();
  ASSERT_EQ(slots.count("anim_01_Empty"), 1u);
  ASSERT_NE(slots["anim_01_Empty"], nullptr);
  EXPECT_EQ(std::filesystem::path(slots["anim_01_Empty"]->file).filename(), "anim_01.webm");
  // The count comes first because operator[] would add an absent key with a null clip, and the
  // null check would then pass for a slot that was never made.
  ASSERT_EQ(slots.count("anim_09_Empty"), 1u);
  EXPECT_EQ(slots["anim_09_Empty"], nullptr);
}

TEST_F(AnimationUtilityTest, TheTurningPointsReleaseTheClips) {
  ::End end;
  // The argument "7" of the Show command below picks this record, and its resetID is the position
  // the test waits for.
  end.num = 7;
  end.resetID = 20000100;
  Table::End.Add(end);
  for (Parameter ending : {Parameter::End, Parameter::Dream, Parameter::Death}) {
    ASSERT_TRUE(Load("anim_01"));
    const int before = AnimationUtility::UnloadCount();
    Table::ChatData.Clear();
    Add(MakeRecord(10000100, NodeType::NormalDialog, {10000101}, {{Command::Show, ending, "7"}}));
    Add(MakeRecord(10000101, NodeType::NormalDialog, {}));
    // The round before left the position at 20000100, where the wait below could end at once.
    DataManager::SetId(10000100);
    StartAt(10000100);
    RunUntil([] { return DataManager::Id() == 20000100; }, 600);
    EXPECT_EQ(AnimationUtility::UnloadCount(), before + 1) << static_cast<int>(ending);
    EXPECT_EQ(AnimationUtility::AnimatorOverrideController()["anim_01_Empty"], nullptr)
        << static_cast<int>(ending);
    chat_.StopChat();
  }
}

}  // namespace
}  // namespace storytest
