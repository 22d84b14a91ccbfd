// Autoplay's --checkpoint: the timeline's restart before playing, printed with the state it left,
// and a checkpoint that cannot restart the story.
#include <gtest/gtest.h>

#include <string>

#include "game/story/BundledStorySupport.h"

namespace {

using bundledstory::AutoplayOptions;
using bundledstory::DataManager;

// Runs the bundled story through autoplay from a checkpoint and judges the run by its exit code
// and transcript. Progress sits in the static DataManager, so flags set before Play stand for an
// earlier run that the restart has to replace. The option parser is tested separately, without the
// story.
class AutoplayCheckpoint : public bundledstory::BundledStoryFixture {};

TEST_F(AutoplayCheckpoint, TheRunRestartsAtTheCheckpointAndPrintsTheStateAfter) {
  DataManager::SetEventContains(7777);  // a flag of an earlier run
  AutoplayOptions options;
  options.checkpoint = 33;
  // Ends the run after a few records, which is why the expected result is kAutoplayBounded.
  options.maxRecords = 5;
  std::string transcript;
  EXPECT_EQ(Play(options, transcript), vantor::ui::kAutoplayBounded) << transcript;
  const char* expected[] = {
      "= RESTART at checkpoint 33\n",
      "= STATE position 20000100; stats 2:15 3:5; events 1001 1002 1003; locked again none; disabled none\n",
      "-- chapter 2 from 20000100 --\n",
  };
  size_t at = 0;
  // Each search starts where the last match began, so the lines must appear in this order. The
  // events line lists 1001 to 1003 only, which proves flag 7777 was dropped.
  for (const char* line : expected) {
    const size_t found = transcript.find(line, at);
    EXPECT_NE(found, std::string::npos) << "missing, in order: " << line << "in:\n" << transcript;
    if (found != std::string::npos) at = found;
  }
}

TEST_F(AutoplayCheckpoint, ACheckpointThatCannotRestartEndsTheRun) {
  AutoplayOptions options;
  options.checkpoint = 999;
  std::string transcript;
  EXPECT_EQ(Play(options, transcript), vantor::ui::kAutoplayFailed);
  EXPECT_NE(transcript.find("checkpoint 999 could not restart the story"), std::string::npos) << transcript;
}

TEST(AutoplayCheckpointOption, TheOptionTakesACheckpointNumber) {
  auto parsed = vantor::ui::ParseAutoplayOptions({"--checkpoint", "33"});
  ASSERT_TRUE(parsed) << parsed.ErrorMessage();
  EXPECT_EQ(parsed.Value().checkpoint, 33);
  for (const char* bad : {"0", "-3", "x"}) {
    auto refused = vantor::ui::ParseAutoplayOptions({"--checkpoint", bad});
    EXPECT_FALSE(refused) << bad;
    if (!refused) continue;
    EXPECT_NE(refused.ErrorMessage().find("--checkpoint"), std::string::npos) << refused.ErrorMessage();
  }
}

}  // namespace
